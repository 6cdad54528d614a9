// Runs the table of calls on wild scenes, some of them with a failing allocation, a withheld tile,
// or spoiled records.
#include <cstdlib>

#include "allocator.h"
#include "calls/scene.h"

using namespace zem::test;

// The scenes and their images check themselves with GoogleTest. A failed check ends the run once
// it is printed, by a signal that libFuzzer catches, so that it keeps the input.
class AbortOnFailure : public testing::EmptyTestEventListener {
  void OnTestPartResult(const testing::TestPartResult& result) override {
    if (result.failed()) std::abort();
  }
};

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  testing::InitGoogleTest();
  testing::UnitTest::GetInstance()->listeners().Append(new AbortOnFailure);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  enum { kCall, kFault, kOccasion, kHeaderSize };
  if (size < kHeaderSize || data[kCall] >= allCalls().size()) return 0;
  const Call& call = allCalls()[data[kCall]];
  const int fault = data[kFault] % 16;
  const int occasion = data[kOccasion] % 32 + 1;

  // The first few faults name the image that withholds a tile, the next few the image that is
  // spoiled; most inputs have none.
  constexpr int kFailingAllocation = 4, kFirstSpoiled = 5, kSpoiledParameters = 9;
  zem::fuzz::failAllocation(fault == kFailingAllocation ? occasion : 0);
  const WithheldTile withheld{fault, fault < kFailingAllocation ? occasion : 0};
  Spoiled spoiled{.kind = occasion % Spoiled::kKinds, .parameters = fault == kSpoiledParameters};
  if (fault >= kFirstSpoiled && fault < kSpoiledParameters) spoiled.image = fault - kFirstSpoiled;
  perform(call, {data + kHeaderSize, size - kHeaderSize}, Temper::kWild, withheld, spoiled);
  return 0;
}
