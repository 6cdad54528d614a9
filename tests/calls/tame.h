// The tame scenes that each call of the table accepts: the same few for every test that runs the
// whole table on them.
#pragma once

#include <array>
#include <functional>
#include <random>

#include "scene.h"
#include "support/fixture.h"

namespace zem::test {

using SceneBytes = std::array<uint8_t, 400>;

// Runs `test`, under a trace, for the first few tame scenes that each call accepts, with what the
// call left behind in each.
inline void forEachTameScene(
    const std::function<void(const Call&, const SceneBytes&, const Outcome&)>& test) {
  constexpr int kScenesPerCall = 6;
  constexpr int kMostAttempts = 2000;
  for (const Call& call : allCalls()) {
    std::mt19937 generator{unsigned(&call - allCalls().data())};
    int accepted = 0;
    for (int attempt = 0; attempt < kMostAttempts && accepted < kScenesPerCall; ++attempt) {
      SCOPED_TRACE(testing::Message() << call.name << ", scene " << attempt);
      SceneBytes bytes;
      for (uint8_t& byte : bytes) byte = uint8_t(generator());
      const Outcome undisturbed = perform(call, bytes, Temper::kTame);
      if (!undisturbed.failed) ++accepted, test(call, bytes, undisturbed);
      takeReports();
    }
    EXPECT_EQ(accepted, kScenesPerCall) << call.name << " refuses its scenes";
  }
}

}  // namespace zem::test
