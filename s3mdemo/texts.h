// s3mdemo's texts: the start-up screen, the two lines over the picture, the credits and the closing
// logo. Bytes of code page 437; the console translates them for the terminal.
#pragma once

#include "show/credits_turn.h"

namespace s3mdemo {

// "Prepare for the Quonzel!" and 23 line feeds: the text on the top line, the cursor on the bottom one.
extern const char START_TEXT[];
extern const char TENTACLE_TEXT[];
extern const char AIM_TEXT[];
// 9 line feeds, three logo lines of 46 characters, 6 line feeds: 155 bytes.
extern const char END_LOGO[];

constexpr int S3MDEMO_CREDIT_BLOCK_COUNT = 5;
extern const CreditBlock S3MDEMO_CREDIT_BLOCKS[S3MDEMO_CREDIT_BLOCK_COUNT];

} // namespace s3mdemo
