// What every test includes. Around each TEST the fixture resets the error status and afterwards
// checks that no block is still allocated, no report went unexamined and the MMX state is clear.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "build.h"
#include "image.h"
#include "zem.h"

namespace zem::test {

// One call of zemError.
struct Report {
  int status;
  std::string function;
  std::string message;

  friend bool operator==(const Report&, const Report&) = default;
};
using Reports = std::vector<Report>;

std::ostream& operator<<(std::ostream& out, const Report& report);

// The reports since the last call. It also clears the error status.
Reports takeReports();

// Whether exactly this was reported since the last look, and the status is that of the last report.
// Both clear the reports and the status.
testing::AssertionResult reported(const Reports& expected);
testing::AssertionResult reported(int status, const char* function, const char* message);

// Makes the n-th allocation from now fail, counting from 1.
void failAllocation(int n);

// Runs `call` with its first allocation failing, then its second, and so on, until a run needs no
// more. After each failure `check` gets the status and the reports, which are then cleared.
// Returns the number of runs that met a failure.
int forEachFailingAllocation(const std::function<void()>& call,
                             const std::function<void(int status, const Reports&)>& check);

// Whether the x87 unit is usable: false after MMX code that has not cleared its state, which it
// then clears.
bool mmxStateIsClear();

}  // namespace zem::test
