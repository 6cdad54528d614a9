// The kernel of the box blur.
#pragma once

#include "neighbourhood.h"

namespace zem {

// False without memory. The x87 must be set to its full precision.
bool blurBlock(const WindowBlock& block);

}  // namespace zem
