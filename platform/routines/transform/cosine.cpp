// The cosine transform, through a Fourier transform of the same length.
//
// With v the even samples followed by the odd ones backwards, V its transform and w = e^(-i pi /
// 2N), term k is a(k) (w^k V[k] + w^-k V[N - k]). All its coefficients are real, so the real and
// the imaginary parts of four complex lanes carry eight separate lines. The inverse is the
// transpose.
#include "cosine.h"

#include "cosinelines.h"
#include "fourier.h"
#include "mixedradix.h"
#include "vectorfloat.h"

namespace zem {
namespace {

using simd::Floats;
using Lines = Complex<Floats>;
constexpr int kLines = 2 * Floats::kLanes;

// Up to kLines neighbouring rows, or columns, of a matrix.
struct Bundle {
  // Both steps count floats. Rows of a matrix have a lineStep of its width and a sampleStep of 1,
  // and columns the reverse.
  ptrdiff_t lineStep;
  ptrdiff_t sampleStep;
  int lines;
};

// Moves sample i of each line between the matrix and at(i), in either direction.
template <bool kLoad, class At>
void moveBundle(float* matrix, Bundle bundle, int length, At at) {
  // The direction is fixed at compile time, so loading never writes to the matrix. The forward and
  // inverse transforms rely on that when they cast away const.
  const auto move = [](float* samples, Floats& lanes) {
    if constexpr (kLoad) {
      lanes = Floats::load(samples);
    } else {
      lanes.store(samples);
    }
  };
  int i = 0;
  // Neighbouring columns: sample i of all eight lines is contiguous, so two vectors take it
  // without a transposition.
  if (bundle.lines == kLines && bundle.lineStep == 1) {
    for (; i < length; ++i) {
      move(matrix + i * bundle.sampleStep, at(i).re);
      move(matrix + i * bundle.sampleStep + Floats::kLanes, at(i).im);
    }
  } else if (bundle.lines == kLines) {
    for (; i + Floats::kLanes <= length; i += Floats::kLanes) {
      for (Floats Lines::*part : {&Lines::re, &Lines::im}) {
        float* const corner =
            matrix + i + (part == &Lines::re ? 0 : Floats::kLanes * bundle.lineStep);
        std::array<Floats, Floats::kLanes> square;
        for (int j = 0; j < Floats::kLanes; ++j)
          square[j] = kLoad ? Floats::load(corner + j * bundle.lineStep) : at(i + j).*part;
        transpose(square[0], square[1], square[2], square[3]);
        for (int j = 0; j < Floats::kLanes; ++j) {
          kLoad ? void(at(i + j).*part = square[j]) : square[j].store(corner + j * bundle.lineStep);
        }
      }
    }
  }
  // Takes whatever is left, as i is not reset: samples 8 and 9 of a full bundle of rows of length
  // 10, or every sample of a bundle with fewer than eight lines.
  for (; i < length; ++i) {
    // A short bundle leaves some lanes without a line, and zeroes keep old work memory out of the
    // arithmetic.
    if (kLoad) at(i) = {Floats::zero(), Floats::zero()};
    for (int line = 0; line < bundle.lines; ++line) {
      float& sample = matrix[line * bundle.lineStep + i * bundle.sampleStep];
      float& lane = reinterpret_cast<float*>(&at(i))[line];
      (kLoad ? lane : sample) = kLoad ? sample : lane;
    }
  }
}

// Runs one bundle at a time through the caller's work memory. Each Lines value takes 8 floats, so
// in_, out_ and the scratch memory of fourier_ share the 24 floats a sample has there. The table
// holds 2 * length floats of roots, then as many of weights.
class LineTransform {
 public:
  LineTransform(int length, const float* table, float* work)
      : length_{length},
        weights_{table + ptrdiff_t{2} * length},
        in_{reinterpret_cast<Lines*>(work)},
        out_{in_ + length},
        fourier_{length, table, out_ + length} {}

  // All of src is read into in_ before dst is written, so both may be the same matrix.
  void forward(const float* src, float* dst, Bundle bundle) const {
    moveBundle<true>(const_cast<float*>(src), bundle, length_,
                     [&](int i) -> Lines& { return in_[reordered(i)]; });
    fourier_(in_, out_);
    for (int k = 0; k < length_; ++k) {
      // V repeats after length_ terms, so term 0 is its own mirror and out_[length_] is never
      // read.
      const Lines& mirror = out_[k == 0 ? 0 : length_ - k];
      const Lines sum = out_[k] + mirror, rest = out_[k] - mirror, w = weight(k);
      // The sum of w V[k] and conj(w) V[N - k], multiplied out so that it needs four real products
      // in place of eight.
      in_[k] = {w.re * sum.re - w.im * rest.im, w.re * sum.im + w.im * rest.re};
    }
    moveBundle<false>(dst, bundle, length_, [&](int i) -> Lines& { return in_[i]; });
  }

  void inverse(const float* src, float* dst, Bundle bundle) const {
    moveBundle<true>(const_cast<float*>(src), bundle, length_,
                     [&](int i) -> Lines& { return out_[i]; });
    for (int k = 0; k < length_; ++k) {
      const int mirror = k == 0 ? 0 : length_ - k;
      // The transpose of the forward step: each input feeds its own place and its mirror's, so the
      // mirror brings its own conjugated weight. The Fourier matrix is symmetric, so the same
      // fourier_ follows unchanged.
      in_[k] = out_[k] * weight(k) + out_[mirror] * Lines{weight(mirror).re, -weight(mirror).im};
    }
    fourier_(in_, out_);
    moveBundle<false>(dst, bundle, length_, [&](int i) -> Lines& { return out_[reordered(i)]; });
  }

 private:
  // For length 8, samples 0 to 7 go to places 0, 7, 1, 6, 2, 5, 3, 4.
  int reordered(int i) const { return i % 2 == 0 ? i / 2 : length_ - 1 - i / 2; }
  Lines weight(ptrdiff_t k) const {
    return {Floats::splat(weights_[2 * k]), Floats::splat(weights_[2 * k + 1])};
  }

  // The order of the fields matters, as out_ is initialized from in_ and fourier_ from out_.
  int length_;
  const float* weights_;
  Lines* in_;
  Lines* out_;
  MixedRadix<Floats> fourier_;
};

void transformLines(const float* src, float* dst, const LineTransform& transform, Bundle all,
                    bool forward) {
  for (int line = 0; line < all.lines; line += kLines) {
    // The last bundle may be short: 20 lines go as 8, 8 and 4.
    const Bundle bundle{all.lineStep, all.sampleStep, std::min(all.lines - line, kLines)};
    const ptrdiff_t start = line * all.lineStep;
    forward ? transform.forward(src + start, dst + start, bundle)
            : transform.inverse(src + start, dst + start, bundle);
  }
}

// The tables last used, the latest first.
class TableCache {
 public:
  const float* get(int length) {
    // The search stops before the last entry, so a miss yields that one, the least recently used,
    // and the rotation brings it to the front for reuse.
    const auto entry = std::find_if(entries_.begin(), entries_.end() - 1,
                                    [=](const Entry& e) { return e.length == length; });
    std::rotate(entries_.begin(), entry, entry + 1);
    Entry& latest = entries_.front();
    // The old table is freed only if the entry changes its length. A last entry that happens to
    // match therefore keeps its table.
    if (std::exchange(latest.length, length) != length)
      zemFree(std::exchange(latest.table, nullptr));
    return cachedTable(latest.table, int64_t{kCosineTableFloats} * length, fillCosineTable, length);
  }

  void clear() {
    // Each entry is emptied as its table is freed, so the cache can be used again, but pointers
    // from earlier calls to get are dead.
    for (Entry& entry : entries_) zemFree(std::exchange(entry, {}).table);
  }

 private:
  struct Entry {
    int length;
    float* table;
  };
  std::array<Entry, 16> entries_{};
};

constinit TableCache powerOfTwoTables;
constinit TableCache otherTables;

const float* tableFor(int length) {
  return (std::has_single_bit(static_cast<unsigned>(length)) ? powerOfTwoTables : otherTables)
      .get(length);
}

int allocateAndTransform(const float* src, float* dst, Size size, bool forward) {
  const Buffer<float> work{kCosineWorkFloats, std::max(size.width, size.height)};
  // Fetching the second table cannot free the first, which is then the latest entry and far from
  // the one that a miss replaces. The work memory suits the longer side because rows and columns
  // use it in turn.
  const CosinePlan plan{size, tableFor(size.width), tableFor(size.height), work.data()};
  if (!work || !plan.rowTable || !plan.columnTable) return ZEM_ERR_NO_MEMORY;
  transformCosine(src, dst, plan, forward);
  return ZEM_OK;
}

}  // namespace

// The Fourier roots, and then the weights a(k) w^k.
void fillCosineTable(float* table, int length) {
  ownDftCalcTwdTbl_cCore(table, length);
  float* weights = table + ptrdiff_t{2} * length;
  for (int k = 0; k < length; ++k) {
    // Each term adds two products, hence the final half. For length 4 the scale is 0.25 at k = 0
    // and about 0.354 elsewhere.
    const double scale = std::sqrt((k == 0 ? 1.0 : 2.0) / length) / 2;
    const Complex<double> root = rootOfUnity(k, int64_t{4} * length);
    *weights++ = static_cast<float>(scale * root.re);
    *weights++ = static_cast<float>(scale * root.im);
  }
}

void transformCosine(const float* src, float* dst, const CosinePlan& plan, bool forward) {
  const auto [width, height] = plan.size;
  transformLines(src, dst, {width, plan.rowTable, plan.work}, {width, 1, height}, forward);
  // The columns are transformed in place in dst, after the rows have filled it. The matrix has no
  // gaps between rows, so the step down a column is width. The inverse can keep this order because
  // the two passes are independent.
  transformLines(dst, dst, {height, plan.columnTable, plan.work}, {1, width, width}, forward);
}

}  // namespace zem

using namespace zem;

int own_dct_2d_frw(const float* src, float* dst, int height, int width) {
  return allocateAndTransform(src, dst, {width, height}, true);
}

int own_dct_2d_inv(const float* src, float* dst, int height, int width) {
  return allocateAndTransform(src, dst, {width, height}, false);
}

// Despite the name, this frees the tables of power-of-two lengths; the next function frees all
// others.
void own_factors_table_destroy() { powerOfTwoTables.clear(); }

void own_prime_factors_table_destroy() { otherTables.clear(); }
