// The tests' main function, and the link-time wrappers that watch allocations and reports.
#include "fixture.h"

#include <cstring>
#include <unordered_set>
#include <utility>

namespace zem::test {
namespace {

// Calls to zemMalloc, zemFree and zemError arrive in the __wrap_ functions here, which note them
// in shared globals and hand them on to the __real_ ones. The listener that main installs empties
// those globals before each test and checks them after it. In between, a test consumes the reports
// it expects through reported or takeReports, and arms a failing allocation through a countdown
// that __wrap_zemMalloc runs down.
Reports reports;
std::unordered_set<void*> liveBlocks;
int allocationsUntilFailure = 0;  // 0: none fails

class Fixture : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    takeReports();
    liveBlocks.clear();
    allocationsUntilFailure = 0;
    seedRandom(1);
  }

  void OnTestEnd(const testing::TestInfo&) override {
    // EXPECT rather than ASSERT, so that one failed check does not hide the next two.
    EXPECT_EQ(liveBlocks.size(), 0U) << "blocks are still allocated";
    EXPECT_EQ(reports, Reports{}) << "reports that the test did not expect";
    EXPECT_TRUE(mmxStateIsClear());
  }
};

}  // namespace

std::ostream& operator<<(std::ostream& out, const Report& report) {
  return out << report.status << ' ' << report.function << " \"" << report.message << '"';
}

Reports takeReports() {
  zemSetErrStatus(ZEM_OK);
  return std::exchange(reports, {});
}

testing::AssertionResult reported(const Reports& expected) {
  // Read before takeReports, which sets the status back to ZEM_OK. When no report is expected, the
  // status is not compared.
  const int status = zemGetErrStatus();
  const Reports actual = takeReports();
  if (actual == expected && (expected.empty() || status == expected.back().status)) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "expected " << testing::PrintToString(expected) << ", got "
                                     << testing::PrintToString(actual) << ", status " << status;
}

testing::AssertionResult reported(int status, const char* function, const char* message) {
  return reported({{status, function, message}});
}

void failAllocation(int n) { allocationsUntilFailure = n; }

int forEachFailingAllocation(const std::function<void()>& call,
                             const std::function<void(int status, const Reports&)>& check) {
  for (int n = 1;; ++n) {
    SCOPED_TRACE(testing::Message() << "allocation " << n << " fails");
    failAllocation(n);
    call();
    // A countdown that has not reached 0 means that the call made fewer than n allocations. A call
    // with three of them is checked for n = 1, 2 and 3; the run with n = 4 leaves 1 and returns 3.
    // The exchange also disarms the countdown for what follows.
    if (std::exchange(allocationsUntilFailure, 0) != 0) return n - 1;
    const int status = zemGetErrStatus();
    check(status, takeReports());
  }
}

}  // namespace zem::test

using namespace zem::test;

extern "C" {

void* __real_zemMalloc(int bytes);
void __real_zemFree(void* block);
int __real_zemError(int status, const char* function, const char* message, const char* file,
                    int line);

void* __wrap_zemMalloc(int bytes) {
  const bool fails = allocationsUntilFailure > 0 && --allocationsUntilFailure == 0;
  // The failure is made by asking for -1 bytes instead of returning null here, so it takes the
  // real function's own error path.
  void* block = __real_zemMalloc(fails ? -1 : bytes);
  if (!block) return nullptr;
  liveBlocks.insert(block);
  std::memset(block, 0xCD, bytes);  // so that nothing passes by relying on fresh zeros
  return block;
}

void __wrap_zemFree(void* block) {
  // A null block goes straight on. An unknown one is not passed on, since freeing it twice could
  // bring down the whole run instead of failing one test.
  if (block && liveBlocks.erase(block) == 0) {
    ADD_FAILURE() << "zemFree of a block that is not allocated";
    return;
  }
  __real_zemFree(block);
}

int __wrap_zemError(int status, const char* function, const char* message, const char* file,
                    int line) {
  // A std::string must not be built from a null pointer, hence the empty strings.
  reports.push_back({status, function ? function : "", message ? message : ""});
  return __real_zemError(status, function, message, file, line);
}

}  // extern "C"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // The listener list takes ownership of the Fixture and deletes it.
  testing::UnitTest::GetInstance()->listeners().Append(new Fixture);
  return RUN_ALL_TESTS();
}
