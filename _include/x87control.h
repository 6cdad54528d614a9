// A scope guard for the x87 control word.
#pragma once

#include <fpu_control.h>

#include "guards.h"

namespace zem {

// Gives the caller its control word back at the end of the scope.
class SavedControlWord : NonCopyable {
 public:
  SavedControlWord() { _FPU_GETCW(saved_); }
  ~SavedControlWord() { _FPU_SETCW(saved_); }

  // Makes the x87 compute with all 64 bits until then.
  void useExtendedPrecision() const {
    const fpu_control_t word = saved_ | _FPU_EXTENDED;
    _FPU_SETCW(word);
  }

 private:
  fpu_control_t saved_;
};

}  // namespace zem
