#ifndef OIVNORVNODES_TESTS_FRAMINGCHECK_H
#define OIVNORVNODES_TESTS_FRAMINGCHECK_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

// A scene framed by the programs, its pixels spanning left ... right and
// top ... bottom (inclusive) of an image of width x height: inside the
// margin of 5 % of the smaller side on every edge, and touching it on two
// opposite edges. Two pixels of slack: the rasterised edge against the exact
// one.
inline void expectFramedWithMargin(int left, int top, int right, int bottom, int width, int height)
{
    const int margin = int(0.05f * float(std::min(width, height)) + 0.5f);
    const int gaps[4] = {left, top, width - 1 - right, height - 1 - bottom};
    for (int gap : gaps)
        EXPECT_GE(gap, margin - 2) << "a gap below the margin of " << margin;
    const bool wide = std::abs(gaps[0] - margin) <= 2 && std::abs(gaps[2] - margin) <= 2;
    const bool tall = std::abs(gaps[1] - margin) <= 2 && std::abs(gaps[3] - margin) <= 2;
    EXPECT_TRUE(wide || tall) << "gaps " << gaps[0] << " " << gaps[1] << " " << gaps[2] << " "
                              << gaps[3] << " in " << width << "x" << height << ", margin " << margin;
}

#endif
