/*
 * Checks two pure helpers with tables of cases: the scaling of coordinates from 96 pixels per inch
 * to another density, and the splitting of a packed colour into 16-bit gradient channels. Each row
 * carries a trace, so a failure names the input that caused it.
 */
#include "qorUtils.h"

#include <gtest/gtest.h>

namespace {

TEST(QorUtils, ScaleForDpi)
{
    // The factor is pixelsPerInch / 96, so 161 at 120 gives 201.25 and then 201. The rows at 48
    // hold the tie rule for small values: 0.5 goes to 0, 1.5 and 2.5 both to 2.
    const struct
    {
        int value, pixelsPerInch, screenWidth, scaled;
    } cases[] = {
        // At 96 pixels per inch every coordinate stays, whatever the screen width.
        {56, 96, 1920, 56},
        {161, 96, 1280, 161},
        {-7, 96, 3840, -7},
        {0, 96, 800, 0},
        // Halves go to the even neighbour: 172.5 to 172, 85.5 to 86.
        {56, 120, 1920, 70},
        {57, 120, 1920, 71},
        {138, 120, 1920, 172},
        {161, 120, 2560, 201},
        {184, 120, 1920, 230},
        {57, 144, 1920, 86},
        {161, 144, 1920, 242},
        {-138, 120, 1920, -172},
        {1, 72, 1920, 1},
        {3, 48, 1920, 2},
        {1, 48, 1920, 0},
        {5, 48, 1920, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.value << " at " << c.pixelsPerInch << " ppi, width " << c.screenWidth);
        EXPECT_EQ(ScaleForDpi(c.value, c.pixelsPerInch, c.screenWidth), c.scaled);
    }
}

TEST(QorUtils, GradientVertexChannels)
{
    const struct
    {
        // Red sits in the lowest byte, and each channel byte becomes the high byte of its 16-bit
        // field: 0xC4 turns into 0xC400.
        qint32 color;
        quint16 red, green, blue;
    } cases[] = {
        {0xFFFFFF, 0xFF00, 0xFF00, 0xFF00},
        {0x00FF9CC4, 0xC400, 0x9C00, 0xFF00}, // the About box's band colour
        {255, 0xFF00, 0, 0},
        {65280, 0, 0xFF00, 0},
        {qint32(0xFF00000F), 0x0F00, 0, 0}, // a system colour is taken as it is
        {0, 0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.color);
        const TGradientVertex v = GradientVertex(3, -4, c.color);
        EXPECT_EQ(v.X, 3);
        EXPECT_EQ(v.Y, -4);
        EXPECT_EQ(v.Red, c.red);
        EXPECT_EQ(v.Green, c.green);
        EXPECT_EQ(v.Blue, c.blue);
        EXPECT_EQ(v.Alpha, 0);
    }
    EXPECT_TRUE(GradientIsHorizontal(1));
    EXPECT_FALSE(GradientIsHorizontal(0));
    EXPECT_FALSE(GradientIsHorizontal(2));
}

} // namespace
