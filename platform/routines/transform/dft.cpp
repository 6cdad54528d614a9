// The single-precision transforms of any length.
#include "fourier.h"
#include "packedrow.h"

using namespace zem;

namespace {

// The transform of input(0) ... input(n - 1), in the scratch memory. The inverse is the conjugate
// of the forward transform of the conjugates.
template <class Input>
const Complex<float>* transform(Input input, ptrdiff_t n, int direction, const float* table,
                                float* scratch) {
  // The scratch memory holds n input values, n results, and then the working space of MixedRadix.
  auto* const in = reinterpret_cast<Complex<float>*>(scratch);
  Complex<float>* const out = in + n;
  // The direction multiplies the imaginary parts, so it must be exactly 1 or -1.
  const auto sign = static_cast<float>(direction);
  // The whole input is copied before any caller writes its output, so in and out may overlap.
  for (ptrdiff_t k = 0; k < n; ++k) in[k] = {input(k).re, sign * input(k).im};
  MixedRadix<float>{static_cast<int>(n), table, out + n}(in, out);
  for (ptrdiff_t k = 0; k < n; ++k) out[k].im *= sign;
  return out;
}

}  // namespace

void ownDft_cCore(const float* in, float* out, int n, int direction, const float* table,
                  float* scratch) {
  const auto input = [in](ptrdiff_t k) { return Complex<float>{in[2 * k], in[2 * k + 1]}; };
  std::memcpy(out, transform(input, n, direction, table, scratch), n * sizeof(Complex<float>));
}

void ownDft_cCore_Real(const float* in, float* out, int n, int direction, const float* table,
                       float* scratch) {
  const auto input = [in](ptrdiff_t k) { return Complex<float>{in[k], 0}; };
  const Complex<float>* terms = transform(input, n, direction, table, scratch);
  // The terms of real input come in conjugate pairs, so those up to n / 2 tell everything: 0 to 2
  // for n = 5, and 0 to 3 for n = 6.
  for (int k = 0; k <= n / 2; ++k) storePackedTerm(out, n, k, terms[k]);
}

void ownDft_cCore_Ccs(const float* in, float* out, int n, int direction, const float* table,
                      float* scratch) {
  const auto input = [=](ptrdiff_t k) { return packedTerm(in, n, k); };
  const Complex<float>* values = transform(input, n, direction, table, scratch);
  // The packed terms stand for a spectrum with that symmetry, whose transform is real, so the
  // imaginary parts are dropped.
  for (int k = 0; k < n; ++k) out[k] = values[k].re;
}
