// The table's calls that take windows, kernels or templates, and its transforms.
#pragma once

#include <climits>
#include <memory>

#include "scene.h"

namespace zem::test {

// The windows that have kernels of their own, and one that has none. Columns by rows.
constexpr Size kWindowShapes[] = {{3, 1}, {5, 1}, {1, 3}, {3, 3}, {1, 5}, {5, 5}, {7, 5}};
// Timed only where a scene takes large kinds: the rank filters' cost grows with their windows.
constexpr Size kLargeRankWindows[] = {{9, 9}, {15, 15}};
// A blur's cost does not grow with its window: it takes larger ones as ordinary kinds, and the
// largest as large kinds.
constexpr Size kBlurWindows[] = {{3, 1}, {5, 1}, {1, 3}, {3, 3},  {1, 5},
                                 {5, 5}, {7, 5}, {9, 9}, {15, 15}};
constexpr Size kLargeBlurWindows[] = {{31, 31}, {127, 1}, {1, 127}, {127, 127}};

inline std::string shapeName(Size size) {
  return std::to_string(size.width) + "x" + std::to_string(size.height);
}

template <auto filter, bool blurs = false>
void windowed(Scene& s) {
  // The size is drawn even when a kind replaces it below, so the scene uses these two draws in
  // either case.
  int columns = s.pick(1, 7);
  int rows = s.pick(1, 5);
  using Windows = std::span<const Size>;
  const Windows ordinary = blurs ? Windows{kBlurWindows} : Windows{kWindowShapes};
  const Windows large = blurs ? Windows{kLargeBlurWindows} : Windows{kLargeRankWindows};
  // Kinds number the ordinary windows first and the large ones after them: for a blur, kinds 0 to
  // 8 are ordinary and kind 9 is 31x31. The count passed to kindOf keeps the second index within
  // its list.
  const auto window = [&](int kind) {
    return size_t(kind) < ordinary.size() ? ordinary[kind] : large[kind - ordinary.size()];
  };
  const auto name = [&](int kind) { return shapeName(window(kind)); };
  const int kinds = int(ordinary.size() + (s.takesLargeKinds() ? large.size() : 0));
  if (const std::optional<int> kind = s.kindOf(kinds, name)) {
    columns = window(*kind).width;
    rows = window(*kind).height;
  }
  // The anchor ranges depend on the final columns and rows, so the call has to follow the choice
  // of a kind. A 5x1 window gives 0 to 4 across and 0 to 0 down.
  filter(s.src(), s.dst(), s.extent(columns, columns), s.extent(rows, rows),
         s.extent(0, columns - 1), s.extent(0, rows - 1));
}

// The release function is part of the type, so the deleter holds no state and a unique_ptr can be
// made from the record alone.
template <auto release>
struct Releaser {
  void operator()(auto* record) const { release(record); }
};

// Owns one integer kernel and frees it with zemDeleteConvKernel. The anchor is drawn inside the
// given size, so the record starts out valid and is spoiled, if at all, by spoilKernel.
struct IntKernel : std::unique_ptr<ZemConvKernel, Releaser<zemDeleteConvKernel>> {
  IntKernel(Scene& s, Size size) {
    std::vector<int> values(size.width * size.height);
    for (int& value : values) value = s.number(-9, 9);
    reset(zemCreateConvKernel(size.width, size.height, s.number(0, size.width - 1),
                              s.number(0, size.height - 1), values.data(), s.number(0, 8)));
  }
};

// The float counterpart of IntKernel: it has the same constructor arguments, so convolve can build
// either, but its create call takes no shift.
struct FloatKernel : std::unique_ptr<ZemConvKernelFP, Releaser<zemDeleteConvKernelFP>> {
  FloatKernel(Scene& s, Size size) {
    std::vector<float> values(size.width * size.height);
    for (float& value : values) value = s.single(-2, 2);
    reset(zemCreateConvKernelFP(size.width, size.height, s.number(0, size.width - 1),
                                s.number(0, size.height - 1), values.data()));
  }
};

// Impossible fields of the kernel records.
template <class Kernel>
void spoilKernel(Scene& s, Kernel& kernel) {
  const int impossible[] = {0, -1, INT_MIN};
  switch (s.pick(0, 4)) {
    case 0: kernel.nCols = s.pick(impossible); return;
    case 1: kernel.nRows = s.pick(impossible); return;
    // Valid anchors run from 0 to nCols - 1, so -1 and nCols are the nearest values outside on
    // either side.
    case 2: kernel.anchorX = s.oneIn(2) ? -1 : kernel.nCols; return;
    case 3: kernel.anchorY = s.oneIn(2) ? INT_MIN : kernel.nRows; return;
    default: kernel.values = nullptr; return;
  }
}

template <typename Kernel, auto convolution>
void convolve(Scene& s) {
  ZemImage* src = s.src();
  ZemImage* dst = s.dstOrSrc();
  int count = s.pick(1, 3);
  // Timed, all kernels of a scene have one of these shapes, or the one that the bytes draw, and
  // where a kind says so, its number of kernels and the way they combine.
  struct Kind {
    Size shape;
    int kernels = 0;  // 0 for the number that the bytes draw
    // A negative value leaves the choice to the bytes; zero cannot mean that, because combined
    // accepts zero as a mode.
    int combine = -1;
  };
  constexpr Kind kKinds[] = {{{3, 3}},
                             {{5, 5}},
                             {{1, 3}},
                             {{3, 1}},
                             {{6, 5}},
                             {{3, 3}, 3, ZEM_COMBINE_MAX},
                             {{3, 3}, 3, ZEM_COMBINE_MIN},
                             {{5, 5}, 2, ZEM_COMBINE_MAX},
                             {{5, 5}, 2, ZEM_COMBINE_MIN}};
  // Names need the count and mode only where the kind fixes them: "3x3" for the first kind, "3x3
  // x3 max" for the sixth.
  const auto name = [&](int number) {
    const Kind& kind = kKinds[number];
    if (kind.kernels == 0) return shapeName(kind.shape);
    return shapeName(kind.shape) + " x" + std::to_string(kind.kernels) +
           (kind.combine == ZEM_COMBINE_MAX ? " max" : " min");
  };
  const std::optional<int> kind = s.kindOf(int(std::size(kKinds)), name);
  if (kind && kKinds[*kind].kernels) count = kKinds[*kind].kernels;
  // The vector owns the kernels while pointers holds what the call receives. Growth moves the
  // owners but not the records they point to, so addresses taken earlier stay valid. Both vectors
  // must outlive the convolution call.
  std::vector<Kernel> kernels;
  std::vector<typename Kernel::pointer> pointers;
  for (int i = 0; i < count; ++i) {
    Size size{s.pick(1, 6), s.pick(1, 5)};
    // One shape serves all kernels of a timed scene; otherwise each kernel keeps the size drawn
    // for it.
    if (kind) size = kKinds[*kind].shape;
    const auto* kernel = kernels.emplace_back(s, size).get();
    pointers.push_back(s.record(kernel, spoilKernel));
  }
  // The drawn mode is an argument, so it is drawn whether or not the kind overrides it.
  const auto combined = [&](int drawn) {
    return kind && kKinds[*kind].combine >= 0 ? kKinds[*kind].combine : drawn;
  };
  // Where the scene spoils parameters, one call in four gets no kernel array at all, while count
  // still says how many there should be.
  convolution(src, dst, s.spoilsParameters() && s.oneIn(4) ? nullptr : pointers.data(), count,
              combined(s.number(0, ZEM_COMBINE_MIN)));
}

// Reads a kernel back through one of the library's getters. The buffer is sized from the size
// asked for, before the getter overwrites the local copy of it. The trailing pack carries the
// address of a shift for the integer getters and is empty for the float one.
template <typename Value>
void readKernel(Scene& s, auto get, const auto* kernel, Size size, auto... shift) {
  std::vector<Value> values(size.width * size.height);
  Value* first = values.data();
  Point anchor;
  get(kernel, &size.width, &size.height, &anchor.x, &anchor.y, &first, shift...);
  for (const Value value : values) s.keep(value);
}

inline void readKernels(Scene& s) {
  const Size size{s.pick(1, 4), s.pick(1, 4)};
  int shift = 0;
  // The temporary kernel lives until the end of the full expression, so it is still there while
  // readKernel uses it.
  readKernel<char>(s, zemGetConvKernelChar, IntKernel{s, size}.get(), size, &shift);
  readKernel<float>(s, zemGetConvKernelFP, FloatKernel{s, size}.get(), size);
  const std::vector<char> chars(size.width * size.height, -3);
  // This kernel is made from chars and read back as ints, the reverse of the first case. No owner
  // holds it, so it has to be deleted by hand after the read.
  ZemConvKernel* kernel = zemCreateConvKernelChar(size.width, size.height, 0, 0, chars.data(), 0);
  readKernel<int>(s, zemGetConvKernel, kernel, size, &shift);
  zemDeleteConvKernel(kernel);
}

enum class Direction { kRows, kColumns, kBoth };
using FirKernel = std::unique_ptr<RCkernel, Releaser<DeleteRCkernel>>;

// Timed, the kernels of a scene have one of these numbers of taps, or the one that the bytes draw.
constexpr int kFirTaps[] = {3, 5, 7, 9, 11};

inline FirKernel firKernel(Scene& s, Image& image, int mode, bool isColumn,
                           std::optional<int> kind) {
  int taps = s.pick(1, 9);
  if (kind) taps = kFirTaps[*kind];
  const Size size = isColumn ? Size{1, taps} : Size{taps, 1};
  // The image's depth decides the kind of taps: floats for 32F, integers for the rest. The plain
  // kernel is freed at the end of this statement, and the caller owns only the prepared one.
  return FirKernel{image->depth == ZEM_DEPTH_32F
                       ? CreateRCkernel(image, mode, isColumn, FloatKernel{s, size}.get())
                       : CreateRCkernel(image, mode, isColumn, IntKernel{s, size}.get())};
}

// Fields that no prepared kernel can have. The shift counts modulo 32, so any is possible.
inline void spoilFirKernel(Scene& s, RCkernel& kernel) {
  switch (s.pick(0, 4)) {
    case 0: kernel.nTaps = s.pick(std::array{0, -1, INT_MIN}); return;
    // A stored length one short of the taps contradicts nTaps, whatever number of taps was drawn.
    case 1: kernel.storedLength = kernel.nTaps - 1; return;
    case 2: kernel.rightExtent = s.oneIn(2) ? -1 : kernel.nTaps; return;
    case 3: kernel.taps = nullptr; return;
    // Modulo 32, these shifts count as 31, 0, 0 and 31, so they test the reduction and not a
    // refusal.
    default: kernel.shift = s.pick(std::array{-1, 32, INT_MIN, INT_MAX}); return;
  }
}

// Each form refuses images that are not in the form that it serves.
template <Direction direction>
void fir(Scene& s) {
  Image& src = s.src();
  Image& dst = s.image();
  // The comparison flips the right answer one time in eight, so the tiled form sometimes meets
  // untiled images and the plain form tiled ones.
  const bool tiled = (dst->tileInfo || src->tileInfo) != s.oneIn(8);
  const auto name = [](int kind) { return std::to_string(kFirTaps[kind]) + " taps"; };
  const std::optional<int> kind = s.kindOf(int(std::size(kFirTaps)), name);
  // Both kernels are prepared for every direction, though rows and columns each use just one.
  // Their owners stay in scope until the filter called below has returned.
  const FirKernel row = firKernel(s, src, direction == Direction::kBoth ? 2 : 0, false, kind);
  const FirKernel column = firKernel(s, src, 0, true, kind);
  RCkernel* rowKernel = s.record(row.get(), spoilFirKernel);
  const RCkernel* columnKernel = s.record(column.get(), spoilFirKernel);
  switch (direction) {
    case Direction::kRows: return (tiled ? RowFirTile : RowFir)(src, dst, rowKernel);
    case Direction::kColumns: return (tiled ? ColFirTile : ColFir)(src, dst, columnKernel);
    case Direction::kBoth: return (tiled ? SepFirTile : SepFir)(src, dst, rowKernel, columnKernel);
  }
}

inline void correlate(Scene& s) {
  Shape small = s.shape;
  small.size = {s.pick(1, 9), s.pick(1, 4)};
  // Timed, the template has one of these sizes.
  static constexpr Size kTemplates[] = {{3, 3}, {7, 4}, {16, 16}};
  const auto name = [](int kind) { return "template " + shapeName(kTemplates[kind]); };
  if (const std::optional<int> kind = s.kindOf(int(std::size(kTemplates)), name)) {
    small.size = kTemplates[*kind];
  }
  small.inMemory = true;
  const ZemImage* tplImage = s.image(small);
  const ZemImage* srcImage = s.src();
  const ZemImage* dstImage = s.oneIn(3) ? s.imageOf(ZEM_DEPTH_32F) : s.dst();
  // Images that fail this check end the scene here, before anything has been prepared that would
  // need to be undone.
  if (CrossCorrParameters("match", tplImage, srcImage, dstImage) != 0) return;
  // The steps below work on copies of the headers, so what they change in a header does not reach
  // the scene's own images. PostProcessTemplate takes both the copy and the original of the
  // template.
  ZemImage tpl = *tplImage, src = *srcImage, dst = *dstImage;
  if (SetROI(&tpl) != 0) return;
  const bool prepared = PreProcessCrossCorr(&src, &dst) == 0;
  // The correlation runs only after a successful preparation; otherwise a failure is recorded in
  // its place. The destination alone decides between the tiled and the plain form.
  s.status(prepared ? (dst.tileInfo ? NormCrossCorrTile : NormCrossCorr)(&tpl, &src, &dst)
                    : ZEM_ERR_FAILED);
  // Cleaning up does not depend on whether the preparation succeeded. The template's region is
  // freed last, after PostProcessTemplate has used the copy.
  PostProcessCrossCorr(&src, &dst);
  PostProcessTemplate(&tpl, tplImage);
  zemDeallocate(&tpl, ZEM_FREE_ROI);
}

// The transforms keep their tables, and free them only while no failure is pending.
inline void freeTables(Scene& s) {
  // The status has to be recorded before it is cleared, or the transform's outcome would be lost.
  s.status(zemGetErrStatus());
  zemSetErrStatus(ZEM_OK);
  zemRealFft2D(nullptr, nullptr, ZEM_FFT_FREE);
  zemDCT2D(nullptr, nullptr, ZEM_DCT_FREE);
}

template <auto transform>
void fourier(Scene& s) {
  // The shape is changed before any image is asked for, since the images are made from it.
  s.shape.inMemory = true;
  constexpr const char* kDirections[] = {"forward", "inverse", "inverse unscaled"};
  const int flags =
      s.kind({ZEM_FFT_FORWARD, ZEM_FFT_INVERSE, ZEM_FFT_INVERSE | ZEM_FFT_NO_SCALE}, kDirections) |
      s.code({0, ZEM_FFT_INTEGER, ZEM_FFT_FLOAT});
  // Half of the scenes give the destination a depth of its own, which need not suit the source or
  // the flags.
  transform(s.src(), s.oneIn(2) ? s.dstOrSrc() : s.imageOf(s.pick(kSampleDepths)), flags);
  freeTables(s);
}

inline void cosine(Scene& s) {
  s.shape.inMemory = true;
  s.shape.whole = s.oneIn(2);
  // One scene in four has exactly one 8 x 8 block; the others keep the size already drawn.
  if (s.oneIn(4)) s.shape.size = {8, 8};
  constexpr const char* kDirections[] = {"forward", "inverse"};
  const int flags =
      s.kind({ZEM_DCT_FORWARD, ZEM_DCT_INVERSE}, kDirections) | s.code({0, ZEM_DCT_DIRECT});
  zemDCT2D(s.src(), s.oneIn(2) ? s.dst() : s.imageOf(s.pick(kSampleDepths)), flags);
  freeTables(s);
}

inline void multiplySpectra(Scene& s) {
  s.shape.inMemory = true;
  zemMpyRCPack2D(s.src(), s.image(), s.dstOrSrc());
}

inline int initWavelet(Scene& s, ZemWtKernel& kernel) {
  std::vector<float> taps[4];
  float* pointers[4];
  int lengths[4], offsets[4];
  ZemWtFilter filters[4];
  for (int i = 0; i < 4; ++i) {
    taps[i].resize(lengths[i] = s.pick(2, 9));
    for (float& tap : taps[i]) tap = s.single(-1, 1);
    // Each filter points into its own taps vector, and its offset is drawn from 0 to length - 1.
    // The same four filters can then go to any of the three initialisers: as an array, as four
    // pointers or as parallel arrays. All of this storage ends with the function.
    filters[i] = {pointers[i] = taps[i].data(), lengths[i],
                  offsets[i] = s.extent(0, lengths[i] - 1), 0};
  }
  switch (s.pick(0, 2)) {
    case 0: return zemWtInitUserFilter4(filters, &kernel);
    case 1: return zemWtInitUserFilter(filters, filters + 1, filters + 2, filters + 3, &kernel);
    default: return zemWtInitUserTaps(pointers, lengths, offsets, &kernel);
  }
}

template <bool reconstructs>
void wavelet(Scene& s) {
  s.shape.inMemory = true;
  // The full-size image must be made first, because the shape is halved next for the four bands.
  ZemImage* image = s.plane(s.shape.depth);
  s.shape.whole = true;
  // Halving rounds up, so an odd side keeps its last sample: 13 columns give bands of 7.
  s.shape.size = {(s.shape.size.width + 1) / 2, (s.shape.size.height + 1) / 2};
  ZemImage* bands[4];
  for (ZemImage*& band : bands) band = s.plane(ZEM_DEPTH_32F);
  ZemWtKernel kernel{};
  // A kernel that could not be set up ends the scene with that status, and zemWtFree is not called
  // for it.
  if (const int status = initWavelet(s, kernel)) return s.status(status);
  const auto spoil = [](Scene& s, ZemWtKernel& kernel) {
    ZemWtFilter* filters[] = {&kernel.filtDecLow, &kernel.filtDecHigh, &kernel.filtRecLow,
                              &kernel.filtRecHigh};
    ZemWtFilter& filter = *filters[s.pick(0, 3)];
    switch (s.pick(0, 2)) {
      case 0: filter.taps = nullptr; return;
      // The filters drawn above have at least two taps, so a length of 1 is the nearest value
      // below them.
      case 1: filter.length = s.pick(std::array{1, 0, -1, INT_MIN}); return;
      default: filter.offset = s.oneIn(2) ? -1 : filter.length; return;
    }
  };
  // The plus turns the lambda, which captures nothing, into an ordinary function pointer.
  const ZemWtKernel* passed = s.record(&kernel, +spoil);
  // Both directions take the bands in the same order; only the place of the image differs, as the
  // last argument or the first.
  s.status(reconstructs ? zemWtReconstruct(passed, bands[0], bands[1], bands[2], bands[3], image)
                        : zemWtDecompose(passed, image, bands[0], bands[1], bands[2], bands[3]));
  zemWtFree(&kernel);
}

}  // namespace zem::test
