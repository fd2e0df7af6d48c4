#pragma once

// What every fuzz target shares: reading typed values from the front of the input (so that seed
// files can be a short prefix followed by a real font text) and failing on a broken property.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

/// Stops the run with a message when a property does not hold; libFuzzer keeps the input.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "property failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

/// Takes values from the front of a fuzz input; past its end every value is 0.
class FuzzInput
{
public:
    FuzzInput(const uint8_t *data, size_t size) : FData(data), FSize(size) {}

    uint8_t byte() { return FPos < FSize ? FData[FPos++] : 0; }

    int32_t int32() { return int32_t(take(4)); }

    int64_t int64() { return int64_t(take(8)); }

    /// An integer that is usually small (-4 to 299) and sometimes any 32-bit value.
    int smallOrAnyInt()
    {
        const uint8_t kind = byte();
        if (kind < 224)
            return int(kind % 100) + (kind & 0x60) * 2 - 4;
        return int32();
    }

    /// Up to n bytes.
    QByteArray bytes(size_t n)
    {
        n = n < FSize - FPos ? n : FSize - FPos;
        QByteArray result(reinterpret_cast<const char *>(FData + FPos), qsizetype(n));
        FPos += n;
        return result;
    }

    /// Bytes up to the next NUL (which is consumed) or the end.
    QByteArray field()
    {
        const size_t start = FPos;
        while (FPos < FSize && FData[FPos] != 0)
            ++FPos;
        QByteArray result(reinterpret_cast<const char *>(FData + start), qsizetype(FPos - start));
        if (FPos < FSize)
            ++FPos;
        return result;
    }

    QByteArray rest() { return bytes(FSize - FPos); }

private:
    uint64_t take(size_t n)
    {
        uint64_t value = 0;
        for (size_t i = 0; i < n; ++i)
            value |= uint64_t(byte()) << (8 * i);
        return value;
    }

    const uint8_t *FData;
    size_t FSize;
    size_t FPos = 0;
};
