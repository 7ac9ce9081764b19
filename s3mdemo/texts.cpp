#include "s3mdemo/texts.h"

namespace s3mdemo {

const char START_TEXT[] = "Prepare for the Quonzel!"
                          "\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n";
const char TENTACLE_TEXT[] = "remember daz of the tentacle!?!";
const char AIM_TEXT[] = "Our aim is to destroz all humans beings!";

// V, E and K, four cells wide and three rows high, one cell apart, in columns 33 to 46 of rows 10 to
// 12. The strokes on the letters' left are double lines, all others single. The V's right stroke steps
// in by one cell halfway down, so that the letter narrows to its foot and does not read as a U.
//   "║  ┐ ╓─── ║ ─┘"
//   "║ ┐┘ ╟──  ╟─┤ "
//   "╨─┘  ╨─── ║ ─┐"
#define LOGO_INDENT "                                "
// clang-format off
const char END_LOGO[] = "\n\n\n\n\n\n\n\n\n"
                        LOGO_INDENT "\xBA  \xBF \xD6\xC4\xC4\xC4 \xBA \xC4\xD9\n"
                        LOGO_INDENT "\xBA \xBF\xD9 \xC7\xC4\xC4  \xC7\xC4\xB4 \n"
                        LOGO_INDENT "\xD0\xC4\xD9  \xD0\xC4\xC4\xC4 \xBA \xC4\xBF"
                        "\n\n\n\n\n\n";
// clang-format on
#undef LOGO_INDENT

namespace {
// Lines of spaces clear their line, since the texture text is written in whole cells. "-------" and
// "  Dov  " are one character short; the seven spaces of block 4 erase "  Dov  " and no more, since
// line 6 holds at most seven characters inside the texture.
constexpr CreditLine BLOCK0[] = {{0, "Credits "}, {1, "-------"}};
constexpr CreditLine BLOCK1[] = {{0, "        "}, {1, "  Code  "}, {3, " Krabol "}};
constexpr CreditLine BLOCK2[] = {{1, "Graphix "}, {3, " Krabol "}, {4, "   &    "}, {5, "  Wurdl "}};
constexpr CreditLine BLOCK3[] = {{0, " Music  "}, {1, "        "}, {2, " Fenko  "}, {3, "  Rix   "},
                                 {4, "   &    "}, {5, " Plaset "}, {6, "  Dov  "}};
constexpr CreditLine BLOCK4[] = {{0, "        "}, {1, " Design "}, {2, "        "}, {3, "   No   "},
                                 {4, "  One!  "}, {5, "        "}, {6, "       "}};
} // namespace

const CreditBlock S3MDEMO_CREDIT_BLOCKS[S3MDEMO_CREDIT_BLOCK_COUNT] = {
    credit_block(BLOCK0), credit_block(BLOCK1), credit_block(BLOCK2), credit_block(BLOCK3),
    credit_block(BLOCK4)};

} // namespace s3mdemo
