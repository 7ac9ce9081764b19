#include "moddemo/credits.h"

namespace moddemo {

namespace {
// A line of spaces clears its line, since the texture text is written in whole cells. "-------" is one
// character short: the eighth cell of line 1 stays empty until block 1 writes the line again.
constexpr CreditLine BLOCK0[] = {{0, "Credits "}, {1, "-------"}};
constexpr CreditLine BLOCK1[] = {{0, "        "}, {1, "  Code  "}, {3, " Krabol "}};
constexpr CreditLine BLOCK2[] = {{1, "Graphix "}, {3, " Krabol "}, {4, "   &    "}, {5, "  Tovi  "}};
constexpr CreditLine BLOCK3[] = {{0, " Music  "}, {1, "        "}, {2, " Fenko  "},
                                 {3, "  Rix   "}, {4, "   &    "}, {5, " Mondak "}};
constexpr CreditLine BLOCK4[] = {{0, "        "}, {1, " Design "}, {2, "        "},
                                 {3, "   No   "}, {4, "  One!  "}, {5, "        "}};

template <int N> constexpr CreditBlock block(const CreditLine (&lines)[N]) {
    return {lines, N};
}
} // namespace

// The sixth visit of beta 74 writes nothing: the turn ends after it.
const CreditBlock MODDEMO_CREDIT_BLOCKS[MODDEMO_CREDIT_BLOCK_COUNT] = {
    credit_block(BLOCK0), credit_block(BLOCK1), credit_block(BLOCK2), credit_block(BLOCK3),
    credit_block(BLOCK4)};

} // namespace moddemo
