// moddemo's one argument: the speed factor.
#pragma once

#include <cstdint>

namespace moddemo {

// The low 16 bits of the text's value as the period's 32-bit decimal long: leading white space
// skipped, an optional sign, then decimal digits up to the first other character; no digits give 0,
// and a value beyond the long's range gives its largest (or smallest) value, as the conversion did.
int16_t speed_from_text(const char* text);

} // namespace moddemo
