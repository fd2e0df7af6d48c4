/*
 * Runs one list of short texts through the comment scanner under two sets of rules, C's and those
 * of the classic parser, and compares the comments found with lists written out by hand. Comments
 * gathers what next() hands out until it returns false, so a case fails on a missing, an extra or
 * a wrongly cut comment. The classic rules are tried on bytes as well as on characters. Two
 * further tests start from a given place in the text instead of its beginning.
 */
#include "CommentScanner.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The comments that the scanner finds in text, each as its characters; one that the text ends
// in, unclosed, is marked with a trailing "…".
QStringList Comments(const QString &text, TCommentRules rules)
{
    QStringList found;
    TCommentScanner<QStringView> scanner(text, rules);
    for (TComment c; scanner.next(c);) {
        const QString comment = text.sliced(c.Begin, c.End - c.Begin);
        found.append(c.Closed ? comment : comment + QStringLiteral("…"));
    }
    return found;
}

struct ScanCase
{
    const char *name;
    const char *text;
    QStringList c;       // by C's rules
    QStringList classic; // by the classic parser's rules
};

const ScanCase kScanCases[] = {
    {"line comment to the break", "a // b\r\nc", {"// b"}, {"// b"}},
    {"lone CR and lone LF end line comments",
     "a // b\rc // d\ne",
     {"// b", "// d"},
     {"// b", "// d"}},
    {"block comment", "a /* b */ c", {"/* b */"}, {"/* b */"}},
    {"adjacent block comments", "a/*1*//*2*/b", {"/*1*/", "/*2*/"}, {"/*1*/", "/*2*/"}},
    {"star slash without opener", "a */ b", {}, {}},
    {"slash star slash", "a /*/ b */ c", {"/*/ b */"}, {"/*/"}},
    {"unclosed block comment", "a /* b\r\n// c", {"/* b\r\n// c…"}, {"// c"}},
    {"unclosed block comment after a closed one",
     "/* a */ b /* c",
     {"/* a */", "/* c…"},
     {"/* a */"}},
    {"comment marks in a string", "s = \"// x /* y */\"; // z", {"// z"}, {"// x /* y */\"; // z"}},
    {"escaped quote in a string", "\"a\\\"//\" // f", {"// f"}, {"//\" // f"}},
    {"quote in a character literal", "c = '\"'; // e", {"// e"}, {"// e"}},
    {"unclosed string ends at its line", "\"a\r\n// g", {"// g"}, {"// g"}},
    {"spliced line comment", "// a \\\r\n b\r\nc", {"// a \\\r\n b"}, {"// a \\"}},
    {"block comment opened in a line comment",
     "// a /* b\r\n c */ d\r\ne",
     {"// a /* b"},
     {"// a /* b\r\n c */ d"}},
    {"slash before a block comment", "a//* b */ c", {"//* b */ c"}, {"/* b */"}},
    {"slashes that a removed block comment brings together",
     "x//**//y\r\nz",
     {"//**//y"},
     {"//**//y"}},
};

TEST(CommentScanner, RulesOfBothKinds)
{
    for (const ScanCase &c : kScanCases) {
        SCOPED_TRACE(c.name);
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(Comments(text, TCommentRules::C), c.c);
        EXPECT_EQ(Comments(text, TCommentRules::Classic), c.classic);
        // The classic parser also reads ASCII text as bytes.
        const QByteArray bytes = text.toLatin1();
        // No mark for an unclosed comment is needed, as the classic lists hold none. Offsets in
        // the bytes match those in the text because the cases are ASCII.
        QStringList fromBytes;
        TCommentScanner<QByteArrayView> scanner(bytes, TCommentRules::Classic);
        for (TComment k; scanner.next(k);)
            fromBytes.append(QString::fromLatin1(bytes.sliced(k.Begin, k.End - k.Begin)));
        EXPECT_EQ(fromBytes, c.classic);
    }
}

TEST(CommentScanner, CCommentAtTheReadersPlace)
{
    const QString text = QStringLiteral("x /* a */ // b\r\n/* c");
    const TComment block = CCommentAt(text, 2);
    EXPECT_EQ(block.End, 9);
    EXPECT_TRUE(block.Block && block.Closed);
    // The line comment covers places 10 to 13; its end, 14, is the CR, so the break is not part of
    // it.
    const TComment line = CCommentAt(text, 10);
    EXPECT_EQ(line.End, 14);
    EXPECT_FALSE(line.Block);
    const TComment open = CCommentAt(text, 16);
    EXPECT_EQ(open.End, text.size());
    EXPECT_FALSE(open.Closed);
}

// C's rules from a place inside the text, as the gaps between a declaration's values are read.
TEST(CommentScanner, StartsAtAGivenPlace)
{
    const QString text = QStringLiteral("\"/* a\" /* b */ c");
    TCommentScanner<QStringView> scanner(text, TCommentRules::C, 6);
    TComment c;
    ASSERT_TRUE(scanner.next(c));
    EXPECT_EQ(text.sliced(c.Begin, c.End - c.Begin), QStringLiteral("/* b */"));
    EXPECT_FALSE(scanner.next(c));
}

} // namespace
