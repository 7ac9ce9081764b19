// What the screen shows in the frames where the programs change the palette under a picture that is
// already on the screen: each such frame must look dark or like its neighbours, never flash.
#include <gtest/gtest.h>

#include <string>

#include "tests/data_pictures/picture_reading.h"

namespace {

// The start palette as the programs read it from the palette picture file.
std::vector<Colour6> start_palette() {
    const Bytes file = read_data_file("vek5.raw");
    return palette6(Bytes(file.begin() + 32, file.begin() + 800), 2);
}

bool same(Colour6 a, Colour6 b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

constexpr int OVERLAY_COLOUR = 63;
constexpr int TEXT_BAND_COLOUR = 112;
constexpr int CREDITS_COLOUR = 80;

// s3mdemo uploads the show palette while the credits turn's last frame (the plane in colours 0 and 80,
// the overlay line in 63) is on the screen; the first picture is revealed over it row by row, so for
// about a hundred frames whatever that frame's colours are in the show palette stays visible.
TEST(PaletteSwitch, CreditsFrameIsBlackInTheShowPalette) {
    const std::vector<Colour6> show = palette6(read_data_file("grrets1.pal"), 2);
    ASSERT_EQ(show.size(), 256u);
    for (int index : {0, OVERLAY_COLOUR, CREDITS_COLOUR}) {
        const Colour6 c = show[size_t(index)];
        EXPECT_EQ(c.r + c.g + c.b, 0) << "entry " << index;
    }
}

// The pictures of the show cannot use the entries kept black for that frame.
TEST(PaletteSwitch, ShowPicturesLeaveTheOverlayColourUnused) {
    for (const char* name :
         {"grrets0.raw", "grrets1.raw", "grrets2.raw", "grrets3.raw", "grrets4.raw", "reveda1.raw"}) {
        const Bytes picture = read_data_file(name);
        ASSERT_EQ(picture.size(), 64000u) << name;
        size_t uses = 0;
        for (uint8_t p : picture) uses += p == OVERLAY_COLOUR ? 1 : 0;
        EXPECT_EQ(uses, 0u) << name;
    }
}

// The lake picture is written into a dark screen and its day palette uploaded in two halves, entries
// 0..127 at one retrace and 128..255 at the next: the frame between shows the picture with only the
// first half in place. It must be as dark as the frame before, not half a picture.
TEST(PaletteSwitch, LakePictureStaysDarkWhileHalfItsPaletteIsUp) {
    const Bytes picture = read_data_file("image.raw");
    const std::vector<Colour6> day = palette6(read_data_file("pal1.pal"), 0);
    ASSERT_EQ(picture.size(), 64000u);
    ASSERT_EQ(day.size(), 256u);
    size_t lit = 0;
    for (uint8_t p : picture)
        if (p < 128) lit += brightness(day[p]) > 0 ? 1 : 0;
    EXPECT_EQ(lit, 0u);
}

// After the last fade back to the day palette the programs set the start palette while the lake picture
// is still on the screen, one frame before the next scene is drawn: that frame must look as before.
TEST(PaletteSwitch, LakePictureLooksTheSameInTheStartPalette) {
    const Bytes picture = read_data_file("image.raw");
    const std::vector<Colour6> day = palette6(read_data_file("pal1.pal"), 0);
    const std::vector<Colour6> start = start_palette();
    ASSERT_EQ(day.size(), 256u);
    ASSERT_EQ(start.size(), 256u);
    bool used[256] = {};
    for (uint8_t p : picture) used[p] = true;
    used[TEXT_BAND_COLOUR] = true; // s3mdemo's band of colour 112 across the bottom rows
    for (int i = 0; i < 256; ++i)
        if (used[i]) {
            EXPECT_TRUE(same(day[size_t(i)], start[size_t(i)])) << "entry " << i;
        }
}

} // namespace
