// The INI file on any existing content and any sequence of writes: a written value reads back
// the same, from the open object and from the file on disk, and each write changes nothing in the
// file but the key's own line (or adds the key, and its section when that is missing).

#include "FuzzSupport.h"
#include "IniFile.h"
#include "PixmoraError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QTemporaryDir>

#include <cmath>

namespace {

// Names that real options files hold, in the spellings a hand edit may give them.
const char *const kSections[] = {"Options", "options", "OPTIONS", "Errors", "A b", "x"};
const char *const kKeys[] = {"DotSize",       "dotsize", "XSize", "DstFileHeader",
                             "DstFileFooter", "K",       "Key 2", "ReadFromFile"};

template <size_t N> QString Pick(FuzzInput &in, const char *const (&names)[N])
{
    return QString::fromLatin1(names[in.byte() % N]);
}

QByteArray ReadAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// The pieces of a file that end at each CR and each LF (so CR LF ends two pieces): a write may
/// join a line that ends in a lone CR with a following one that starts with LF, which is then
/// no change of any byte of either.
QList<QByteArray> Lines(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    QByteArray line;
    for (const char c : bytes) {
        line += c;
        if (c == '\n' || c == '\r') {
            lines.append(line);
            line.clear();
        }
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

/// True when after is before with at most one piece replaced by one other, or with a few
/// pieces inserted in one place.
bool OnePlaceChanged(const QList<QByteArray> &old, const QList<QByteArray> &now)
{
    qsizetype prefix = 0;
    while (prefix < old.size() && prefix < now.size() && old[prefix] == now[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < old.size() - prefix && suffix < now.size() - prefix &&
           old[old.size() - 1 - suffix] == now[now.size() - 1 - suffix])
        ++suffix;
    const qsizetype removed = old.size() - prefix - suffix;
    const qsizetype added = now.size() - prefix - suffix;
    // Nothing changed, a key line replaced, a key added to its section, or a section line and
    // its key appended: at most two lines of up to two pieces each, and a blank line.
    return (removed == 0 && added <= 5) || (removed == 1 && added == 1);
}

/// True when a write changed nothing in the file but its key's line; a last line without a
/// break may gain one when lines are added after it.
bool OnlyOneKeyChanged(const QByteArray &before, const QByteArray &after)
{
    if (OnePlaceChanged(Lines(before), Lines(after)))
        return true;
    const qsizetype end = before.size();
    return after.startsWith(before) && after.size() > end &&
           (after[end] == '\n' || after[end] == '\r') &&
           OnePlaceChanged(Lines(after.left(end + 1)), Lines(after));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Every write commits and syncs a file: memory-backed /dev/shm keeps that fast.
    static const QString base = QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                    ? QStringLiteral("/dev/shm")
                                    : QDir::tempPath();
    static QTemporaryDir folder(base + QStringLiteral("/pixmora-fuzz-ini-XXXXXX"));
    const QString fileName = folder.filePath(QStringLiteral("options.ini"));

    FuzzInput in(data, size);
    const int writes = in.byte() % 4 + 1;
    struct Write
    {
        int Kind;
        QString Section;
        QString Key;
        QByteArray Value;
    };
    QList<Write> plan;
    for (int i = 0; i < writes; ++i)
        plan.append({in.byte() % 3, Pick(in, kSections), Pick(in, kKeys), in.field()});
    const QByteArray content = in.rest();
    {
        QFile file(fileName);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(content) == content.size());
    }

    TIniFile ini(fileName);
    for (const Write &write : plan) {
        const QByteArray before = ReadAll(fileName);
        switch (write.Kind) {
        case 0: {
            const QString value = QString::fromUtf8(write.Value);
            if (value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n'))) {
                // A line break would end the key's line and turn the rest into other lines.
                bool refused = false;
                try {
                    ini.WriteString(write.Section, write.Key, value);
                } catch (const TPixmoraError &error) {
                    refused = error.message().contains(fileName);
                }
                FUZZ_CHECK(refused && ReadAll(fileName) == before);
                break;
            }
            ini.WriteString(write.Section, write.Key, value);
            FUZZ_CHECK(ini.ReadString(write.Section, write.Key, QStringLiteral("?")) == value);
            FUZZ_CHECK(TIniFile(fileName).ReadString(write.Section, write.Key,
                                                     QStringLiteral("?")) == value);
            break;
        }
        case 1: {
            FuzzInput valueInput(reinterpret_cast<const uint8_t *>(write.Value.constData()),
                                 size_t(write.Value.size()));
            const qint64 value = valueInput.int32(); // options hold 32-bit integers
            ini.WriteInteger(write.Section, write.Key, value);
            FUZZ_CHECK(ini.ReadInteger(write.Section, write.Key, value ^ 1) == value);
            FUZZ_CHECK(TIniFile(fileName).ReadInteger(write.Section, write.Key, value ^ 1) ==
                       value);
            break;
        }
        case 2: {
            double value = 0;
            std::memcpy(&value, write.Value.leftJustified(8, '\0').constData(), sizeof value);
            if (!std::isfinite(value))
                value = double(write.Value.size());
            ini.WriteFloat(write.Section, write.Key, value);
            const double back = ini.ReadFloat(write.Section, write.Key, value + 1);
            // Written with 15 significant digits.
            FUZZ_CHECK(std::fabs(back - value) <= std::fabs(value) * 1e-14);
            break;
        }
        }
        const QByteArray after = ReadAll(fileName);
        if (!OnlyOneKeyChanged(before, after)) {
            std::fprintf(stderr, "before: %s\nafter:  %s\n", before.toPercentEncoding().constData(),
                         after.toPercentEncoding().constData());
            FUZZ_CHECK(!"the write changed more than its key's line");
        }
    }
    return 0;
}
