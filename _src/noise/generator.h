// The noise generator. Callers rely on its sequence, so it must not change by a bit.
#pragma once

#include <cmath>

#include "samples.h"

namespace zem {

// A congruential generator added to a subtract-with-borrow generator of three lags.
class NoiseState {
 public:
  explicit NoiseState(uint32_t seed) : lag1_{seed}, lag2_{step(lag1_)}, lag3_{step(lag2_)} {}

  uint32_t draw() {
    lcg_ = step(lcg_);
    uint32_t difference = lag2_ - lag3_ - borrow_;
    borrow_ = difference >> 31;
    difference -= kBorrowCorrection * borrow_;
    lag3_ = std::exchange(lag2_, std::exchange(lag1_, difference));
    return difference + lcg_;
  }

  // A normal deviate by the polar method, which makes them in pairs.
  double drawGaussian(double stDev) {
    const double component = needPair_ ? drawPair() : spare_;
    needPair_ = !needPair_;
    return roundedTo<double>(roundedTo<double>(stDev * factor_) * component);
  }

 private:
  static constexpr uint32_t kBorrowCorrection = 18;

  // Slightly below 2^-31, so that components lie strictly between -1 and 1.
  static constexpr double kPairScale = 4.656612873077e-10;

  static uint32_t step(uint32_t word) { return 69069 * word + 1013904243; }

  double drawComponent() { return roundedTo<double>(static_cast<int32_t>(draw()) * kPairScale); }

  // Draws a point inside the unit circle; keeps its first component and returns the second.
  double drawPair() {
    double second, square;
    do {
      spare_ = drawComponent();
      second = drawComponent();
      square = roundedTo<double>(spare_ * spare_ + second * second);
    } while (square >= 1 || square == 0);
    factor_ = roundedTo<double>(std::sqrt(-2 * std::log(square) / square));
    return second;
  }

  uint32_t lcg_ = 0x436cbae9;
  uint32_t lag1_;
  uint32_t lag2_;
  uint32_t lag3_;
  uint32_t borrow_ = 1;
  bool needPair_ = true;
  double factor_ = 0;
  double spare_ = 0;
};

}  // namespace zem
