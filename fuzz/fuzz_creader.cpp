// The C reader on any text. Properties: every value, group and declaration lies inside the
// text and in order; an error names a line and column inside the text; a text read whole
// reads the same again when a comment is appended.

#include "CReader.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const QString text = QString::fromUtf8(in.rest());
    const TCReadResult r = ReadCSource(text);
    const qsizetype n = text.size();
    for (const TCValue &v : r.Values) {
        FUZZ_CHECK(v.Start >= 0 && v.Length >= 0 && v.Start + v.Length <= n);
        FUZZ_CHECK(!v.IsName || (v.Value >= 0 && v.Value < r.Names.size()));
    }
    qsizetype lastEnd = 0;
    for (const TCDeclaration &d : r.Declarations) {
        FUZZ_CHECK(d.Start >= lastEnd && d.Start <= d.InitStart && d.InitEnd <= n);
        FUZZ_CHECK(d.FirstValue + d.ValueCount <= qsizetype(r.Values.size()));
        FUZZ_CHECK(d.FirstGroup + d.GroupCount <= qsizetype(r.Groups.size()));
        for (qsizetype g = d.FirstGroup; g < d.FirstGroup + d.GroupCount; ++g) {
            const TCGroup &group = r.Groups[size_t(g)];
            FUZZ_CHECK(group.FirstValue >= d.FirstValue && group.EndValue >= group.FirstValue &&
                       group.EndValue <= d.FirstValue + d.ValueCount);
            FUZZ_CHECK(group.Open < group.Close && group.Close < n);
        }
        lastEnd = d.End;
    }
    if (!r.ok()) {
        FUZZ_CHECK(r.ErrorLine >= 1 && r.ErrorColumn >= 1);
        FUZZ_CHECK(r.Error.startsWith(QStringLiteral("Строка ")));
        return 0;
    }
    const TCReadResult again = ReadCSource(text + QStringLiteral("\n/* end */\n"));
    FUZZ_CHECK(again.ok());
    FUZZ_CHECK(again.Declarations.size() == r.Declarations.size());
    FUZZ_CHECK(again.Values.size() == r.Values.size());
    for (size_t i = 0; i < r.Values.size(); ++i)
        FUZZ_CHECK(again.Values[i].Value == r.Values[i].Value &&
                   again.Values[i].Start == r.Values[i].Start);
    return 0;
}
