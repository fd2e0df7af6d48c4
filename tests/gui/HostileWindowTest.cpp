// The main window with an options file that a user or another tool has damaged, and an options
// file that cannot be written at exit. The views and commands stay inside the font whatever
// geometry the file holds (the sanitizer run turns any stray access into a failure), and a
// failed save at exit is shown and does not keep the program from ending.

#include "GuiTestSupport.h"

#include "PixmoraOptions.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QTableView>
#include <QTest>

#include <unistd.h>

namespace {

const QString kTenGlyphs =
    QStringLiteral("const unsigned char f[] = {\r\n"
                   "0x7C, 0x12, 0x11, 0x12, 0x7C, 0x7F, 0x49, 0x49, 0x49, 0x36,\r\n"
                   "0x3E, 0x41, 0x41, 0x41, 0x22, 0x7F, 0x41, 0x41, 0x22, 0x1C,\r\n"
                   "0x7F, 0x49, 0x49, 0x49, 0x41, 0x7F, 0x09, 0x09, 0x09, 0x01,\r\n"
                   "0x3E, 0x41, 0x49, 0x49, 0x7A, 0x7F, 0x08, 0x08, 0x08, 0x7F,\r\n"
                   "0x00, 0x41, 0x7F, 0x41, 0x00, 0x20, 0x40, 0x41, 0x3F, 0x01, 0xAA\r\n"
                   "};");

/// A folder in which no file can be created, not even by root: a folder without write rights,
/// or, where they do not bind the user, the kernel's read-only /proc.
QString UnwritableFolder(const QTemporaryDir &scratch)
{
    const QString locked = scratch.filePath(QStringLiteral("locked"));
    QDir().mkpath(locked);
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    QFile probe(locked + QStringLiteral("/probe"));
    if (!probe.open(QIODevice::WriteOnly))
        return locked;
    probe.remove();
    return QStringLiteral("/proc");
}

} // namespace

class HostileWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void optionsFileUnwritableAtExit();
    void hostileGeometryFromOptions_data();
    void hostileGeometryFromOptions();
};

void HostileWindowTest::optionsFileUnwritableAtExit()
{
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString folder = UnwritableFolder(scratch);
    const QString iniPath = folder + QStringLiteral("/pixmora-hostile-%1.ini").arg(getpid());
    auto window = std::make_unique<TfrmMain>(iniPath);
    window->show();
    QVERIFY(AppOptions);

    // Closing runs the destroy handler; it must come back after the box, with the options gone.
    const QList<TBoxSeen> boxes = BoxesOf([&window] { window.reset(); });
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].Title, QStringLiteral("Pixmora"));
    QCOMPARE(boxes[0].Icon, QMessageBox::Critical);
    QCOMPARE(boxes[0].Text, QStringLiteral("Unable to write to %1.").arg(iniPath));
    QVERIFY(!AppOptions);
    QVERIFY(!QFile::exists(iniPath));
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void HostileWindowTest::hostileGeometryFromOptions_data()
{
    QTest::addColumn<QByteArray>("options");
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("glyphs"); // after Show, -1 when Show refuses the geometry

    QTest::newRow("width 0") << QByteArray("XSize=0\nYSize=7\n") << kTenGlyphs << -1;
    QTest::newRow("negative sizes") << QByteArray("XSize=-5\nYSize=-7\n") << kTenGlyphs << -1;
    QTest::newRow("smallest sizes")
        << QByteArray("XSize=-2147483648\nYSize=-2147483648\n") << kTenGlyphs << -1;
    QTest::newRow("largest sizes")
        << QByteArray("XSize=2147483647\nYSize=2147483647\n") << kTenGlyphs << 0;
    QTest::newRow("glyph larger than the font")
        << QByteArray("XSize=60\nYSize=9\nCharCount=1000000\n") << kTenGlyphs << 0;
    QTest::newRow("huge dot size")
        << QByteArray("XSize=5\nYSize=7\nDotSize=2147483647\n") << kTenGlyphs << 10;
    QTest::newRow("negative dot size")
        << QByteArray("XSize=5\nYSize=7\nDotSize=-2147483648\n") << kTenGlyphs << 10;
    QTest::newRow("count beyond the font, start at the limit")
        << QByteArray("XSize=5\nYSize=7\nCharCount=2147483647\nStartChar=2147483647\n")
        << kTenGlyphs << 10;
    QTest::newRow("tall glyph of one column")
        << QByteArray("XSize=1\nYSize=400\nStartChar=-2147483648\n") << kTenGlyphs << 1;
    // The largest glyph a header can give, with a dot size that makes it huge on screen.
    QTest::newRow("header of 255 x 255")
        << QByteArray("ReadFromFile=1\nDotSize=1000\nXSize=0\n")
        << SourceOf(QByteArray(255 * 32, '\x55'), QByteArray("\xFF\xFF\x00\x01", 4)) << 1;
}

void HostileWindowTest::hostileGeometryFromOptions()
{
    QFETCH(QByteArray, options);
    QFETCH(QString, source);
    QFETCH(int, glyphs);
    TWindowFixture fixture("[Options]\n" + options);
    // The edit boxes show the stored geometry; Show takes it from them.
    fixture.Memo("Memo1")->setText(source);
    const QList<TBoxSeen> boxes = BoxesOf([&fixture] { fixture.Trigger("btnShowFont"); });
    QCOMPARE(boxes.size(), glyphs < 0 ? 1 : 0);
    QListView *list = fixture.List();
    QTableView *grid = fixture.Grid();
    QCOMPARE(list->model()->rowCount(), qMax(glyphs, 0));
    if (glyphs < 0)
        QVERIFY(fixture.FontData().isEmpty());
    const QByteArray shown = fixture.FontData();

    // Paint everything, select each glyph that there is and run every glyph command on it.
    const char *const commands[] = {"btnCopy",   "btnPaste",   "btnMoveDown",
                                    "btnMoveUp", "btnInsChar", "btnDelChar"};
    list->grab();
    grid->grab();
    for (int glyph = 0; glyph < list->model()->rowCount(); ++glyph) {
        fixture.ClickGlyph(glyph);
        QCOMPARE(fixture.Window().CurrentGlyph(), glyph);
        grid->grab();
        for (const char *command : commands) {
            if (list->model()->rowCount() == 0 || fixture.Window().CurrentGlyph() < 0)
                fixture.ClickGlyph(qMin(glyph, list->model()->rowCount() - 1));
            BoxesOf([&fixture, command] { fixture.Trigger(command); });
            list->grab();
            grid->grab();
        }
    }
    // The commands keep the count and the buffer in step: Insert and Delete cancel out.
    QCOMPARE(fixture.FontData().size(), shown.size());
    QCOMPARE(list->model()->rowCount(), qMax(glyphs, 0));
}

QTEST_MAIN(HostileWindowTest)
#include "HostileWindowTest.moc"
