// Reading a mask row a few bits at a time.
#include "bitstream.h"

using namespace zem;

void ownInitGetBitStream(OwnBitStream* stream, const void* row, int firstBit) {
  stream->next = bitRowAt(row, firstBit);
}

// Moves the stream on by count and reads from the old position. The bits arrive at the top of a
// byte, so four bits 1011 come as 0xB0 and leave as 0x0B.
int ownGetBits(int count, OwnBitStream* stream) {
  return readBits(std::exchange(stream->next, stream->next.at(count)), count) >> (8 - count);
}

int ownGetBit(OwnBitStream* stream) { return ownGetBits(1, stream); }

int ownGet4Bits(OwnBitStream* stream) { return ownGetBits(4, stream); }

constinit const std::array<std::array<unsigned char, 8>, 256> ownCvMaskTab = kMaskBytes;
