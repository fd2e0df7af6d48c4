#include "CReader.h"
#include "CommentScanner.h"
#include "FontParser.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Whether position p lies in a comment that the scanner finds in text by rules.
bool InComment(QStringView text, TCommentRules rules, qsizetype p)
{
    TCommentScanner<QStringView> scanner(text, rules);
    for (TComment c; scanner.next(c);)
        if (p >= c.Begin && p < c.End)
            return true;
    return false;
}

// The readers of sources and the scanner they ask agree on what a comment is: the C reader
// reads the values of a declaration that the scanner's C comments leave, the classic parser
// those that its classic comments leave, and no value that either reads stands in a comment.
TEST(CommentRules, ReadersReadWhatTheScannerLeaves)
{
    const struct
    {
        const char *name;
        const char *text;
        std::vector<qint64> c;
        QByteArray classic;
    } cases[] = {
        {"slash star slash", "char f[] = {0x01, /*/ 0x02 */ 0x03};", {1, 3}, "\x01\x02\x03"},
        {"spliced line comment",
         "char f[] = {0x01, // 0x02 \\\n 0x03,\n 0x04};",
         {1, 4},
         "\x01\x03\x04"},
        {"comment marks in a character literal",
         "char f[] = {'/', 0x05, '*', 0x06 /* x */};",
         {'/', 5, '*', 6},
         "\x05\x06"},
        {"line comment marks in a block comment",
         "char f[] = {0x07 /* // */, 0x08};",
         {7, 8},
         "\x07\x08"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = QString::fromUtf8(c.text);
        const TCReadResult read = ReadCSource(text);
        ASSERT_FALSE(read.Stopped) << read.Error.toStdString();
        ASSERT_EQ(read.Declarations.size(), 1);
        const TCDeclaration &d = read.Declarations.front();
        std::vector<qint64> values;
        for (qsizetype i = 0; i < d.ValueCount; ++i) {
            const TCValue &v = read.values(d)[i];
            values.push_back(v.Value);
            EXPECT_FALSE(InComment(text, TCommentRules::C, v.Start));
        }
        EXPECT_EQ(values, c.c);

        TParseInput input = ParseInputFor({1, 8, 0, 0}, false);
        input.RecordSourceMap = true;
        const TParseResult parsed = ParseFont(text, input);
        ASSERT_EQ(parsed.Status, TParseStatus::Ok) << parsed.Message.toStdString();
        EXPECT_EQ(parsed.FontData, c.classic);
        for (qsizetype i = 0; i < parsed.SourceMap.Count(); ++i)
            EXPECT_FALSE(InComment(text, TCommentRules::Classic, parsed.SourceMap.Start(i)));
    }
}

// An unclosed block comment runs to the end of the text by C's rules: the C reader keeps the
// declarations before it and stops there with its message; the classic parser reads on.
TEST(CommentRules, UnclosedBlockComment)
{
    const QString text = QStringLiteral("char a[] = {0x01};\nchar b[] = {0x02 /* 0x03, 0x04};");
    const TCReadResult read = ReadCSource(text);
    EXPECT_TRUE(read.Stopped);
    ASSERT_EQ(read.Declarations.size(), 1);
    EXPECT_EQ(read.Declarations.front().Name, QStringLiteral("a"));
    EXPECT_TRUE(InComment(text, TCommentRules::C, text.size() - 1));
    EXPECT_FALSE(InComment(text, TCommentRules::Classic, text.size() - 1));
}

} // namespace
