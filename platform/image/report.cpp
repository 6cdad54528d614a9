// The process-wide error status and the texts of the last report.
#include <array>
#include <atomic>

#include "zem/core.h"

namespace {

// A copy, because a caller may report with a text of its own that does not last. The last
// character is never written, so the text stays terminated even if threads report at once.
class Text {
 public:
  void assign(const char* text) {
    size_t length = 0;
    for (; text && text[length] != '\0' && length + 1 < chars_.size(); ++length) {
      chars_[length] = text[length];
    }
    chars_[length] = '\0';
  }
  const char* get() const { return chars_.data(); }

 private:
  std::array<char, 256> chars_{};
};

constinit std::atomic<int> currentStatus{ZEM_OK};
constinit Text lastFunction;
constinit Text lastMessage;

void record(int status, const char* function, const char* message) {
  currentStatus.store(status, std::memory_order_relaxed);
  lastFunction.assign(function);
  lastMessage.assign(message);
}

}  // namespace

int zemError(int status, const char* funcName, const char* message, const char* /*fileName*/,
             int /*line*/) {
  record(status, funcName, message);
  return status;
}

int zemGetErrStatus() { return currentStatus.load(std::memory_order_relaxed); }

void zemSetErrStatus(int status) { record(status, nullptr, nullptr); }

int zemGetLastError(const char** funcName, const char** message) {
  if (funcName) *funcName = lastFunction.get();
  if (message) *message = lastMessage.get();
  return zemGetErrStatus();
}
