// Every call of the table leaves the MMX state clear, at each depth that it serves and over scenes
// of every layout: a forgotten emms may lie on the path of one depth and one number of channels.
#include "calls/tame.h"

namespace zem::test {
namespace {

TEST(MmxState, EveryCallLeavesItClearAtEachDepth) {
  if (build() == Build::kGeneric) GTEST_SKIP() << "the generic build has no MMX code";
  // Enough for one, three and four channels, in pixel and in plane order, at each depth.
  constexpr int kScenesPerDepth = 12, kMostAttempts = 300;
  for (const Call& call : allCalls()) {
    std::mt19937 generator{unsigned(&call - allCalls().data())};
    for (const int& depth : call.depths) {
      Call atDepth = call;
      atDepth.depths = {&depth, 1};
      int accepted = 0;
      for (int attempt = 0; attempt < kMostAttempts && accepted < kScenesPerDepth; ++attempt) {
        SCOPED_TRACE(testing::Message()
                     << call.name << ", " << depthName(depth) << ", scene " << attempt);
        SceneBytes bytes;
        for (uint8_t& byte : bytes) byte = uint8_t(generator());
        // perform() checks the state after the call.
        if (!perform(atDepth, bytes, Temper::kTame).failed) ++accepted;
        takeReports();
      }
    }
  }
}

}  // namespace
}  // namespace zem::test
