// The two-dimensional Fourier transform, in either arithmetic. All buffers and tables are obtained
// before the first sample is read, and a channel is read whole before it is written.
#include "fftlines.h"

namespace zem {
namespace {

// Rows move to and from the spectrum in groups, so that each column gets a few whole cache lines
// at a time, and so that a page of a column is reached once for each group rather than for each
// line. The rows of a group lie a little more than a row apart: a power of two would put a column
// of the group into a single set of the cache.
constexpr int kGroupRows = 64;
constexpr int kGroupPadding = 16;

// Below this many samples the spectrum stays in the cache, and moves to and from the image by
// columns.
constexpr int kSmallSpectrum = 32 * 32;

template <class A>
bool transformLine(OwnFftWork& w, Flow flow) {
  const bool isRow = w.height == 1;
  const int length = isRow ? w.width : w.height;
  auto* const line = A::buffer(length, &w);
  LineTransform<A> transform;
  if (!line || !transform.prepare(length, w.widthOrder + w.heightOrder, flow, false, w))
    return false;
  for (w.channel = 0; w.channel < w.nChannels; ++w.channel) {
    isRow ? A::loadRow(0, line, w) : A::loadColumn(line, w);
    transform.real(line);
    A::finish(line, length, w);
    (w.*(isRow ? A::saveRow : A::saveColumn))(line, 0, &w);
  }
  return true;
}

template <class A>
class RegionTransform {
 public:
  using Value = typename A::Value;

  explicit RegionTransform(OwnFftWork& work) : w_{work}, size_{work.width, work.height} {}

  bool run(Flow flow) {
    count_ = checkedProduct({size_.width, size_.height});
    const bool ready = (spectrum_ = A::buffer(count_, &w_)) &&
                       (group_ = A::buffer(checkedProduct({groupRows(), groupStep()}), &w_)) &&
                       rows_.prepare(size_.width, w_.widthOrder, flow, false, w_) &&
                       columns_.prepare(size_.height, w_.heightOrder, flow, true, w_);
    if (!ready) return false;
    for (w_.channel = 0; w_.channel < w_.nChannels; ++w_.channel)
      flow == Flow::kFromReal ? fromReal() : toReal();
    return true;
  }

 private:
  void fromReal() {
    fillSpectrum([this](Value* row) { rows_.real(row); });
    transformColumns();
    A::finish(spectrum_, count_, w_);
    if (count_ < kSmallSpectrum) return (w_.*A::saveSpectrum)(spectrum_, &w_);
    drainSpectrum([](Value*) {});
  }

  // Floats are scaled between the passes, and fixed-point values keep their bits to the end.
  void toReal() {
    constexpr bool kFloats = std::is_floating_point_v<Value>;
    if (kFloats && count_ < kSmallSpectrum) {
      w_.loadCcs(reinterpret_cast<float*>(spectrum_), &w_);
    } else {
      fillSpectrum([](Value*) {});
    }
    transformColumns();
    if (kFloats) A::finish(spectrum_, count_, w_);
    drainSpectrum([this](Value* row) {
      rows_.real(row);
      if (!kFloats) A::finish(row, size_.width, w_);
    });
  }

  void transformColumns() const {
    forEachSpectrumColumn(size_, [this](int, ptrdiff_t position, int parts) {
      parts == 1 ? columns_.real(spectrum_ + position) : columns_.complex(spectrum_ + position);
    });
  }

  int groupRows() const { return std::min(size_.height, kGroupRows); }
  ptrdiff_t groupStep() const { return ptrdiff_t{size_.width} + kGroupPadding; }
  Value* groupRow(ptrdiff_t row) const { return group_ + row * groupStep(); }

  template <bool kToSpectrum>
  void moveGroup(ptrdiff_t top, int rows) const {
    forEachSpectrumColumn(size_, [&, group = group_, spectrum = spectrum_, step = groupStep()](
                                     int x, ptrdiff_t position, auto parts) {
      for (ptrdiff_t row = 0; row < rows; ++row) {
        Value* const inGroup = group + row * step + x;
        Value* const inSpectrum = spectrum + position + (top + row) * parts;
        std::memcpy(kToSpectrum ? inSpectrum : inGroup, kToSpectrum ? inGroup : inSpectrum,
                    parts * sizeof(Value));
      }
    });
  }

  template <class Process>
  void fillSpectrum(Process process) const {
    for (int top = 0, rows; top < size_.height; top += rows) {
      rows = std::min(size_.height - top, groupRows());
      for (int row = 0; row < rows; ++row) {
        A::loadRow(top + row, groupRow(row), w_);
        process(groupRow(row));
      }
      moveGroup<true>(top, rows);
    }
  }

  template <class Process>
  void drainSpectrum(Process process) const {
    for (int top = 0, rows; top < size_.height; top += rows) {
      rows = std::min(size_.height - top, groupRows());
      moveGroup<false>(top, rows);
      for (int row = 0; row < rows; ++row) {
        process(groupRow(row));
        (w_.*A::saveRow)(groupRow(row), top + row, &w_);
      }
    }
  }

  OwnFftWork& w_;
  Size size_;
  int count_ = 0;
  Value* spectrum_ = nullptr;  // by columns
  Value* group_ = nullptr;
  LineTransform<A> rows_;
  LineTransform<A> columns_;
};

// What the caches hold may be what is missing, so a failure empties them and tries once more.
template <class A>
int transform(OwnFftWork& work, Flow flow) {
  const int statusBefore = zemGetErrStatus();
  for (int attempt = 0; attempt < 2; ++attempt) {
    const bool isLine = work.width == 1 || work.height == 1;
    if (isLine ? transformLine<A>(work, flow) : RegionTransform<A>{work}.run(flow)) {
      if (zemGetErrStatus() != statusBefore) zemSetErrStatus(statusBefore);
      return 1;
    }
    ownFftFreeWork();
  }
  return -1;
}

}  // namespace
}  // namespace zem

using namespace zem;

int ownRealFft2D_Float_core(OwnFftWork* work) {
  return transform<FloatArithmetic>(*work, Flow::kFromReal);
}
int ownCcsFft2D_Float_core(OwnFftWork* work) {
  return transform<FloatArithmetic>(*work, Flow::kToReal);
}
int ownRealFft2D_Int_core(OwnFftWork* work) {
  return transform<FixedArithmetic>(*work, Flow::kFromReal);
}
int ownCcsFft2D_Int_core(OwnFftWork* work) {
  return transform<FixedArithmetic>(*work, Flow::kToReal);
}
