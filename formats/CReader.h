#pragma once

// Reading C source the way a compiler's front end reads constant data: comments, literals of
// every form, the preprocessor's integer #defines and conditional sections, and every
// initialised declaration with each of its values and where that value stands in the text.
// One pass over the text, never outside it.

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

/// One value of an initializer: an integer (a literal, a character, a byte of a string
/// literal, a #define or a constant expression) or an address constant such as
/// `(uint8_t *)FontBitmaps`, which names another declaration.
struct TCValue
{
    /// The integer, or for a name the index into TCReadResult::Names.
    qint64 Value = 0;
    /// The value's text in the source: Length characters from Start. A string literal's
    /// implicit final NUL has Length 0 at the literal's closing quote. 32 bits hold any
    /// position of a text that ReadCSource reads (kMaxCSourceChars), so that a value takes 16
    /// bytes: font data holds millions of them.
    quint32 Start = 0;
    int Length : 31;
    bool IsName : 1;

    TCValue() : Length(0), IsName(false) {}
};
static_assert(sizeof(TCValue) == 16, "a value record of font data stays compact");

/// The longest text that ReadCSource reads: twice the largest source file, as each line
/// break of a file may become two characters of the editor's text.
inline constexpr qsizetype kMaxCSourceChars = qsizetype(1) << 31;

/// One brace pair of an initializer, with the values inside it (nested pairs included).
struct TCGroup
{
    qsizetype FirstValue = 0; ///< index into TCReadResult::Values
    qsizetype EndValue = 0;   ///< one past the last value inside
    int Depth = 0;            ///< 0 for the initializer's own braces
    qsizetype Open = 0;       ///< position of "{"
    qsizetype Close = 0;      ///< position of "}"
};

/// A designator of an initializer, `.field = value`: the field's name and the first value
/// it gives (an index into TCReadResult::Values).
struct TCDesignator
{
    qsizetype Value = 0;
    QString Field;
};

/// A declaration with an initializer: `const uint8_t font[] PROGMEM = { ... };`.
struct TCDeclaration
{
    QString Name;
    /// The words before the name (`const`, `uint8_t`, `PROGMEM`, ...).
    QStringList TypeWords;
    /// The declared sizes in brackets; -1 for `[]` or a size that is not a constant.
    QList<qint64> Dimensions;
    /// From the first word of the declaration to one past its initializer.
    qsizetype Start = 0;
    qsizetype End = 0;
    /// The initializer: "{" to "}" inclusive, or the string literals.
    qsizetype InitStart = 0;
    qsizetype InitEnd = 0;
    bool StringInitializer = false;
    qsizetype FirstValue = 0;
    qsizetype ValueCount = 0;
    qsizetype FirstGroup = 0;
    qsizetype GroupCount = 0;
};

/// Everything read from one source text. Values and groups of all declarations stand in
/// one list each, every declaration holding its range.
struct TCReadResult
{
    QList<TCDeclaration> Declarations;
    std::vector<TCValue> Values;
    std::vector<TCGroup> Groups;
    QStringList Names;
    /// The designators `.field =` of every initializer, in the order of their values.
    std::vector<TCDesignator> Designators;

    /// Empty when the text was read whole; else the message with its line and column.
    QString Error;
    int ErrorLine = 0;
    int ErrorColumn = 0;

    bool ok() const { return Error.isEmpty(); }
    /// The declaration of that C name, or nullptr.
    const TCDeclaration *find(const QString &name) const;
    /// The values of declaration d.
    const TCValue *values(const TCDeclaration &d) const { return Values.data() + d.FirstValue; }
    /// The field that a designator names for the value at `value` (an index into Values);
    /// empty where none stands before it.
    QString fieldAt(qsizetype value) const;
};

/// Reads every initialised declaration of a C text. On an error, Error names the line, the
/// column and what was expected there; the declarations read before it are kept. A text
/// longer than kMaxCSourceChars is refused whole.
TCReadResult ReadCSource(QStringView text);

/// The 1-based line and column of position pos of text (column in UTF-16 characters).
void LineColumnAt(QStringView text, qsizetype pos, int &line, int &column);
