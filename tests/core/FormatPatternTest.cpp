/*
 * Checks FormatPattern, which fills the % placeholders of a pattern from a list of arguments,
 * against tables of patterns with their expected text or error. The two tests share one case type
 * and differ in what they expect of a call: a returned string in the first, a thrown TPixmoraError
 * in the second. Both catch that exception inside the loop, so a bad row is reported and the rows
 * after it still run.
 */
#include "PixmoraError.h"
#include "SourceGenerator.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

struct FormatCase
{
    QString pattern;
    // Taken from left to right, by "*" as well as by the letters. An index moves the position for
    // what follows: "%1:d %d" with 1, 2, 3 gives "2 3".
    QList<TFormatArg> args;
    // The message of the exception in the table of errors.
    QString output;
};

TEST(FormatPattern, Output)
{
    // Precision is applied before width: 7 under "%6.3d" becomes "007" and is then padded with
    // blanks to six characters. A negative width turns the alignment round, so together with "-"
    // it ends up on the right again. Under %u and %x a negative number shows as its low 32 bits,
    // which makes -1 4294967295 or FFFFFFFF.
    const FormatCase cases[] = {
        // Text and "%%".
        {"", {}, ""},
        {"plain text", {}, "plain text"},
        {"100%% of %d%%", {qint64(5)}, "100% of 5%"},
        // The four letters, in either case.
        {"[%s]", {u"small"_s}, "[small]"},
        {"%d %D", {qint64(42), qint64(-42)}, "42 -42"},
        {"%u %U", {qint64(7), qint64(-1)}, "7 4294967295"},
        {"%x %X %x", {qint64(255), qint64(0xABC), qint64(-1)}, "FF ABC FFFFFFFF"},
        {"%S", {u"Шрифт"_s}, u"Шрифт"_s},
        // Width, "-", precision.
        {"[%5d]", {qint64(42)}, "[   42]"},
        {"[%-5d]", {qint64(42)}, "[42   ]"},
        {"[%1d]", {qint64(-42)}, "[-42]"},
        {"[%.3d] [%.3d]", {qint64(7), qint64(-7)}, "[007] [-007]"},
        {"[%.2x] [%.2x] [%.2x]", {qint64(5), qint64(171), qint64(300)}, "[05] [AB] [12C]"},
        {"[%6.3d]", {qint64(7)}, "[   007]"},
        {"[%-6.4u]", {qint64(12)}, "[0012  ]"},
        {"[%.2s] [%.9s] [%.0s]", {u"abcdef"_s, u"ab"_s, u"ab"_s}, "[ab] [ab] []"},
        {"[%5.2s] [%-4s]", {u"abcdef"_s, u"ab"_s}, "[   ab] [ab  ]"},
        {"[%.d]", {qint64(0)}, "[0]"},
        // "*" takes width and precision from the arguments; a negative width turns round.
        {"[%*d]", {qint64(5), qint64(42)}, "[   42]"},
        {"[%*d]", {qint64(-5), qint64(42)}, "[42   ]"},
        {"[%-*d]", {qint64(-5), qint64(42)}, "[   42]"},
        {"[%.*d]", {qint64(4), qint64(7)}, "[0007]"},
        {"[%*.*x]", {qint64(6), qint64(3), qint64(10)}, "[   00A]"},
        // An index selects an argument, and the following placeholders go on from there.
        {"%1:s %0:s", {u"a"_s, u"b"_s}, "b a"},
        {"%1:d %d", {qint64(1), qint64(2), qint64(3)}, "2 3"},
        {"%0:s%0:s%s", {u"a"_s, u"b"_s}, "aab"},
        {"[%1:-4d]", {qint64(1), qint64(2)}, "[2   ]"},
        // Unused arguments are ignored.
        {"%d", {qint64(1), u"x"_s}, "1"},
        {"no placeholder", {qint64(10)}, "no placeholder"},
        // An unfinished placeholder ends the output, even where no argument is left.
        {"abc%", {}, "abc"},
        {"%d%", {qint64(1)}, "1"},
        {"ab%5", {qint64(1)}, "ab"},
        {"ab%-", {qint64(1)}, "ab"},
        {"ab%5.", {qint64(1)}, "ab"},
        {"a%!b%d", {qint64(1)}, "a"},
        {"a% d", {qint64(1)}, "a"},
        {"a%!%s", {}, "a"},
        {u"a%дb"_s, {qint64(1)}, "a"},
        {"%%%", {}, "%"},
        // The geometry line.
        {"0x%.2x, 0x%.2x, 0x%.2x, 0x%.2x,",
         {qint64(5), qint64(7), qint64(65), qint64(2)},
         "0x05, 0x07, 0x41, 0x02,"},
    };
    for (const FormatCase &c : cases) {
        SCOPED_TRACE(c.pattern.toStdString());
        try {
            EXPECT_EQ(FormatPattern(c.pattern, c.args), c.output);
        } catch (const TPixmoraError &e) {
            // An unexpected error is recorded against its own row; uncaught, it would end the test
            // at this pattern.
            ADD_FAILURE() << "error: " << e.what();
        }
    }
}

TEST(FormatPattern, Errors)
{
    // The argument is looked up before the letter is judged: "%f" reports a missing argument when
    // the list is empty and an invalid format when there is one. In "%*d" with a single 5 the star
    // uses it up, so none is left for the number. The cut after 31 characters ignores placeholders
    // and may leave a lone "%" at the end.
    const FormatCase cases[] = {
        {"%s%s", {u"a"_s}, "No argument for format '%s%s'"},
        {"%d", {}, "No argument for format '%d'"},
        {"%5:d", {qint64(1)}, "No argument for format '%5:d'"},
        {"%*d", {qint64(5)}, "No argument for format '%*d'"},
        {"%f", {}, "No argument for format '%f'"},
        {"%d", {u"a"_s}, "Format '%d' invalid or incompatible with argument"},
        {"%x", {u"a"_s}, "Format '%x' invalid or incompatible with argument"},
        {"%s", {qint64(1)}, "Format '%s' invalid or incompatible with argument"},
        {"%-10s[%d]", {qint64(10)}, "Format '%-10s[%d]' invalid or incompatible with argument"},
        {"%f", {qint64(1)}, "Format '%f' invalid or incompatible with argument"},
        {"%p", {u"a"_s}, "Format '%p' invalid or incompatible with argument"},
        {"%*d", {u"a"_s, qint64(1)}, "Format '%*d' invalid or incompatible with argument"},
        // Only the first 31 characters of the pattern are named.
        {"const unsigned char %s[%d] = {%s // tail",
         {u"n"_s, qint64(1)},
         "No argument for format 'const unsigned char %s[%d] = {%'"},
        {"0123456789012345678901234567890123456789%q",
         {qint64(1)},
         "Format '0123456789012345678901234567890' invalid or incompatible with argument"},
    };
    for (const FormatCase &c : cases) {
        SCOPED_TRACE(c.pattern.toStdString());
        try {
            const QString output = FormatPattern(c.pattern, c.args);
            // Reached only when nothing was thrown; the output is printed to show what the pattern
            // produced instead of an error.
            ADD_FAILURE() << "no error, output " << output.toStdString();
        } catch (const TPixmoraError &e) {
            EXPECT_EQ(e.message(), c.output);
        }
    }
}

} // namespace
