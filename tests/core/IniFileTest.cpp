/*
 * Checks reading and writing of INI files against tables of exact file contents. A test puts bytes
 * into a temporary folder, lets a TIniFile work on that path, then compares the whole file and the
 * values read back, so a changed byte outside the edited line also fails. Defaults such as
 * "<absent>" or 99 are chosen to differ from the stored values, which tells a missing or rejected
 * value from a real one.
 */
#include "IniFile.h"
#include "PixmoraError.h"
#include "TempFolder.h"

#include <QDir>
#include <QLocale>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class IniFileTest : public testing::Test, protected TTempFolder
{
protected:
    QString WriteFile(const QByteArray &bytes, const QString &name = u"options.ini"_s) const
    {
        return TTempFolder::WriteFile(bytes, name);
    }
};

TEST_F(IniFileTest, WritesKeepEveryOtherLine)
{
    // "<missing>" in before means that no file is created; after holds the exact bytes expected. A
    // matched key's whole line is rewritten in the caller's spelling, so "  xsize = 8" becomes
    // "XSize=9", while the section line "[ options ]" stays as it is. A new key goes below the
    // section's last key, or directly below the section line if there is none; "; note=kept" does
    // not count as a key despite its '='.
    const struct
    {
        const char *name;
        QByteArray before;
        const char *section, *key, *value;
        QByteArray after;
    } cases[] = {
        {"missing file", "<missing>", "S", "K", "v", "[S]\nK=v\n"},
        {"value replaced in place", "[A]\nx=1\n[S]\nK=old\nZ=2\n", "S", "K", "new",
         "[A]\nx=1\n[S]\nK=new\nZ=2\n"},
        {"new key after the section's last key", "[S]\nA=1\nB=2\n\n[T]\nC=3\n", "S", "K", "v",
         "[S]\nA=1\nB=2\nK=v\n\n[T]\nC=3\n"},
        {"section without keys", "[S]\n; note=kept\n[T]\n", "S", "K", "v",
         "[S]\nK=v\n; note=kept\n[T]\n"},
        {"missing section at the end", "[A]\nx=1", "S", "K", "v", "[A]\nx=1\n[S]\nK=v\n"},
        {"CR LF file", "[A]\r\nx=1\r\n", "S", "K", "v", "[A]\r\nx=1\r\n[S]\r\nK=v\r\n"},
        {"CR LF, key appended", "[S]\r\nA=1\r\n", "S", "K", "v", "[S]\r\nA=1\r\nK=v\r\n"},
        {"names in other case and with blanks", "[ options ]\r\n  xsize = 8\r\n", "Options",
         "XSize", "9", "[ options ]\r\nXSize=9\r\n"},
        {"first of duplicate keys and sections", "[S]\nK=1\nK=2\n[S]\nK=3\n", "S", "K", "9",
         "[S]\nK=9\nK=2\n[S]\nK=3\n"},
        {"garbage lines untouched", "junk line\n[S]\nnot a key\nK=1\n  spaced = x  \n", "S", "New",
         "2", "junk line\n[S]\nnot a key\nK=1\n  spaced = x  \nNew=2\n"},
        {"last line without break", "[S]\nK=1", "S", "K", "2", "[S]\nK=2"},
        {"key appended after an unterminated last line", "[S]\nA=1", "S", "K", "v",
         "[S]\nA=1\nK=v\n"},
        {"byte-order mark kept", "\xEF\xBB\xBF[S]\nK=1\n", "S", "K", "2", "\xEF\xBB\xBF[S]\nK=2\n"},
        {"empty value", "[S]\nK=x\n", "S", "K", "", "[S]\nK=\n"},
        {"keys before any section are no keys", "K=1\n", "S", "K", "2", "K=1\n[S]\nK=2\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = PathOf(u"options.ini"_s);
        // The rows share one path, so the previous row's file must go first, or a "<missing>" row
        // could start from old content.
        QFile::remove(path);
        if (c.before != "<missing>")
            WriteFile(c.before);
        TIniFile ini(path);
        ini.WriteString(QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                        QString::fromUtf8(c.value));
        EXPECT_EQ(ReadFile(path).toStdString(), c.after.toStdString());
        // A second object reads the value, so it has to come from the file and not from anything
        // the writing object holds.
        EXPECT_EQ(TIniFile(path).ReadString(QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                                            u"<absent>"_s),
                  QString::fromUtf8(c.value));
    }
}

TEST_F(IniFileTest, WritesFollowOneAnother)
{
    const QString path = WriteFile("; settings\r\n[Window]\r\nLeft=10\r\n");
    TIniFile ini(path);
    // The section is new and goes to the end, with the file's CR LF breaks. Color then lands below
    // Text, and the later write of Text replaces its line above Color instead of adding a second
    // one.
    ini.WriteString(u"Options"_s, u"Text"_s, u"x"_s);
    ini.WriteInteger(u"Options"_s, u"Color"_s, -16777201);
    ini.WriteInteger(u"Window"_s, u"Left"_s, 20);
    ini.WriteString(u"Options"_s, u"Text"_s, u"Шрифт 8x8"_s);
    EXPECT_EQ(ReadFile(path).toStdString(), "; settings\r\n[Window]\r\nLeft=20\r\n[Options]\r\n"
                                            "Text=Шрифт 8x8\r\nColor=-16777201\r\n");
}

TEST_F(IniFileTest, ReadString)
{
    const QString longValue(3000, u'w');
    const QString path = WriteFile("[S]\nEmpty=\nSpaced=  a b  \nEq=a=b\n[t]\nK=t\n[S]\nLate=1\n"
                                   "Long=" +
                                   longValue.toUtf8() + "\r\n");
    const TIniFile ini(path);
    // Section and key names match without regard to case or outer blanks, but a value keeps its
    // blanks, and only the first '=' splits the line: "Eq=a=b" gives "a=b".
    const struct
    {
        const char *section, *key;
        QString value;
    } cases[] = {
        {"S", "Empty", ""},
        {"S", "Spaced", "  a b  "},
        {"S", "Eq", "a=b"},
        {"s", " EMPTY ", ""},
        {"T", "k", "t"},
        {"S", "K", "<default>"},
        {"S", "Late", "<default>"}, // only the first section of a name is read
        {"X", "Empty", "<default>"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(
            ini.ReadString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), u"<default>"_s),
            c.value);
    }
    // In the first file Long stands in the second [S], which is not read, so the long value needs
    // a file where its section comes first. The CR of the line break must not end up in the value.
    const QString whole = TIniFile(WriteFile("[S]\nLong=" + longValue.toUtf8() + "\r\n"))
                              .ReadString(u"S"_s, u"Long"_s, QString());
    EXPECT_EQ(whole, longValue);
}

TEST_F(IniFileTest, ReadInteger)
{
    // Decimal numbers must fit a signed 32-bit integer, so 2147483648 gives the default.
    // Hexadecimal ones, marked by "0x", "x" or "$", may use all 32 bits and wrap to negative:
    // 0xFF00000F is 4278190095, less 4294967296 makes -16777201. A ninth digit, as in 0x100000000,
    // is too much. A leading zero does not mean octal, and outer blanks are ignored.
    const struct
    {
        const char *text;
        qint64 value; // 99 is the default
    } cases[] = {
        {"8", 8},
        {"-5", -5},
        {"+7", 7},
        {"007", 7},
        {" 12 ", 12},
        {"0x10", 16},
        {"0X10", 16},
        {"$10", 16},
        {"x10", 16},
        {"X1f", 31},
        {"$aBc", 0xABC},
        {"-$10", -16},
        {"-16777201", -16777201},
        {"0xFF00000F", -16777201},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"0xFFFFFFFF", -1},
        {"2147483648", 99},
        {"-2147483649", 99},
        {"0x100000000", 99},
        {"", 99},
        {"abc", 99},
        {"12abc", 99},
        {"1 2", 99},
        {"0x", 99},
        {"$", 99},
        {"-", 99},
        {"0xG", 99},
        {"1.5", 99},
        {"--1", 99},
    };
    QByteArray content = "[S]\n";
    // Row i is stored under the key Ki, so one file serves the whole table.
    for (int i = 0; i < int(std::size(cases)); ++i)
        content += "K" + QByteArray::number(i) + "=" + cases[i].text + "\n";
    const TIniFile ini(WriteFile(content));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].text);
        EXPECT_EQ(ini.ReadInteger(u"S"_s, u"K%1"_s.arg(i), 99), cases[i].value);
    }
    EXPECT_EQ(ini.ReadInteger(u"S"_s, u"Absent"_s, 99), 99);
}

TEST_F(IniFileTest, FloatsUseTheLocaleDecimalSeparator)
{
    // The expected texts are built with the system's separator, so the test also holds where 1.5
    // is written as "1,5".
    const QString point = QLocale::system().decimalPoint();
    const struct
    {
        double value;
        QString text;
        double readBack; // at most 15 significant digits are written
    } cases[] = {
        {1.5, "1" + point + "5", 1.5},
        {-0.25, "-0" + point + "25", -0.25},
        {100, "100", 100},
        {1.0 / 3, "0" + point + "333333333333333", 0.333333333333333},
        {1234567.125, "1234567" + point + "125", 1234567.125}, // no group separators
    };
    const QString path = PathOf(u"float.ini"_s);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        TIniFile ini(path);
        ini.WriteFloat(u"S"_s, u"F"_s, c.value);
        EXPECT_EQ(ini.ReadString(u"S"_s, u"F"_s, QString()), c.text);
        EXPECT_EQ(TIniFile(path).ReadFloat(u"S"_s, u"F"_s, 99), c.readBack);
    }
    const TIniFile ini(WriteFile("[S]\nEmpty=\nBad=abc\nSpaced= 2" + point.toUtf8() + "5 \n"));
    EXPECT_EQ(ini.ReadFloat(u"S"_s, u"Empty"_s, 99), 99);
    EXPECT_EQ(ini.ReadFloat(u"S"_s, u"Bad"_s, 99), 99);
    EXPECT_EQ(ini.ReadFloat(u"S"_s, u"Absent"_s, 99), 99);
    // Unlike ReadString, ReadFloat ignores the blanks around the value.
    EXPECT_EQ(ini.ReadFloat(u"S"_s, u"Spaced"_s, 99), 2.5);
}

TEST_F(IniFileTest, FailedWriteLeavesFileAndValuesAsTheyWere)
{
    const QByteArray content = "[S]\nK=old\n";
    const QString readOnly = WriteFile(content, u"readonly.ini"_s);
    // Replacing a file by a rename needs write permission on the folder only, so this row demands
    // that the file's own permission is respected as well.
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    const QString notAFolder = WriteFile(content, u"plain"_s);
    const QString aFolder = PathOf(u"folder.ini"_s);
    QDir().mkpath(aFolder);

    const struct
    {
        const char *name;
        QString path;
        QString value;
    } cases[] = {
        {"read-only file", readOnly, u"new"_s},
        {"folder part is a file", notAFolder + u"/options.ini"_s, u"new"_s},
        {"path is a folder", aFolder, u"new"_s},
        // A break would end the key's line and leave the rest as a stray line.
        {"value with a line break", WriteFile(content, u"break.ini"_s), u"a\nb"_s},
        {"value with a carriage return", WriteFile(content, u"cr.ini"_s), u"a\rb"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.path == readOnly && geteuid() == 0) {
            // Permissions do not stop the superuser; the other rows still fail for real.
            continue;
        }
        // ReadFile gives "<missing>" where no file can be read, as for the folder and for the path
        // below a plain file.
        const QByteArray before = ReadFile(c.path);
        TIniFile ini(c.path);
        try {
            ini.WriteString(u"S"_s, u"K"_s, c.value);
            ADD_FAILURE() << "no error";
        } catch (const TPixmoraError &e) {
            EXPECT_EQ(e.message(), u"Unable to write to "_s + c.path);
        }
        EXPECT_EQ(ReadFile(c.path), before);
        // The object must not keep the refused value either: it still answers with the old one, or
        // with the default where there was no file.
        EXPECT_EQ(ini.ReadString(u"S"_s, u"K"_s, u"<absent>"_s),
                  before == "<missing>" ? u"<absent>"_s : u"old"_s);
    }
    // No temporary file is left behind.
    EXPECT_EQ(QDir(PathOf(QString())).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({u"break.ini"_s, u"cr.ini"_s, u"plain"_s, u"readonly.ini"_s}));
}

} // namespace
