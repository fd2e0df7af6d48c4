/*
 * Checks how objects carry their published Qt properties to and from one section of an INI file.
 * Small savers defined here cover the property kinds, the section name and the order of keys;
 * TPixmoraOptions is then tested with its real keys, including saves that fail. A plain saver
 * reads nothing until LoadOptions is called, while TPixmoraOptions already holds the file's values
 * once constructed. In both, changed values reach the file through SaveOptions. The classes with
 * Q_OBJECT live in this source file, so the moc output is included at its end.
 */
#include "PixmoraError.h"
#include "PixmoraOptions.h"
#include "TempFolder.h"
#include "qorOptionSaver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPoint>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

// A saver that publishes nothing.
class TBareSaver : public TqorOptionSaver
{
    Q_OBJECT

public:
    using TqorOptionSaver::TqorOptionSaver;
};

// One property of every kind, and kinds that are not stored.
class TKindsSaver : public TqorOptionSaver
{
    Q_OBJECT

public:
    // ModeBig does not fit in one byte, so a saver that cut enum values to a byte would be
    // noticed.
    enum TMode
    {
        ModeA,
        ModeB,
        ModeC,
        ModeBig = 0x1234
    };
    Q_ENUM(TMode)
    Q_DECLARE_FLAGS(TModes, TMode)
    Q_FLAG(TModes)

private:
    // Property names become the keys, and their order here is the order in the file. Count, Flag,
    // Mode, Ratio and Text are stored; Point, Big and Modes are of kinds that saving and loading
    // pass over.
    Q_PROPERTY(int Count MEMBER FCount)
    Q_PROPERTY(QPoint Point MEMBER FPoint)
    Q_PROPERTY(bool Flag MEMBER FFlag)
    Q_PROPERTY(TMode Mode MEMBER FMode)
    Q_PROPERTY(qint64 Big MEMBER FBig)
    Q_PROPERTY(double Ratio MEMBER FRatio)
    Q_PROPERTY(TModes Modes READ Modes WRITE setModes)
    Q_PROPERTY(QString Text MEMBER FText)

public:
    using TqorOptionSaver::TqorOptionSaver;

    TModes Modes() const { return FModes; }
    void setModes(TModes modes) { FModes = modes; }

    // The initial values differ from zero, false and empty, so a load that wrongly resets a member
    // shows up.
    int FCount = 3;
    QPoint FPoint{1, 2};
    bool FFlag = true;
    TMode FMode = ModeB;
    qint64 FBig = 5;
    double FRatio = 0.5;
    TModes FModes = ModeB;
    QString FText = u"text"_s;
};

// Properties of the ancestor come first.
class TDerivedSaver : public TKindsSaver
{
    Q_OBJECT
    Q_PROPERTY(int Extra MEMBER FExtra)

public:
    using TKindsSaver::TKindsSaver;
    int FExtra = 9;
};

namespace {

class OptionSaverTest : public testing::Test, protected TTempFolder
{
protected:
    QString WriteFile(const QByteArray &bytes, const QString &name = u"Pixmora.ini"_s) const
    {
        return TTempFolder::WriteFile(bytes, name);
    }

    // Hides the inherited function to return std::string, which compares directly with the
    // literals and is printed as text when a test fails.
    static std::string ReadFile(const QString &path)
    {
        return TTempFolder::ReadFile(path).toStdString();
    }
};

const char kFirstWrite[] = "[Options]\n"
                           "DotSize=1\n"
                           "DotColor=255\n"
                           "BgColor=65280\n"
                           "XSize=5\n"
                           "YSize=7\n"
                           "StartChar=0\n"
                           "CharCount=255\n"
                           "ReadFromFile=0\n"
                           "DstFileHeader=\n"
                           "DstFileFooter=\n"
                           "DstFileArrayDecl=\n"
                           "DstFileDefOnce=1\nCharset=unicode\n";

TEST_F(OptionSaverTest, CreateMakesTheFolderAndNamesTheSection)
{
    const QString path = PathOf(u"a/b/c/Pixmora.ini"_s);
    TKindsSaver saver(path);
    EXPECT_TRUE(QDir(PathOf(u"a/b/c"_s)).exists());
    EXPECT_FALSE(QFile::exists(path)) << "creating reads and writes nothing";
    EXPECT_EQ(saver.FileName(), path);
    EXPECT_EQ(saver.Section(), u"TKindsSaver"_s);
    // While an ancestor's constructor runs, the virtual metaObject() still gives the ancestor's
    // class, so the default section name cannot be settled there: it has to be that of the most
    // derived class.
    EXPECT_EQ(TDerivedSaver(path).Section(), u"TDerivedSaver"_s);
    saver.setSection(u"Mine"_s);
    EXPECT_EQ(saver.Section(), u"Mine"_s);
}

TEST_F(OptionSaverTest, NothingPublishedTouchesNoFile)
{
    const QString path = PathOf(u"bare.ini"_s);
    TBareSaver saver(path);
    saver.LoadOptions();
    saver.SaveOptions();
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(OptionSaverTest, SaveWritesStoredKindsInDeclarationOrder)
{
    const QString path = PathOf(u"kinds.ini"_s);
    TDerivedSaver saver(path);
    saver.FCount = -16777201;
    saver.FFlag = false;
    saver.FMode = TKindsSaver::ModeBig;
    saver.FRatio = 2.25;
    saver.FText = u"a b=c Шрифт"_s;
    saver.SaveOptions();
    const std::string point = QLocale::system().decimalPoint().toStdString();
    // Mode is written as a number, 0x1234 being 4660, and Flag as 0 or 1. The '=' inside Text
    // needs no escape, because reading splits a line at its first '='.
    EXPECT_EQ(ReadFile(path), "[TDerivedSaver]\nCount=-16777201\nFlag=0\nMode=4660\nRatio=2" +
                                  point + "25\nText=a b=c Шрифт\nExtra=9\n");
}

TEST_F(OptionSaverTest, LoadReadsEachKind)
{
    const std::string point = QLocale::system().decimalPoint().toStdString();
    // A number that is empty or cannot be read leaves the member as it was, but an empty Text is a
    // value and clears the string. Flag takes only the low byte of the integer: 2 and -1 give
    // true, while 256 is 0x100 with a low byte of 0 and gives false. Mode accepts the same
    // hexadecimal forms as Count.
    const struct
    {
        std::string content; // the lines of section [TKindsSaver]
        int count;
        bool flag;
        TKindsSaver::TMode mode;
        double ratio;
        QString text;
    } cases[] = {
        {"", 3, true, TKindsSaver::ModeB, 0.5, u"text"_s},
        {"Count=12\nFlag=0\nMode=2\nRatio=1" + point + "5\nText=new", 12, false, TKindsSaver::ModeC,
         1.5, u"new"_s},
        {"Count=0x10\nFlag=2\nMode=$1234", 16, true, TKindsSaver::ModeBig, 0.5, u"text"_s},
        {"Count=$10\nFlag=256", 16, false, TKindsSaver::ModeB, 0.5, u"text"_s},
        {"Count=-16777201\nFlag=-1", -16777201, true, TKindsSaver::ModeB, 0.5, u"text"_s},
        {"Count=abc\nFlag=yes\nMode=x\nRatio=abc", 3, true, TKindsSaver::ModeB, 0.5, u"text"_s},
        {"Count=\nFlag=\nMode=\nRatio=\nText=", 3, true, TKindsSaver::ModeB, 0.5, QString()},
        {"Point=5\nBig=7\nModes=0", 3, true, TKindsSaver::ModeB, 0.5, u"text"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.content);
        // The Count in [Other] comes first, so a reader that ignored sections would pick up 1.
        const QString path = WriteFile(QByteArray("[Other]\nCount=1\n[TKindsSaver]\n") +
                                       QByteArray::fromStdString(c.content) + "\n");
        TKindsSaver saver(path);
        saver.LoadOptions();
        EXPECT_EQ(saver.FCount, c.count);
        EXPECT_EQ(saver.FFlag, c.flag);
        EXPECT_EQ(saver.FMode, c.mode);
        EXPECT_EQ(saver.FRatio, c.ratio);
        EXPECT_EQ(saver.FText, c.text);
        // The last row has keys for these three properties, and they must still be left alone.
        EXPECT_EQ(saver.FPoint, QPoint(1, 2));
        EXPECT_EQ(saver.FBig, 5);
        EXPECT_EQ(saver.FModes, TKindsSaver::TModes(TKindsSaver::ModeB));
    }
}

TEST_F(OptionSaverTest, FirstWriteOfTheOptions)
{
    const QString path = PathOf(u"Pixmora.ini"_s);
    TPixmoraOptions options(path);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(options.Section(), u"Options"_s);
    options.SaveOptions();
    EXPECT_EQ(ReadFile(path), kFirstWrite);
}

// Saving the twelve keys writes the file once, however large it is: the file is replaced by one
// rename, seen here as the folder's events.
TEST_F(OptionSaverTest, SaveWritesTheFileOnce)
{
    const struct
    {
        const char *Name;
        QByteArray Old;
    } cases[] = {
        {"no file yet", QByteArray()},
        {"every key there", kFirstWrite},
        {"a large file of other sections",
         "[Other]\n" + QByteArray("Key=a value that is not ours\n").repeated(100000)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = PathOf(u"Pixmora.ini"_s);
        QFile::remove(path);
        if (!c.Old.isEmpty())
            WriteFile(c.Old);
        TPixmoraOptions options(path);
        // Differs from the default of 1, so the final check proves that this save reached the
        // file.
        options.setDotSize(3);
        // Non-blocking, so that the read loop below ends once the queue is empty instead of
        // waiting for more events. It is set up after WriteFile, which keeps the preparation out
        // of the count.
        const int watcher = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(watcher, 0);
        // The folder is watched and not the file, because a watch follows the inode and a rename
        // puts a new one in the file's place.
        ASSERT_GE(inotify_add_watch(watcher, QFile::encodeName(QFileInfo(path).path()).constData(),
                                    IN_MOVED_TO | IN_CLOSE_WRITE),
                  0);
        options.SaveOptions();
        int replaced = 0;
        // Events are read in place through inotify_event pointers, so the buffer needs that type's
        // alignment.
        alignas(inotify_event) char buffer[65536];
        for (ssize_t n; (n = read(watcher, buffer, sizeof buffer)) > 0;)
            for (char *p = buffer; p < buffer + n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(p);
                replaced += (event->mask & IN_MOVED_TO) && event->len > 0 &&
                            QByteArray(event->name) == "Pixmora.ini";
                // One read can return several events of different length: the fixed part is
                // followed by len bytes of name, including its padding.
                p += sizeof(inotify_event) + event->len;
            }
        close(watcher);
        EXPECT_EQ(replaced, 1);
        EXPECT_EQ(TPixmoraOptions(path).DotSize(), 3);
    }
}

TEST_F(OptionSaverTest, OptionsLoadOverTheDefaults)
{
    // Each row checks the keys it sets; some also check that keys absent from the file keep their
    // defaults. Colours are signed 32-bit numbers, so -16777201 is the system colour 0xFF00000F.
    const struct
    {
        const char *name;
        QByteArray content;
        std::function<void(const TPixmoraOptions &)> check;
    } cases[] = {
        {"only XSize", "[Options]\nXSize=8\n",
         [](const TPixmoraOptions &o) {
             EXPECT_EQ(o.XSize(), 8);
             EXPECT_EQ(o.YSize(), 7);
             EXPECT_EQ(o.DotSize(), 1);
             EXPECT_EQ(o.DotColor(), 255);
             EXPECT_EQ(o.BgColor(), 65280);
             EXPECT_EQ(o.CharCount(), 255);
             EXPECT_FALSE(o.ReadFromFile());
             EXPECT_TRUE(o.DstFileDefOnce());
         }},
        {"system colour and blue", "[Options]\nDotColor=16711680\nBgColor=-16777201\n",
         [](const TPixmoraOptions &o) {
             EXPECT_EQ(o.DotColor(), 16711680);
             EXPECT_EQ(quint32(o.BgColor()), 0xFF00000Fu);
         }},
        {"Booleans", "[Options]\nReadFromFile=2\nDstFileDefOnce=256\n",
         [](const TPixmoraOptions &o) {
             EXPECT_TRUE(o.ReadFromFile());
             EXPECT_FALSE(o.DstFileDefOnce());
         }},
        {"hex, empty and bad values",
         "[Options]\nXSize=0x10\nYSize=$10\nStartChar=\nCharCount=abc\nDstFileHeader=\n",
         [](const TPixmoraOptions &o) {
             EXPECT_EQ(o.XSize(), 16);
             EXPECT_EQ(o.YSize(), 16);
             EXPECT_EQ(o.StartChar(), 0);
             EXPECT_EQ(o.CharCount(), 255);
             EXPECT_EQ(o.DstFileHeader(), QString());
         }},
        {"no range test", "[options]\nXSize=0\nDotSize=-3\n",
         [](const TPixmoraOptions &o) {
             EXPECT_EQ(o.XSize(), 0);
             EXPECT_EQ(o.DotSize(), -3);
         }},
        {"other section only", "[Other]\nXSize=8\n",
         [](const TPixmoraOptions &o) { EXPECT_EQ(o.XSize(), 5); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // No LoadOptions is needed, as the constructor has already read the file.
        c.check(TPixmoraOptions(WriteFile(c.content)));
    }
}

TEST_F(OptionSaverTest, OptionsSurviveTheNextStart)
{
    const QString path = PathOf(u"Pixmora.ini"_s);
    const QString longHeader = QString(2990, u'x') + u"^шрифт^"_s; // 3,000 characters
    {
        // The block ends this object before the next one is made, so the values can pass between
        // them only through the file.
        TPixmoraOptions options(path);
        options.setXSize(6);
        options.setYSize(8);
        options.setCharCount(96);
        options.setStartChar(32);
        options.setReadFromFile(true);
        options.setDotColor(TColor(0xFF00000F));
        options.setDstFileHeader(longHeader);
        options.setDstFileArrayDecl(u"const uint8_t %s[%d] = {"_s);
        options.setDstFileDefOnce(false);
        options.SaveOptions();
    }
    const TPixmoraOptions next(path);
    EXPECT_EQ(next.XSize(), 6);
    EXPECT_EQ(next.YSize(), 8);
    EXPECT_EQ(next.CharCount(), 96);
    EXPECT_EQ(next.StartChar(), 32);
    EXPECT_TRUE(next.ReadFromFile());
    EXPECT_EQ(quint32(next.DotColor()), 0xFF00000Fu);
    EXPECT_EQ(next.DstFileHeader(), longHeader);
    EXPECT_EQ(next.DstFileArrayDecl(), u"const uint8_t %s[%d] = {"_s);
    EXPECT_FALSE(next.DstFileDefOnce());
}

TEST_F(OptionSaverTest, SaveKeepsOtherSectionsAndKeysInPlace)
{
    const QString path = WriteFile("; written by hand\r\n"
                                   "[Window]\r\nLeft=10\r\n"
                                   "[Options]\r\nXSize=8\r\nUnknown=kept\r\n\r\n"
                                   "[Other]\r\nA=b");
    // The constructor takes XSize=8 from the file, so the save writes 8 and not the default 5, on
    // the same line. The missing keys follow in declaration order below Unknown, the section's
    // last key, and above the blank line. The last line of the file still has no break.
    TPixmoraOptions options(path);
    options.SaveOptions();
    EXPECT_EQ(ReadFile(path), "; written by hand\r\n"
                              "[Window]\r\nLeft=10\r\n"
                              "[Options]\r\nXSize=8\r\nUnknown=kept\r\n"
                              "DotSize=1\r\nDotColor=255\r\nBgColor=65280\r\nYSize=7\r\n"
                              "StartChar=0\r\nCharCount=255\r\nReadFromFile=0\r\n"
                              "DstFileHeader=\r\nDstFileFooter=\r\nDstFileArrayDecl=\r\n"
                              "DstFileDefOnce=1\r\nCharset=unicode\r\n\r\n"
                              "[Other]\r\nA=b");
}

// Lets the files of this process grow to a limit only while it lives; writes beyond it fail.
class TFileSizeLimit
{
public:
    explicit TFileSizeLimit(rlim_t bytes)
    {
        // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
        // the write fail with an error the code can handle, so this must come before the limit is
        // set.
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &FOld);
        rlimit limited = FOld;
        // Only the soft limit is lowered, because an unprivileged process cannot raise its hard
        // limit again.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~TFileSizeLimit()
    {
        // The limit is lifted before the old handler returns, so no write can meet both the limit
        // and the default action.
        setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldHandler);
    }
    // A copy would restore the limit and the handler a second time when it is destroyed.
    TFileSizeLimit(const TFileSizeLimit &) = delete;
    TFileSizeLimit &operator=(const TFileSizeLimit &) = delete;

private:
    rlimit FOld{};
    void (*FOldHandler)(int) = nullptr;
};

TEST_F(OptionSaverTest, SaveStoppedPartWayIsRecordedInErrors)
{
    const QString path = PathOf(u"Pixmora.ini"_s);
    TPixmoraOptions options(path);
    options.setDstFileHeader(QString(3000, u'h'));
    {
        // The keys before the header fit, the header does not, the record of it does.
        TFileSizeLimit limit(512);
        EXPECT_NO_THROW(options.SaveOptions());
    }
    // The section line and the keys before the header take 104 bytes. The header's line alone
    // would take 14 + 3000 + 1 = 3015, over the limit of 512, so it fails and the keys after it
    // are not written. The record in [Errors] adds 25 bytes, which fit, and the save returns
    // without throwing.
    EXPECT_EQ(ReadFile(path), "[Options]\nDotSize=1\nDotColor=255\nBgColor=65280\nXSize=5\n"
                              "YSize=7\nStartChar=0\nCharCount=255\nReadFromFile=0\n"
                              "[Errors]\nDstFileHeader=0\n");
}

TEST_F(OptionSaverTest, UnwritableFileReachesTheCaller)
{
    const QString readOnly = WriteFile("[Options]\nXSize=8\n", u"readonly.ini"_s);
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    const QString folder = PathOf(u"folder.ini"_s);
    QDir().mkpath(folder);
    const struct
    {
        const char *name;
        QString path;
    } cases[] = {{"read-only file", readOnly}, {"a folder where the file belongs", folder}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.path == readOnly && geteuid() == 0)
            continue; // permissions do not stop the superuser
        const std::string before = ReadFile(c.path);
        // Stands outside the try block: creating the options must work even on such a path, and
        // only the save may throw.
        TPixmoraOptions options(c.path);
        options.setXSize(9);
        try {
            options.SaveOptions();
            ADD_FAILURE() << "no error";
        } catch (const TPixmoraError &e) {
            // These files take no write at all, not even a record in [Errors], so here the failure
            // has to come out as an exception naming the path.
            EXPECT_EQ(e.message(), u"Unable to write to "_s + c.path);
        }
        EXPECT_EQ(ReadFile(c.path), before);
    }
    // The failed save must not leave anything inside the folder that stands in the file's place.
    EXPECT_TRUE(QDir(folder).isEmpty());
}

} // namespace

#include "OptionSaverTest.moc"
