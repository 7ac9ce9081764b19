// moddemo's credits: the blocks of lines its credits turn writes, one block a turn.
#pragma once

#include "show/credits_turn.h"

namespace moddemo {

constexpr int MODDEMO_CREDIT_BLOCK_COUNT = 5;
extern const CreditBlock MODDEMO_CREDIT_BLOCKS[MODDEMO_CREDIT_BLOCK_COUNT];

} // namespace moddemo
