// Every call of the table meets a failure of each of its allocations and a refusal of each of its
// tiles. It must then report a failure or give the same result as ever; the scene and the fixture
// see to it that it leaves no block, tile or changed record behind.
#include <random>

#include "calls/scene.h"
#include "support/fixture.h"

namespace zem::test {
namespace {

constexpr int kScenesPerCall = 6;
constexpr int kMostAttempts = 2000;

using Bytes = std::array<uint8_t, 400>;

// Runs `test` for the first few scenes that each call accepts.
void forEachScene(const std::function<void(const Call&, const Bytes&, const Outcome&)>& test) {
  for (const Call& call : allCalls()) {
    std::mt19937 generator{unsigned(&call - allCalls().data())};
    int accepted = 0;
    for (int attempt = 0; attempt < kMostAttempts && accepted < kScenesPerCall; ++attempt) {
      SCOPED_TRACE(testing::Message() << call.name << ", scene " << attempt);
      Bytes bytes;
      for (uint8_t& byte : bytes) byte = uint8_t(generator());
      const Outcome undisturbed = perform(call, bytes, Temper::kTame);
      if (!undisturbed.failed) ++accepted, test(call, bytes, undisturbed);
      takeReports();
    }
    EXPECT_EQ(accepted, kScenesPerCall) << call.name << " refuses its scenes";
  }
}

TEST(Faults, EachAllocationMayFail) {
  int failures = 0;
  forEachScene([&](const Call& call, const Bytes& bytes, const Outcome& undisturbed) {
    Outcome outcome;
    failures +=
        forEachFailingAllocation([&] { outcome = perform(call, bytes, Temper::kTame); },
                                 [&](int, const Reports&) {
                                   EXPECT_TRUE(outcome.failed || outcome.sameValues(undisturbed));
                                 });
    EXPECT_TRUE(!outcome.failed && outcome.sameValues(undisturbed)) << "once memory is back";
  });
  EXPECT_GT(failures, std::ssize(allCalls()));
}

TEST(Faults, EachTileMayBeWithheld) {
  int refusals = 0;
  forEachScene([&](const Call& call, const Bytes& bytes, const Outcome& undisturbed) {
    for (int image = 0; image < std::ssize(undisturbed.tileRequests); ++image) {
      for (int request = 1; request <= undisturbed.tileRequests[image]; ++request, ++refusals) {
        SCOPED_TRACE(testing::Message() << "image " << image << ", request " << request);
        const Outcome outcome = perform(call, bytes, Temper::kTame, {image, request});
        EXPECT_TRUE(outcome.failed || outcome.sameValues(undisturbed));
      }
    }
  });
  EXPECT_GT(refusals, std::ssize(allCalls()));
}

}  // namespace
}  // namespace zem::test
