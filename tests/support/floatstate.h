// Scope guards for the caller's floating-point state: the rounding mode and the x87 precision.
#pragma once

#include <fpu_control.h>

#include <cfenv>

namespace zem::test {

// Sets the rounding mode of the x87 and of SSE for its scope.
class RoundingMode {
 public:
  explicit RoundingMode(int mode) { std::fesetround(mode); }
  RoundingMode(const RoundingMode&) = delete;
  RoundingMode& operator=(const RoundingMode&) = delete;
  ~RoundingMode() { std::fesetround(saved_); }

 private:
  int saved_ = std::fegetround();
};

// Sets the x87 precision field, _FPU_SINGLE, _FPU_DOUBLE or _FPU_EXTENDED, for its scope. SSE
// arithmetic does not heed it.
class X87Precision {
 public:
  explicit X87Precision(fpu_control_t precision) {
    _FPU_GETCW(saved_);
    const fpu_control_t word = (saved_ & ~_FPU_EXTENDED) | precision;
    _FPU_SETCW(word);
  }
  X87Precision(const X87Precision&) = delete;
  X87Precision& operator=(const X87Precision&) = delete;
  ~X87Precision() { _FPU_SETCW(saved_); }

 private:
  fpu_control_t saved_;
};

}  // namespace zem::test
