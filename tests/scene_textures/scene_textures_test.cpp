// The generated scene textures: palette-index ranges, where the lettering lies, the backgrounds, and that
// the generator still writes the committed file.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/scene_textures.h"
#include "tests/support/generator_check.h"

namespace {

// Texels are stored row by row: u counts columns from the left, v rows from the top.
uint8_t texel(int texture, int u, int v) {
    return scene_textures[texture].texel[TEXTURE_SIDE * v + u];
}

// A line of lettering by its first and last row, both included.
struct InkLine {
    int top;
    int bottom;
};

// What one texture should show: the palette index of its letters, the rows of each line and the
// columns the letters may use.
struct Figure {
    int texture;
    uint8_t ink;
    std::vector<InkLine> lines;
    int leftmost; // the ink must lie within these columns...
    int rightmost;
    bool exact_columns; // ...and reach both, when set
};

// Textures 0 to 2 have letters of index 0 on a gradient, in two lines; 3 and 4 have one line of
// 255 on 0. Columns 1 to 62 keep a border one texel wide free of ink, which the gradient end
// checks below rely on.
const Figure FIGURES[] = {
    {0, 0, {{4, 20}, {30, 46}}, 1, 62, false},  {1, 0, {{8, 28}, {36, 54}}, 1, 62, false},
    {2, 0, {{12, 26}, {39, 52}}, 1, 62, false}, {3, 255, {{21, 43}}, 3, 60, true},
    {4, 255, {{18, 43}}, 3, 60, true},
};

bool row_has_ink(const Figure& figure, int v) {
    for (int u = 0; u < TEXTURE_SIDE; ++u) {
        if (texel(figure.texture, u, v) == figure.ink) return true;
    }
    return false;
}

// The columns of the ink within rows top..bottom; false when there is none.
bool ink_columns(const Figure& figure, InkLine line, int& left, int& right) {
    // Starting values beyond either side let the first ink texel set both. Without ink, right
    // stays -1, which is the test for the return value, and left is no valid column.
    left = TEXTURE_SIDE;
    right = -1;
    for (int v = line.top; v <= line.bottom; ++v) {
        for (int u = 0; u < TEXTURE_SIDE; ++u) {
            if (texel(figure.texture, u, v) != figure.ink) continue;
            left = std::min(left, u);
            right = std::max(right, u);
        }
    }
    return right >= 0;
}

// The ramp starts at 85, so a 0 can't be background and counting zeros counts the ink. The two
// limits catch a texture with its letters missing and one that is mostly ink.
TEST(SceneTextures, LettersOnGradientsUseOnlyZeroAndTheRamp) {
    for (int k = 0; k < 3; ++k) {
        int ink = 0;
        for (uint8_t value : scene_textures[k].texel) {
            if (value == 0) {
                ++ink;
            } else {
                // Cast to int because a uint8_t would be printed as a character.
                EXPECT_TRUE(value >= 85 && value <= 170) << "texture " << k << " holds " << int(value);
            }
        }
        EXPECT_GT(ink, 200) << "texture " << k;
        EXPECT_LT(ink, TEXTURE_BYTES / 2) << "texture " << k;
    }
}

TEST(SceneTextures, WhiteLetteringUsesOnlyZeroAnd255) {
    for (int k = 3; k < 5; ++k) {
        int white = 0;
        for (uint8_t value : scene_textures[k].texel) {
            EXPECT_TRUE(value == 0 || value == 255) << "texture " << k << " holds " << int(value);
            if (value == 255) ++white;
        }
        EXPECT_GT(white, 200) << "texture " << k;
    }
}

// For texture 0, rows 0 to 3, 21 to 29 and 47 to 63 must be free of ink, and rows 4, 20, 30 and 46
// must have some. Rows inside a line are not checked one by one.
TEST(SceneTextures, InkFillsExactlyTheRowsOfEachLine) {
    for (const Figure& figure : FIGURES) {
        for (int v = 0; v < TEXTURE_SIDE; ++v) {
            bool inside = false;
            for (InkLine line : figure.lines) inside = inside || (v >= line.top && v <= line.bottom);
            if (!inside) {
                EXPECT_FALSE(row_has_ink(figure, v)) << "texture " << figure.texture << " row " << v;
            }
        }
        for (InkLine line : figure.lines) {
            EXPECT_TRUE(row_has_ink(figure, line.top)) << "texture " << figure.texture << " row " << line.top;
            EXPECT_TRUE(row_has_ink(figure, line.bottom))
                << "texture " << figure.texture << " row " << line.bottom;
        }
    }
}

TEST(SceneTextures, LinesAreCentredWithinTheirColumns) {
    for (const Figure& figure : FIGURES) {
        for (InkLine line : figure.lines) {
            int left = 0;
            int right = 0;
            // Stops here when a line has no ink, as the columns would then mean nothing.
            ASSERT_TRUE(ink_columns(figure, line, left, right)) << "texture " << figure.texture;
            EXPECT_GE(left, figure.leftmost) << "texture " << figure.texture << " line at " << line.top;
            EXPECT_LE(right, figure.rightmost) << "texture " << figure.texture << " line at " << line.top;
            // Columns 3 and 60 leave 3 texels on either side, so reaching both already proves the
            // line is centred.
            if (figure.exact_columns) {
                EXPECT_EQ(left, figure.leftmost) << "texture " << figure.texture;
                EXPECT_EQ(right, figure.rightmost) << "texture " << figure.texture;
            } else {
                int margin_left = left;
                int margin_right = TEXTURE_SIDE - 1 - right;
                // An odd width can't be centred in 64 columns: 61 columns of ink leave margins of
                // 1 and 2.
                EXPECT_LE(std::abs(margin_left - margin_right), 1)
                    << "texture " << figure.texture << " line at " << line.top;
            }
        }
    }
}

// The backgrounds as described: distances and angles measured from the centre, between texels 31 and 32.
constexpr double CENTRE = 31.5;

double angle_from_right(int u, int v) {
    return std::atan2(std::fabs(v - CENTRE), u - CENTRE);
}
double by_circle(int u, int v) {
    return 86.0 + 1.87 * std::hypot(u - CENTRE, v - CENTRE);
}
// 85 on the centre ring and 170 on the border ring, 31 rings out: about 2.7 a texel.
double by_square(int u, int v) {
    return 85.0 + 85.0 / 31.0 * (std::max(std::fabs(u - CENTRE), std::fabs(v - CENTRE)) - 0.5);
}

struct GradientCase {
    int texture;
    double (*expected)(int u, int v);
    double tolerance;
};

TEST(SceneTextures, BackgroundsFollowTheirGradients) {
    const GradientCase cases[] = {{1, by_circle, 2.5}, {2, by_square, 2.0}};
    for (const GradientCase& c : cases) {
        for (int v = 0; v < TEXTURE_SIDE; ++v) {
            for (int u = 0; u < TEXTURE_SIDE; ++u) {
                if (texel(c.texture, u, v) == 0) continue;
                double expected = std::min(170.0, c.expected(u, v));
                ASSERT_NEAR(texel(c.texture, u, v), expected, c.tolerance)
                    << "texture " << c.texture << " at " << u << ", " << v;
            }
        }
    }
}

// Texture 0 by direction: the same above and below, half way up the ramp straight above and below the
// centre, and rising with the angle from the rightward direction, texel by texel in the order of their
// angles.
TEST(SceneTextures, GradientByDirectionMirrorsAndRisesWithTheAngle) {
    std::vector<std::pair<double, int>> by_angle;
    for (int v = 0; v < TEXTURE_SIDE; ++v)
        for (int u = 0; u < TEXTURE_SIDE; ++u) {
            const int value = texel(0, u, v), mirrored = texel(0, u, TEXTURE_SIDE - 1 - v);
            if (value == 0) continue;
            if (mirrored != 0) {
                EXPECT_EQ(value, mirrored) << "at " << u << ", " << v;
            }
            // Straight above or below the centre the rise is half done.
            if (std::fabs(angle_from_right(u, v) - 1.5707963) < 0.03) {
                EXPECT_NEAR(value, 127.5, 3.0) << "at " << u << ", " << v;
            }
            by_angle.push_back({angle_from_right(u, v), value});
        }
    std::sort(by_angle.begin(), by_angle.end());
    for (size_t i = 1; i < by_angle.size(); ++i)
        ASSERT_GE(by_angle[i].second, by_angle[i - 1].second) << "falls at angle " << by_angle[i].first;
}

// Where the two halves of texture 0 meet, on the horizontal through the centre, they meet smoothly:
// no bright crease to the left (a beam) or dark crease to the right (a seam) stands out from the rows
// a few texels above and below.
TEST(SceneTextures, GradientByDirectionHasNoCreaseOnTheHorizontal) {
    for (int u : {0, 2, 4, 6, 8, 55, 57, 59, 61, 63})
        for (int v : {31, 32}) {
            const int off_axis = v == 31 ? 27 : 36;
            if (texel(0, u, v) == 0 || texel(0, u, off_axis) == 0) continue;
            EXPECT_LE(std::abs(texel(0, u, v) - texel(0, u, off_axis)), 2) << "column " << u << " row " << v;
        }
}

// Texture 2 spreads its rings over the ramp instead of one index a ring, so they do not show as
// square bands.
TEST(SceneTextures, SquareGradientUsesTheWholeRamp) {
    std::vector<bool> used(256, false);
    for (uint8_t value : scene_textures[2].texel) used[value] = true;
    EXPECT_GE(std::count(used.begin() + 85, used.begin() + 171, true), 80);
}

// Each texel read here lies clear of the lettering: in the free border, or in the gap between two
// lines, such as row 32 of texture 1, between rows 28 and 36.
TEST(SceneTextures, GradientsReachBothEndsOfTheRamp) {
    EXPECT_EQ(texel(0, 63, 31), 85);
    EXPECT_EQ(texel(0, 0, 32), 170);
    EXPECT_EQ(texel(1, 31, 32), 86);
    for (int corner : {0, 63}) {
        EXPECT_EQ(texel(1, corner, 0), 170);
        EXPECT_EQ(texel(1, corner, 63), 170);
    }
    EXPECT_EQ(texel(2, 32, 31), 85);
    // In square rings the whole border is equally far out, so all of it is 170; with circles just
    // the corners are.
    for (int i = 0; i < TEXTURE_SIDE; ++i) {
        EXPECT_EQ(texel(2, i, 0), 170) << i;
        EXPECT_EQ(texel(2, i, 63), 170) << i;
        EXPECT_EQ(texel(2, 0, i), 170) << i;
        EXPECT_EQ(texel(2, 63, i), 170) << i;
    }
}

TEST(SceneTextures, GeneratorWritesTheCommittedFile) {
#ifndef MAKE_TEXTURES_BUILT
    // Skipping keeps the test in the report on machines that can't build the generator.
    GTEST_SKIP() << "make_textures is not built (no FreeType)";
#else
    expect_generator_writes_committed_file("make_textures", "engine/scene/scene_textures.cpp");
#endif
}

TEST(SceneTextures, GeneratorFailsClearlyWithoutItsFont) {
#ifndef MAKE_TEXTURES_BUILT
    GTEST_SKIP() << "make_textures is not built (no FreeType)";
#else
    expect_generator_fails_without_fonts("make_textures");
#endif
}

} // namespace
