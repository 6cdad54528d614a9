// Every call of the table meets a failure of each of its allocations and a refusal of each of its
// tiles. It must then report a failure or give the same result as ever; the scene and the fixture
// see to it that it leaves no block, tile or changed record behind, but for the tile that
// zemScaleFP and the user operations keep when its request fails.
#include <string_view>

#include "calls/tame.h"
#include "support/fixture.h"

namespace zem::test {
namespace {

TEST(Faults, EachAllocationMayFail) {
  int failures = 0;
  forEachTameScene([&](const Call& call, const SceneBytes& bytes, const Outcome& undisturbed) {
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

// Whether a call keeps the tile of a request after which the callback reported a failure.
bool keepsAFailedTile(const Call& call) {
  const std::string_view name{call.name};
  return name == "zemScaleFP" || name.starts_with("zemUserProcess");
}

// A refused tile comes without data, or with its data and a failure that the callback reports.
TEST(Faults, EachTileMayBeWithheld) {
  int refusals = 0;
  forEachTameScene([&](const Call& call, const SceneBytes& bytes, const Outcome& undisturbed) {
    for (int image = 0; image < std::ssize(undisturbed.tileRequests); ++image) {
      for (int request = 1; request <= undisturbed.tileRequests[image]; ++request, ++refusals) {
        for (const bool delivered : {false, true}) {
          SCOPED_TRACE(testing::Message() << "image " << image << ", request " << request
                                          << (delivered ? ", delivered and failed" : ""));
          const Outcome outcome = perform(call, bytes, Temper::kTame,
                                          {image, request, delivered, keepsAFailedTile(call)});
          EXPECT_TRUE(outcome.failed || (!delivered && outcome.sameValues(undisturbed)));
        }
      }
    }
  });
  EXPECT_GT(refusals, std::ssize(allCalls()));
}

}  // namespace
}  // namespace zem::test
