// What the screen shows in the frames where the programs change the palette under a picture that is
// already on the screen: each such frame must look dark or like its neighbours, never flash.
#include <gtest/gtest.h>

#include <string>

#include "tests/data_pictures/picture_reading.h"

namespace {

constexpr int OVERLAY_COLOUR = 63;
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

} // namespace
