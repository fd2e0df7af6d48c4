// pixmora-cli probe: the readings of an array of unknown layout, best first.

#include "CliTestSupport.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

const QString kFonts = QStringLiteral(PIXMORA_TEST_DATA "/fonts/");

// Runs the tool on fonts with a known best reading and checks the number of lines, the form of
// each one and the order of the scores. The first case passes no flags and expects 5 lines, so it
// also pins the default of --top.
TEST(CliProbe, BestReadingFirstAndTheNumberAsked)
{
    const struct
    {
        const char *File;
        QStringList Flags;
        // Compared as a prefix, so a case may stop early: the last one ends at "first 32" and
        // leaves the glyph count open.
        const char *First; ///< the first line without its score
        int Lines;
    } cases[] = {
        {"tinusaur_font6x8.h",
         {},
         "format classic width 6 height 8 first 32 glyphs 92 trailing 0",
         5},
        {"mikroe_Liberation_Sans11x14_Numbers.h", Args({"--top", "1"}),
         "format mikroe proportional width 11 height 14 first 46 glyphs 12 trailing 0", 1},
        {"adafruitgfx_TomThumb.h", Args({"--top", "2"}),
         "format gfx proportional width 4 height 6 first 32 glyphs 95 trailing 0", 2},
        {"lexus2k_ssd1306_fonts.c", Args({"--top", "12"}),
         "format lcdgfx width 6 height 8 first 32 glyphs 96 trailing 1", 12},
        // The second array of the file, by its C name.
        {"lexus2k_ssd1306_fonts.c", Args({"--array", "ssd1306xled_font8x16", "--top", "1"}),
         "format lcdgfx width 8 height 16 first 32", 1},
    };
    // Anchored at both ends, so extra text on a line fails. The score may be negative and has
    // exactly one digit after the point.
    const QRegularExpression line(QStringLiteral(
        R"(^format [a-z0-9-]+( proportional)?( header)? width \d+ height \d+ first \d+ )"
        R"(glyphs \d+ trailing \d+ score -?\d+\.\d$)"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.File);
        const TRun run =
            RunCli(QStringList{QStringLiteral("probe"), kFonts + QLatin1String(c.File)} + c.Flags);
        EXPECT_EQ(run.ExitCode, 0);
        EXPECT_TRUE(run.Err.isEmpty()) << run.Err.toStdString();
        // An assertion, because chopped(1) below takes the final line feed for granted. Without
        // one it would cut a digit off the last score.
        ASSERT_TRUE(run.Out.endsWith('\n'));
        const QList<QByteArray> lines = run.Out.chopped(1).split('\n');
        EXPECT_EQ(lines.size(), c.Lines);
        EXPECT_TRUE(lines.first().startsWith(c.First)) << run.Out.toStdString();
        // Starts above the scores expected here, so the first comparison passes. Equal neighbours
        // pass as well.
        double previous = 1e9;
        for (const QByteArray &l : lines) {
            EXPECT_TRUE(line.match(QString::fromUtf8(l)).hasMatch()) << l.toStdString();
            const double score = l.split(' ').last().toDouble();
            EXPECT_LE(score, previous) << "not best first: " << l.toStdString();
            previous = score;
        }
    }
}

TEST(CliProbe, ReadsStandardInput)
{
    const TRun run = RunCli(Args({"probe", "-", "--top", "1"}),
                            ReadAll(kFonts + QStringLiteral("ssd1306ascii_font8x8.h")));
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_TRUE(run.Out.startsWith("format glcd width 8 height 8 first 32 glyphs 95 trailing 0 "))
        << run.Out.toStdString();
}

TEST(CliProbe, NothingToReadAndWrongUsage)
{
    // Braces are there but no hexadecimal value. This is a failed run with exit code 1, not a
    // wrong command line.
    const TRun none = RunCli(Args({"probe", "-"}), "int main(void) { return 0; }\n");
    EXPECT_EQ(none.ExitCode, 1);
    EXPECT_TRUE(none.Out.isEmpty());
    EXPECT_EQ(none.Err, Error("no layout reads the array as a font"));

    // The source itself is readable here, so the message has to name the array that was asked for.
    const TRun missing =
        RunCli(QStringList{QStringLiteral("probe"), kFonts + QStringLiteral("tinusaur_font6x8.h"),
                           QStringLiteral("--array"), QStringLiteral("nosuch")});
    EXPECT_EQ(missing.ExitCode, 1);
    EXPECT_TRUE(missing.Out.isEmpty());
    EXPECT_TRUE(missing.Err.contains("nosuch")) << missing.Err.toStdString();

    const TRun unreadable = RunCli(Args({"probe", "/nonexistent/font.h"}));
    EXPECT_EQ(unreadable.ExitCode, 1);
    EXPECT_TRUE(unreadable.Err.contains("/nonexistent/font.h")) << unreadable.Err.toStdString();

    // Exit code 2 marks a wrong command line, as against 1 for the unreadable source above. The
    // values 0 and 1001 lie just outside what --top takes, --width belongs to other commands, an
    // empty array name is refused, and --header does not go with --array.
    for (const QStringList &args :
         {Args({"probe", "a.h", "--top", "0"}), Args({"probe", "a.h", "--top", "1001"}),
          Args({"probe", "a.h", "--width", "5"}), Args({"probe", "a.h", "--array", ""}),
          Args({"info", "a.h", "--header", "--array", "font"})}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        EXPECT_EQ(RunCli(args).ExitCode, 2);
    }
}

} // namespace
