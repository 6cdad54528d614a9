// The x87 precision field, for tests that run the library as a caller with another setting would.
#pragma once

#include <fpu_control.h>

namespace zem::test {

// Sets the precision field (_FPU_EXTENDED, _FPU_DOUBLE or _FPU_SINGLE) for the scope, and gives
// the whole control word back after it.
class X87Precision {
 public:
  explicit X87Precision(fpu_control_t field) {
    _FPU_GETCW(saved_);
    const fpu_control_t word = (saved_ & ~fpu_control_t{_FPU_EXTENDED}) | field;
    _FPU_SETCW(word);
  }
  ~X87Precision() { _FPU_SETCW(saved_); }
  X87Precision(const X87Precision&) = delete;
  X87Precision& operator=(const X87Precision&) = delete;

 private:
  fpu_control_t saved_;
};

// The whole control word now.
inline fpu_control_t x87ControlWord() {
  fpu_control_t word;
  _FPU_GETCW(word);
  return word;
}

}  // namespace zem::test
