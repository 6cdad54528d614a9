// Scope guards for the x87 control word.
#pragma once

#include <fpu_control.h>

#include <cstdint>
#include <utility>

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

namespace x87 {

// No word: the thread is not inside a public call that changed the precision.
inline constexpr fpu_control_t kNoWord = ~fpu_control_t{0};

// The control word of the caller of the outermost public call in progress on this thread, while
// that call computes with another precision.
inline thread_local constinit fpu_control_t callersWord = kNoWord;

// The word has 16 bits.
inline fpu_control_t currentWord() {
  std::uint16_t word;
  asm volatile("fnstcw %0" : "=m"(word) : : "memory");
  return word;
}

// The memory clobber keeps every store of a result on its side of the change.
inline void setWord(fpu_control_t word) {
  const auto bits = static_cast<std::uint16_t>(word);
  asm volatile("fldcw %0" : : "m"(bits) : "memory");
}

}  // namespace x87

// A public call's own arithmetic: whatever precision the caller has set, the x87 computes with all
// 64 bits until the end of the scope, and the caller's word then comes back. A call made inside
// another one, which already computes so, changes nothing. On x86-64 this serves `long double`,
// the one type there that the x87 computes.
class FullPrecision : NonCopyable {
 public:
  FullPrecision() : caller_{x87::currentWord()} {
    if ((caller_ & _FPU_EXTENDED) == _FPU_EXTENDED) return;
    outer_ = std::exchange(x87::callersWord, caller_);
    x87::setWord(caller_ | _FPU_EXTENDED);
  }
  ~FullPrecision() {
    if ((caller_ & _FPU_EXTENDED) == _FPU_EXTENDED) return;
    x87::setWord(caller_);
    x87::callersWord = outer_;
  }

 private:
  fpu_control_t caller_;
  fpu_control_t outer_ = x87::kNoWord;
};

// Makes the x87 round each result to a float's 24 bits, in the rounding mode in force, until the
// end of the scope, where the word that was in force comes back. Where no result can leave a
// float's range of exponents, each result is then the float one, without a store to round it. Not
// engaged, it changes nothing.
class SinglePrecision : NonCopyable {
 public:
  explicit SinglePrecision(bool engaged = true) : engaged_{engaged} {
    if (!engaged_) return;
    saved_ = x87::currentWord();
    x87::setWord(saved_ & ~fpu_control_t{_FPU_EXTENDED});
  }
  ~SinglePrecision() {
    if (engaged_) x87::setWord(saved_);
  }

 private:
  bool engaged_;
  fpu_control_t saved_ = 0;
};

// Makes the x87 round toward zero until the end of the scope, where the word that was in force
// comes back: conversions in the mode in force (wholeInForce) then truncate, one load of the word
// for a whole run of them, where a truncating conversion loads it twice. Arithmetic inside rounds
// toward zero too.
class TowardZero : NonCopyable {
 public:
  TowardZero() : saved_{x87::currentWord()} { x87::setWord(saved_ | _FPU_RC_ZERO); }
  ~TowardZero() { x87::setWord(saved_); }

 private:
  fpu_control_t saved_;
};

// A function of the caller's, such as a tile callback, runs under the caller's own control word,
// and so does any public call that it makes; the library's precision then comes back.
class CallersPrecision : NonCopyable {
 public:
  CallersPrecision() : caller_{std::exchange(x87::callersWord, x87::kNoWord)} {
    if (caller_ != x87::kNoWord) x87::setWord(caller_);
  }
  ~CallersPrecision() {
    if (caller_ == x87::kNoWord) return;
    x87::setWord(caller_ | _FPU_EXTENDED);
    x87::callersWord = caller_;
  }

 private:
  fpu_control_t caller_;
};

// Calls a function of the caller's, such as a tile callback, under the caller's control word.
template <class Function, class... Arguments>
decltype(auto) callCallers(Function function, Arguments... arguments) {
  const CallersPrecision precision;
  return function(arguments...);
}

}  // namespace zem
