// The running column sums of a box that moves down one channel of an image.
#pragma once

#include "views.h"

namespace zem {

// Where the box meets the image's edges. Step s takes the sums from blurred row s to row s + 1.
struct BoxPhases {
  int firstRows;        // summed before the first step
  int padLeft;          // the sums before this one lie left of the image
  int addOnlyRows;      // no row leaves in the steps before this one
  int sumEnd;           // the sums from this one on lie right of the image
  int subtractFromRow;  // no row enters from this step on
  int sumLength;
  int untiled;   // whether the leaving row moves on once no row enters,
  int rowLimit;  // which it does up to the last of this many rows
};

// Sums of Sum over samples of T, in plain code.
template <Sample T, class Sum>
struct PlainColumns {
  // sums += entering - leaving, of which either may be null.
  static void update(Sum* sums, const T* entering, const T* leaving, ptrdiff_t stride,
                     ptrdiff_t count) {
    using Exact = std::conditional_t<std::is_integral_v<Sum>, Sum, double>;
    const auto sweep = [&](auto next) {
      if (stride == 1) {
        for (ptrdiff_t k = 0; k < count; ++k) sums[k] = static_cast<Sum>(next(sums[k], k));
      } else {
        for (ptrdiff_t k = 0; k < count; ++k) sums[k] = static_cast<Sum>(next(sums[k], k * stride));
      }
    };
    if (!leaving) return sweep([&](Exact sum, ptrdiff_t i) { return sum + entering[i]; });
    if (!entering) return sweep([&](Exact sum, ptrdiff_t i) { return sum - leaving[i]; });
    sweep([&](Exact sum, ptrdiff_t i) { return sum + entering[i] - leaving[i]; });
  }
};

// update(sums, entering, leaving, count) adds one row and subtracts another; -1 stands for none.
template <class Sum, class Update>
class ColumnSums {
 public:
  // `lead` is 1 if the first sums are those of row -1, as cubic sampling needs, and otherwise 0.
  ColumnSums(Sum* sums, const BoxPhases& phases, int lead, Update update)
      : sums_{sums}, phases_{phases}, lead_{lead}, update_{update} {
    std::fill_n(sums, std::max(phases.sumEnd, phases.sumLength), Sum{0});
    while (entering_ < phases.firstRows) change(entering_++, kNoRow);
  }

  // The sums after this many steps, which is never fewer than before.
  const Sum* after(int steps) {
    for (; steps_ < steps; ++steps_) {
      const int step = steps_ - lead_;
      if (step < phases_.addOnlyRows) {
        change(entering_++, kNoRow);
      } else if (step < phases_.subtractFromRow) {
        change(entering_++, leaving_++);
      } else {
        change(kNoRow, leaving_);
        if (phases_.untiled && step < phases_.rowLimit - 1) ++leaving_;
      }
    }
    return sums_;
  }

 private:
  static constexpr int kNoRow = -1;

  void change(int entering, int leaving) {
    update_(sums_ + phases_.padLeft, entering, leaving, phases_.sumEnd - phases_.padLeft);
  }

  Sum* sums_;
  BoxPhases phases_;
  int lead_;
  Update update_;
  int steps_ = 0;
  int entering_ = 0;
  int leaving_ = 0;
};

// The `update` of ColumnSums for one channel of samples, by Columns::update.
template <Sample T, class Columns>
auto updateFrom(View src) {
  return [src](auto* sums, int entering, int leaving, int count) {
    const auto row = [&](int y) { return y < 0 ? nullptr : src.row<const T>(y); };
    Columns::update(sums, row(entering), row(leaving), src.stride<T>(), count);
  };
}

// windows[k] = sums[k] + ... + sums[k + boxWidth - 1], for at least one k.
template <class Window, class Sum>
void slideWindow(Window* windows, const Sum* sums, int boxWidth, int count) {
  Window window = 0;
  for (int k = 0; k < boxWidth; ++k) window += sums[k];
  windows[0] = window;
  for (int k = 1; k < count; ++k) {
    window += Window{sums[k + boxWidth - 1]} - sums[k - 1];
    windows[k] = window;
  }
}

}  // namespace zem
