// The mask readers of the SIMD builds.
#include "bitstream.h"

#include "support/fixture.h"

namespace zem::test {
namespace {

// Reads mask bits from the top of each byte: starting at bit 11 of a three-byte row, reads of 1, 8
// and 4 bits end exactly on bit 23.
TEST(BitStream, ContinuesAcrossBytesAndStopsAtTheLastBit) {
  const GuardedBytes row{3};
  row.data()[1] = 0b000'1'0110;
  row.data()[2] = 0b11001010;
  OwnBitStream stream;
  ownInitGetBitStream(&stream, row.data(), 11);
  EXPECT_EQ(ownGetBit(&stream), 1);
  EXPECT_EQ(ownGetBits(8, &stream), 0b01101100);
  EXPECT_EQ(ownGet4Bits(&stream), 0b1010);
  EXPECT_EQ(ownCvMaskTab[0x82], (std::array<unsigned char, 8>{255, 0, 0, 0, 0, 0, 255, 0}));
}

}  // namespace
}  // namespace zem::test
