// The core routines through which a SIMD kernel reads a mask row. They fetch no byte past the last
// bit asked for.
#pragma once

#include <array>

#include "bitrows.h"

extern "C" {

struct OwnBitStream {
  zem::ConstBitRow next;
};

// Starts at any bit of a row.
void ownInitGetBitStream(OwnBitStream* stream, const void* row, int firstBit);

// The next 1, 4 or `count` (1 to 8) bits, the first in the highest place.
int ownGetBit(OwnBitStream* stream);
int ownGet4Bits(OwnBitStream* stream);
int ownGetBits(int count, OwnBitStream* stream);

// Byte k of entry b is 0xFF if pixel k of the mask byte b is set, and 0 otherwise.
extern const std::array<std::array<unsigned char, 8>, 256> ownCvMaskTab;

}  // extern "C"
