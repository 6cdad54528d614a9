// The floating-point state that a caller hands to the library with each call: the x87 control word
// (precision and rounding) and the SSE control and status register (rounding and flags).
#pragma once

#include <fpu_control.h>

#include <cfenv>
#include <cstdint>

namespace zem::test {

struct FloatingState {
  unsigned control;  // x87
  std::uint32_t mxcsr;

  friend bool operator==(const FloatingState&, const FloatingState&) = default;
};

// What a program starts with: 64-bit precision, rounding to nearest, every exception masked.
inline constexpr FloatingState kDefaultFloatingState{_FPU_DEFAULT, 0x1F80};

// The exception flags of the SSE register, which an operation may raise or clear.
inline constexpr std::uint32_t kMxcsrFlags = 0x3F;

// The bits of the SSE register that make tiny results and operands 0.
inline constexpr std::uint32_t kFlushToZero = 0x8000, kDenormalsAreZero = 0x0040;

inline FloatingState currentFloatingState() {
  fpu_control_t control = 0;  // of which the x87 writes the low 16 bits
  _FPU_GETCW(control);
  std::uint32_t mxcsr = 0;
  asm volatile("stmxcsr %0" : "=m"(mxcsr));
  return {control, mxcsr};
}

inline void setFloatingState(FloatingState state) {
  const fpu_control_t control = state.control;
  _FPU_SETCW(control);
  asm volatile("ldmxcsr %0" : : "m"(state.mxcsr));
}

// Holds `state` for a scope and then gives back the one before, whatever happens in between.
class HeldFloatingState {
 public:
  // A state already in force is not loaded again: a load of either register waits for the
  // arithmetic before it, and what that costs follows where the code lies.
  explicit HeldFloatingState(FloatingState state) : saved_{currentFloatingState()} {
    if (state != saved_) setFloatingState(state);
  }
  ~HeldFloatingState() {
    if (currentFloatingState() != saved_) setFloatingState(saved_);
  }
  HeldFloatingState(const HeldFloatingState&) = delete;
  HeldFloatingState& operator=(const HeldFloatingState&) = delete;

 private:
  FloatingState saved_;
};

// Test code that works out numbers for a scene does so in the default state, so that a scene is the
// same whatever state its calls are made under.
class DrawingState : HeldFloatingState {
 public:
  DrawingState() : HeldFloatingState{kDefaultFloatingState} {}
};

// The whole x87 control word now.
inline fpu_control_t x87ControlWord() {
  fpu_control_t word;
  _FPU_GETCW(word);
  return word;
}

// Sets the x87 precision field, _FPU_SINGLE, _FPU_DOUBLE or _FPU_EXTENDED, for its scope. SSE
// arithmetic does not heed it.
class X87Precision : HeldFloatingState {
 public:
  explicit X87Precision(fpu_control_t field)
      : HeldFloatingState{{static_cast<unsigned>((x87ControlWord() & ~_FPU_EXTENDED) | field),
                           currentFloatingState().mxcsr}} {}
};

// The four rounding modes, with their names for a trace.
struct NamedRoundingMode {
  int mode;
  const char* name;
};
inline constexpr NamedRoundingMode kRoundingModes[] = {{FE_TONEAREST, "FE_TONEAREST"},
                                                       {FE_DOWNWARD, "FE_DOWNWARD"},
                                                       {FE_UPWARD, "FE_UPWARD"},
                                                       {FE_TOWARDZERO, "FE_TOWARDZERO"}};

// Sets the rounding mode of the x87 and of SSE for its scope.
class RoundingMode : HeldFloatingState {
 public:
  explicit RoundingMode(int mode) : HeldFloatingState{currentFloatingState()} {
    std::fesetround(mode);
  }
};

// Sets the rounding mode of the x87 to one of the C runtime's codes and that of SSE to another, for
// its scope. Those codes are the x87's rounding field, which SSE holds three bits higher.
class RoundingModesApart : HeldFloatingState {
 public:
  RoundingModesApart(int x87Mode, int sseMode) : HeldFloatingState{apart(x87Mode, sseMode)} {}

 private:
  static FloatingState apart(int x87Mode, int sseMode) {
    static_assert(FE_DOWNWARD == _FPU_RC_DOWN && FE_UPWARD == _FPU_RC_UP &&
                  FE_TOWARDZERO == _FPU_RC_ZERO);
    constexpr unsigned kX87Modes = _FPU_RC_ZERO, kSseModes = kX87Modes << 3;
    const FloatingState state = currentFloatingState();
    return {(state.control & ~kX87Modes) | static_cast<unsigned>(x87Mode),
            (state.mxcsr & ~kSseModes) | static_cast<unsigned>(sseMode) << 3};
  }
};

}  // namespace zem::test
