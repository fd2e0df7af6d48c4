#include "qorUtils.h"

#include <cmath>

namespace {
constexpr int kDesignPixelsPerInch = 96;
constexpr int kReferenceScreenWidth = 1920;
} // namespace

int ScaleForDpi(int value, int pixelsPerInch, int screenWidth)
{
    if (screenWidth == kReferenceScreenWidth && pixelsPerInch == kDesignPixelsPerInch)
        return value;
    // The product is a 32-bit one; wrapping keeps the quotient inside the int range.
    const auto product = qint32(quint32(value) * quint32(pixelsPerInch));
    // nearbyint rounds in the current mode, by default half to even: 172.5 gives 172.
    return int(std::nearbyint(double(product) / kDesignPixelsPerInch));
}

TGradientVertex GradientVertex(int x, int y, qint32 color)
{
    const auto channel = [color](int shift) {
        return quint16(((quint32(color) >> shift) & 0xFF) << 8);
    };
    TGradientVertex vertex;
    vertex.X = x;
    vertex.Y = y;
    vertex.Red = channel(0);
    vertex.Green = channel(8);
    vertex.Blue = channel(16);
    return vertex;
}
