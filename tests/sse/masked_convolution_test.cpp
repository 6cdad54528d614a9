// The masked convolution kernels that write bytes store those that their mask chooses, and touch no
// other byte of the row, not even to write back what it held.
#include "convslot.h"
#include "support/fixture.h"

extern "C" OwnLineKernel owniwZConv8UC1K3MXR, owniwSZConv8UC1K3MXR, owniwZConv8UC3K3MXR,
    owniwSZConv8UC3K3MXR, owniwZConv8UC1K5MXR, owniwSZConv8UC1K5MXR, owniwZConv8UC3K5MXR,
    owniwSZConv8UC3K5MXR;

namespace zem::test {
namespace {

struct MaskedKernel {
  OwnLineKernel* kernel;
  const char* name;
  int side, pixelStep, shift;
};

constexpr MaskedKernel kKernels[] = {
    {owniwZConv8UC1K3MXR, "C1K3", 3, 1, 0}, {owniwSZConv8UC1K3MXR, "C1K3 shifted", 3, 1, 2},
    {owniwZConv8UC3K3MXR, "C3K3", 3, 3, 0}, {owniwSZConv8UC3K3MXR, "C3K3 shifted", 3, 3, 2},
    {owniwZConv8UC1K5MXR, "C1K5", 5, 1, 0}, {owniwSZConv8UC1K5MXR, "C1K5 shifted", 5, 1, 2},
    {owniwZConv8UC3K5MXR, "C3K5", 5, 3, 0}, {owniwSZConv8UC3K5MXR, "C3K5 shifted", 5, 3, 2},
};

// The bytes that the mask leaves out may change meanwhile, by another writer: no store writes one
// back as it read it.
TEST(MaskedConvolution, WritesNoLeftOutByteBack) {
  constexpr int kLength = 61, kSrcStep = kLength + 16;
  for (const MaskedKernel& k : kKernels) {
    std::vector<uint8_t> src(static_cast<size_t>(kSrcStep * k.side)), dst(kLength);
    for (uint8_t& sample : src) sample = static_cast<uint8_t>(randomInt(0, 255));
    const std::vector<int> taps(static_cast<size_t>(k.side * k.side), 1);
    uint8_t mask[kLength];
    std::vector<uint8_t*> leftOut;
    for (int i = 0; i < kLength; ++i) {
      mask[i] = randomInt(0, 2) == 0 ? 0 : 0xFF;
      if (mask[i] == 0) leftOut.push_back(&dst[i]);
    }
    const OwnConvSlot slot{.nShiftR = k.shift, .iValues = taps.data(), .maskRow = mask};
    EXPECT_EQ(bytesWrittenBack(leftOut,
                               [&] { k.kernel(src.data(), kSrcStep, dst.data(), kLength, &slot); }),
              0)
        << k.name;
  }
}

// Only i386 can show it with a page that cannot be touched: processors may fault on the bytes that
// the 16-byte masked store of x86-64 leaves out, though it writes none of them.
#ifndef __x86_64__

// The row runs past the end of its memory into a page that cannot be touched, where the mask
// chooses nothing. The block that holds the boundary chooses some of its bytes before it. Where the
// processor faults on the bytes that a masked store leaves out, the memory ends with the row.
TEST(MaskedConvolution, StoresOnlyTheChosenBytes) {
  // Blocks of 8 start at 0, 8, 16 and, overlapping, at 21.
  constexpr int kLength = 29, kOld = 77;
  const int inMemory = maskedStoresFaultOnLeftOutBytes() ? kLength : 20;
  constexpr int kSrcStep = kLength + 16;
  for (const MaskedKernel& k : kKernels) {
    std::vector<uint8_t> src(static_cast<size_t>(kSrcStep * k.side));
    for (uint8_t& sample : src) sample = static_cast<uint8_t>(randomInt(0, 255));
    std::vector<int> taps(static_cast<size_t>(k.side * k.side));
    for (int& tap : taps) tap = randomInt(-2, 3);
    uint8_t mask[kLength] = {};
    for (int i = 0; i < inMemory; ++i) mask[i] = i % 3 == 1 ? 0 : 0xFF;
    const OwnConvSlot slot{.nShiftR = k.shift, .iValues = taps.data(), .maskRow = mask};

    const GuardedBytes dst{static_cast<size_t>(inMemory)};
    std::fill_n(dst.data(), inMemory, kOld);
    k.kernel(src.data(), kSrcStep, dst.data(), kLength, &slot);

    for (int i = 0; i < inMemory; ++i) {
      int sum = 0;
      for (int r = 0; r < k.side; ++r) {
        for (int c = 0; c < k.side; ++c) {
          sum += taps[r * k.side + c] * src[r * kSrcStep + i + c * k.pixelStep];
        }
      }
      const int expected = mask[i] ? std::clamp(sum >> k.shift, 0, 255) : kOld;
      EXPECT_EQ(dst.data()[i], expected) << k.name << ", sample " << i;
    }
  }
}
#endif

}  // namespace
}  // namespace zem::test
