// Every call of the table under a floating-point state that a caller may have set: another x87
// precision, another rounding mode in either unit or both, flush-to-zero and denormals-are-zero.
// The precision changes no result but those of zemFixedFilter's float passes, which may round
// otherwise but never collapse; no setting takes a call outside its images; the caller's state is
// back after each call; and no tile callback runs under a precision of the library's.
#include <fenv.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/common_interface_defs.h>
#endif

#include "calls/tame.h"
#include "support/fixture.h"
#include "support/floatingstate.h"

namespace zem::test {
namespace {

// Makes a call of the table in `state`, which must be the caller's again afterwards, except for
// the SSE exception flags, and the one that every tile callback runs under.
Outcome performIn(FloatingState state, const Call& call, const SceneBytes& bytes) {
  const HeldFloatingState caller{state};
  const FloatingState before = currentFloatingState();
  takeTileControlWords();
  Outcome outcome = perform(call, bytes, Temper::kTame);
  const FloatingState after = currentFloatingState();
  const auto inHex = [](unsigned word) { return testing::Message() << std::hex << "0x" << word; };
  EXPECT_EQ(after.control, before.control)
      << "the x87 control word is " << inHex(after.control) << " for " << inHex(before.control);
  EXPECT_EQ(after.mxcsr & ~kMxcsrFlags, before.mxcsr & ~kMxcsrFlags)
      << "the SSE register is " << inHex(after.mxcsr) << " for " << inHex(before.mxcsr);
  for (const unsigned control : takeTileControlWords()) {
    EXPECT_EQ(control, before.control) << "a tile callback ran under the x87 control word "
                                       << inHex(control) << " for " << inHex(before.control);
  }
  takeReports();
  return outcome;
}

struct Precision {
  int bits;
  unsigned field;  // of the x87 control word
};

FloatingState inPrecision(Precision precision) {
  return {(kDefaultFloatingState.control & ~_FPU_EXTENDED) | precision.field,
          kDefaultFloatingState.mxcsr};
}

// Whether an image of `depth` may come from float sums formed at the caller's precision: those of
// zemFixedFilter on 32S and 32F samples, and those of its 5 x 5 Gaussian on 8- and 16-bit ones, as
// the scene's first result names the filter. Every other value is that of 64 bits exactly, whatever
// precision the caller has set.
bool followsTheCallersPrecision(const Call& call, const Outcome& outcome, int depth) {
  if (call.name != std::string_view{"zemFixedFilter"}) return false;
  const bool floatSamples = depth == ZEM_DEPTH_32S || depth == ZEM_DEPTH_32F;
  const bool weighted =
      depth != 0 && depth != ZEM_DEPTH_1U && outcome.values.front() == ZEM_FILTER_GAUSSIAN_5X5;
  return floatSamples || weighted;
}

// Whether a double that the x87 loads is rounded to the precision field, as qemu-i386 rounds it and
// no processor does. The test's own code then rounds the doubles that it moves under a precision
// below theirs: the reals that it passes, and the results that it keeps. Found out, not assumed.
bool loadsRoundToThePrecision() {
  const volatile double value = 1 + 0x1p-40;
  volatile long double loaded = 0;
  {
    const X87Precision single{_FPU_SINGLE};
    loaded = value;
  }
  return loaded != value;
}

// Whether the values of one stretch of an outcome must be those of 64 bits exactly. Under such an
// emulator, and at 24 bits, the results kept and the images of a call given reals need not be.
bool isExact(const Call& call, const Outcome& outcome, int depth, int bits) {
  static const bool kLoadsRound = loadsRoundToThePrecision();
  if (followsTheCallersPrecision(call, outcome, depth)) return false;
  return !kLoadsRound || bits >= DBL_MANT_DIG || (depth != 0 && !outcome.givenReals);
}

// The largest magnitude among an image's samples.
double largestOf(int depth) { return std::max(-lowestOf(depth), highestOf(depth)); }

// How far the caller's precision may move a value that need not be exact. A result comes from a few
// dozen sums, each of terms no larger than the largest value of its scene, and each rounded to
// `bits` where the extended sum would not have been; a float result may also round to the float on
// the other side, and an integer one to the other whole number. The other results are measured
// against the numbers that the call was given as well, which reach 1 and more. A collapse to 0, a
// wrap or a jump to a limit moves a result by about the magnitude of its samples.
constexpr double kSums = 64;

double tolerance(int depth, double reference, int bits, double magnitude) {
  const double drift = kSums * std::ldexp(magnitude, -bits);
  switch (depth) {
    case 0: return kSums * std::ldexp(std::max({magnitude, std::abs(reference), 1.0}), -bits);
    case ZEM_DEPTH_1U: return 0;
    case ZEM_DEPTH_32F: return drift + 2 * std::ldexp(std::abs(reference), -FLT_MANT_DIG);
    default: return 1 + kSums * std::ldexp(std::min(magnitude, largestOf(depth)), -bits);
  }
}

struct Comparison {
  int differences = 0;  // beyond the tolerance
  std::string first;    // described
};

Comparison compare(const Call& call, const Outcome& reference, const Outcome& outcome, int bits) {
  double magnitude = 0;
  for (const double value : reference.values) {
    if (std::isfinite(value)) magnitude = std::max(magnitude, std::abs(value));
  }
  Comparison comparison;
  int index = 0;
  for (int stretch = 0; stretch < std::ssize(reference.stretches); ++stretch) {
    const auto [depth, count] = reference.stretches[stretch];
    const bool exact = isExact(call, outcome, depth, bits);
    for (int i = 0; i < count; ++i, ++index) {
      const double expected = reference.values[index], actual = outcome.values[index];
      if (expected == actual || (std::isnan(expected) && std::isnan(actual))) continue;
      const double allowed = exact ? 0 : tolerance(depth, expected, bits, magnitude);
      if (std::abs(actual - expected) <= allowed) continue;
      if (comparison.differences++ > 0) continue;
      testing::Message described;
      if (depth == 0) {
        described << "result " << i;
      } else {
        described << "sample " << i << " of " << depthName(depth) << " image " << stretch;
      }
      comparison.first = (described << " is " << actual << " for " << expected
                                    << " with 64 bits, beyond " << allowed)
                             .GetString();
    }
  }
  return comparison;
}

TEST(FloatingState, ThePrecisionChangesNoResult) {
  constexpr Precision kLower[] = {{53, _FPU_DOUBLE}, {24, _FPU_SINGLE}};
  forEachTameScene([&](const Call& call, const SceneBytes& bytes, const Outcome& extended) {
    for (const Precision precision : kLower) {
      SCOPED_TRACE(testing::Message() << precision.bits << " bits");
      const Outcome outcome = performIn(inPrecision(precision), call, bytes);
      EXPECT_EQ(outcome.failed, extended.failed);
      ASSERT_EQ(outcome.values.size(), extended.values.size());
      const Comparison comparison = compare(call, extended, outcome, precision.bits);
      EXPECT_EQ(comparison.differences, 0)
          << call.name << " at " << precision.bits << " bits: " << comparison.first;
    }
  });
}

// Scenes larger than the table's, where a size, a position or a spread that the caller's precision
// could reach moves a whole pixel or a colour: rows of thousands of pixels, zooms over hundreds of
// rows, 32-bit colours at the limits. Each gives the samples that the call leaves in `state`.
struct DriftScene {
  const char* name;
  std::function<Samples(FloatingState state)> run;
};

// Runs `call` in `state`, and gives back what it left in `dst`.
Samples leftIn(Image& dst, FloatingState state, const std::function<void()>& call) {
  {
    const HeldFloatingState held{state};
    call();
  }
  EXPECT_EQ(zemGetErrStatus(), ZEM_OK);
  return dst.samples();
}

// A destination of `size` whose samples the call must all overwrite, as a pixel left out shows.
Image unwritten(int depth, Size size, const Layout& layout = {}) {
  Image dst{depth, size, layout};
  dst.fill(7);
  return dst;
}

Samples zoom(FloatingState state, int depth, Size size, int ratio, int by, int interpolation,
             const std::function<double(int x, int y)>& sample) {
  Image src{depth, size};
  src.fill([&](int x, int y, int) { return sample(x, y); });
  Image dst = unwritten(depth, {size.width * ratio / by, size.height * ratio / by});
  return leftIn(dst, state, [&] { zemZoom(src, dst, ratio, by, ratio, by, interpolation); });
}

Samples toModel(FloatingState state, void (*convert)(const ZemImage*, ZemImage*),
                const Samples& rgb) {
  const Layout pixels{.channels = 3};
  const int count = int(rgb.size()) / 3;
  Image src{ZEM_DEPTH_32S, {count, 1}, rgb, pixels};
  src.setNames("RGB", "RGB");
  Image dst = unwritten(ZEM_DEPTH_32S, {count, 1}, pixels);
  return leftIn(dst, state, [&] { convert(src, dst); });
}

constexpr double kTop = 2147483647, kBottom = -2147483648.0;

const DriftScene kDriftScenes[] = {
    {"zemZoom of 9 x 9 by 5/3, every interpolation",
     [](FloatingState state) {
       Samples all;
       for (const int interpolation : {ZEM_INTER_NN, ZEM_INTER_LINEAR, ZEM_INTER_CUBIC}) {
         const Samples left = zoom(state, ZEM_DEPTH_8U, {9, 9}, 5, 3, interpolation,
                                   [](int x, int y) { return 20 * x + y; });
         all.insert(all.end(), left.begin(), left.end());
       }
       return all;
     }},
    {"zemDecimateBlur of 30 x 30 by 5/6, box 1 x 1",
     [](FloatingState state) {
       Image src{ZEM_DEPTH_8U, {30, 30}};
       src.fill([](int x, int y, int) { return 8 * x + y; });
       Image dst = unwritten(ZEM_DEPTH_8U, {25, 25});
       return leftIn(dst, state,
                     [&] { zemDecimateBlur(src, dst, 5, 6, 5, 6, ZEM_INTER_NN, 1, 1); });
     }},
    {"nearest-neighbour zemZoom of 4 x 300 by 3/1",
     [](FloatingState state) {
       return zoom(state, ZEM_DEPTH_16U, {4, 300}, 3, 1, ZEM_INTER_NN,
                   [](int x, int y) { return 1000 * x + y; });
     }},
    {"linear zemZoom of a row of 4000 pixels by 4/1",
     [](FloatingState state) {
       return zoom(state, ZEM_DEPTH_32F, {4000, 2}, 4, 1, ZEM_INTER_LINEAR,
                   [](int x, int) { return x; });
     }},
    {"zemDecimateBlur of a row of 6000 pixels by 1/3, every interpolation",
     [](FloatingState state) {
       Image src{ZEM_DEPTH_16U, {6000, 12}};
       src.fill([](int x, int y, int) { return 7 * x + y; });
       Samples all;
       for (const int interpolation : {ZEM_INTER_NN, ZEM_INTER_LINEAR, ZEM_INTER_CUBIC}) {
         Image dst = unwritten(ZEM_DEPTH_16U, {2000, 4});
         const Samples left = leftIn(
             dst, state, [&] { zemDecimateBlur(src, dst, 1, 3, 1, 3, interpolation, 3, 3); });
         all.insert(all.end(), left.begin(), left.end());
       }
       return all;
     }},
    {"zemRGB2HSV of 32S colours at the limits",
     [](FloatingState state) {
       return toModel(state, zemRGB2HSV,
                      {-1, 0, 0, 0, -1, 0, 0, 0, -1, kTop, kTop - 1, kTop - 1, kBottom, kBottom + 1,
                       kBottom + 1, kTop, kBottom, kBottom + 1});
     }},
    {"zemRGB2HLS of 32S colours at the limits",
     [](FloatingState state) {
       return toModel(state, zemRGB2HLS,
                      {kTop, kTop - 1, kTop - 1, -1, 0, 0, 0, -1, 0, kBottom, kBottom + 1,
                       kBottom + 1, kTop - 1, kTop, kTop, kTop, kBottom, kBottom + 1});
     }},
};

TEST(FloatingState, ThePrecisionMovesNoPixelOfALargeScene) {
  constexpr Precision kLower[] = {{53, _FPU_DOUBLE}, {24, _FPU_SINGLE}};
  for (const DriftScene& scene : kDriftScenes) {
    SCOPED_TRACE(scene.name);
    const Samples extended = scene.run(kDefaultFloatingState);
    for (const Precision precision : kLower) {
      SCOPED_TRACE(testing::Message() << precision.bits << " bits");
      const Samples narrowed = scene.run(inPrecision(precision));
      ASSERT_EQ(narrowed.size(), extended.size());
      int differences = 0;
      for (size_t i = 0; i < extended.size(); ++i) {
        if (narrowed[i] == extended[i] || differences++ > 0) continue;
        ADD_FAILURE() << "sample " << i << " is " << narrowed[i] << " for " << extended[i]
                      << " with 64 bits";
      }
      EXPECT_EQ(differences, 0);
    }
  }
}

// A fault at a guard page, or a sanitizer's report, ends the run at once: this names the case.
class CaseInProgress {
 public:
  explicit CaseInProgress(std::string name) {
    described = "\nIn " + std::move(name) + "\n";
#ifdef __SANITIZE_ADDRESS__
    __sanitizer_set_death_callback(tell);
#else
    // The fault then comes again, and ends the run as ever.
    struct sigaction action {};
    action.sa_handler = [](int) { tell(); };
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGSEGV, &action, &savedAction_);
#endif
  }
  ~CaseInProgress() {
#ifdef __SANITIZE_ADDRESS__
    __sanitizer_set_death_callback(nullptr);
#else
    sigaction(SIGSEGV, &savedAction_, nullptr);
#endif
  }
  CaseInProgress(const CaseInProgress&) = delete;
  CaseInProgress& operator=(const CaseInProgress&) = delete;

 private:
  static void tell() { (void)!write(2, described.data(), described.size()); }

  static inline std::string described;
#ifndef __SANITIZE_ADDRESS__
  struct sigaction savedAction_ {};
#endif
};

// The four rounding modes in both units, the two units in modes of their own, and flush-to-zero
// with denormals-are-zero.
struct NamedState {
  FloatingState state;
  const char* name;
};

std::vector<NamedState> settings() {
  constexpr unsigned kSseRoundingShift = 13;
  const auto rounding = [](unsigned x87, unsigned sse) {
    return FloatingState{kDefaultFloatingState.control | x87,
                         kDefaultFloatingState.mxcsr | sse << kSseRoundingShift};
  };
  return {{rounding(_FPU_RC_NEAREST, 0), "to nearest"},
          {rounding(_FPU_RC_DOWN, 1), "down"},
          {rounding(_FPU_RC_UP, 2), "up"},
          {rounding(_FPU_RC_ZERO, 3), "toward zero"},
          {rounding(_FPU_RC_DOWN, 2), "x87 down, SSE up"},
          {rounding(_FPU_RC_UP, 1), "x87 up, SSE down"},
          {{kDefaultFloatingState.control,
            kDefaultFloatingState.mxcsr | kFlushToZero | kDenormalsAreZero},
           "flush-to-zero and denormals-are-zero"}};
}

TEST(FloatingState, NoSettingTakesACallOutsideItsImages) {
  const Call* last = nullptr;
  int scene = 0;
  forEachTameScene([&](const Call& call, const SceneBytes& bytes, const Outcome&) {
    scene = &call == last ? scene + 1 : 1;
    last = &call;
    for (const auto& [state, name] : settings()) {
      SCOPED_TRACE(name);
      const CaseInProgress named{std::string{call.name} + ", accepted scene " +
                                 std::to_string(scene) + ", " + name};
      performIn(state, call, bytes);
    }
  });
}

// The filters and blurs of a flat image, whose means are its level, up to the rounding of the
// scale that a window's sum is multiplied by. A large source, so that the vector kernels run.
struct FlatCall {
  const char* name;
  std::span<const int> depths;
  Size dst;
  void (*run)(ZemImage* src, ZemImage* dst);
  int area = 0;  // of a box blur's window, whose sums are scaled by the float nearest 1 / area
};

constexpr Size kFlatSource{300, 30};
constexpr int kFlatSamples[] = {ZEM_DEPTH_8U,  ZEM_DEPTH_8S,  ZEM_DEPTH_16U,
                                ZEM_DEPTH_16S, ZEM_DEPTH_32S, ZEM_DEPTH_32F};
constexpr int kFlatIntegers[] = {ZEM_DEPTH_8U, ZEM_DEPTH_8S, ZEM_DEPTH_16U, ZEM_DEPTH_16S,
                                 ZEM_DEPTH_32S};
constexpr int kFlatResampled[] = {ZEM_DEPTH_8U, ZEM_DEPTH_16U, ZEM_DEPTH_32F};

const FlatCall kFlatCalls[] = {
    {"zemBlur 3 x 3", kFlatSamples, kFlatSource,
     [](ZemImage* src, ZemImage* dst) { zemBlur(src, dst, 3, 3, 1, 1); }, 9},
    {"zemBlur 7 x 5", kFlatSamples, kFlatSource,
     [](ZemImage* src, ZemImage* dst) { zemBlur(src, dst, 7, 5, 3, 2); }, 35},
    {"zemBlur 5 x 5", kFlatSamples, kFlatSource,
     [](ZemImage* src, ZemImage* dst) { zemBlur(src, dst, 5, 5, 0, 4); }, 25},
    {"zemMedianFilter", kFlatIntegers, kFlatSource,
     [](ZemImage* src, ZemImage* dst) { zemMedianFilter(src, dst, 3, 3, 1, 1); }},
    {"zemMaxFilter", kFlatIntegers, kFlatSource,
     [](ZemImage* src, ZemImage* dst) { zemMaxFilter(src, dst, 5, 3, 2, 1); }},
    {"zemMinFilter", kFlatIntegers, kFlatSource,
     [](ZemImage* src, ZemImage* dst) { zemMinFilter(src, dst, 5, 3, 2, 1); }},
    {"zemFixedFilter, 3 x 3 Gaussian", kFlatSamples, kFlatSource,
     [](ZemImage* src, ZemImage* dst) { zemFixedFilter(src, dst, ZEM_FILTER_GAUSSIAN_3X3); }},
    {"zemFixedFilter, 5 x 5 Gaussian", kFlatSamples, kFlatSource,
     [](ZemImage* src, ZemImage* dst) { zemFixedFilter(src, dst, ZEM_FILTER_GAUSSIAN_5X5); }},
    {"zemFixedFilter, sharpening", kFlatSamples, kFlatSource,
     [](ZemImage* src, ZemImage* dst) { zemFixedFilter(src, dst, ZEM_FILTER_SHARPEN_3X3); }},
    {"zemDecimateBlur, linear, by 1/3",
     kFlatResampled,
     {100, 10},
     [](ZemImage* src, ZemImage* dst) {
       zemDecimateBlur(src, dst, 1, 3, 1, 3, ZEM_INTER_LINEAR, 3, 3);
     }},
    {"zemDecimateBlur, cubic, by 2/5",
     kFlatResampled,
     {120, 12},
     [](ZemImage* src, ZemImage* dst) {
       zemDecimateBlur(src, dst, 2, 5, 2, 5, ZEM_INTER_CUBIC, 0, 0);
     }},
    {"zemDecimate, by area, by 1/2",
     kFlatResampled,
     {150, 15},
     [](ZemImage* src, ZemImage* dst) { zemDecimate(src, dst, 1, 2, 1, 2, ZEM_INTER_SUPER); }},
    {"zemDecimate, cubic, by 2/3",
     kFlatResampled,
     {200, 20},
     [](ZemImage* src, ZemImage* dst) { zemDecimate(src, dst, 2, 3, 2, 3, ZEM_INTER_CUBIC); }},
    {"zemZoom, linear, by 5/3",
     kFlatResampled,
     {500, 50},
     [](ZemImage* src, ZemImage* dst) { zemZoom(src, dst, 5, 3, 5, 3, ZEM_INTER_LINEAR); }},
    {"zemZoom, cubic, by 2",
     kFlatResampled,
     {600, 60},
     [](ZemImage* src, ZemImage* dst) { zemZoom(src, dst, 2, 1, 2, 1, ZEM_INTER_CUBIC); }},
};

// Levels of each depth, its limits among them. A scale's error moves a level beyond 2^24 by more
// than one, and the sums of a float level are exact only for a short fraction: 32S and 32F keep
// to such levels.
std::vector<double> flatLevels(int depth) {
  switch (depth) {
    case ZEM_DEPTH_32S: return {-4000000, -77777, 0, 1000001, 4000000};
    case ZEM_DEPTH_32F: return {-1000, 0, 0.375, 1e6, 0x1p100};
    default: return {lowestOf(depth), 0, 1, 100, highestOf(depth)};
  }
}

// Whether the float nearest 1 / area lies above it (1), below it (-1) or on it (0).
int scaleErrorOf(int area) {
  const long double product = static_cast<float>(1.0L / area) * static_cast<long double>(area);
  return product > 1 ? 1 : product < 1 ? -1 : 0;
}

// How far a level may move: one whole step, or for a float, whose column sums are floats too and
// so round once more, two of its steps.
double stepsAt(double level, int depth) {
  return depth == ZEM_DEPTH_32F ? std::ldexp(std::abs(level), 2 - FLT_MANT_DIG) : 1;
}

TEST(FloatingState, FlatImagesKeepTheirLevelInEveryRoundingMode) {
  for (const FlatCall& call : kFlatCalls) {
    for (const int depth : call.depths) {
      for (const double wanted : flatLevels(depth)) {
        const double level = limited(wanted, depth);
        for (const auto& [mode, name] : kRoundingModes) {
          SCOPED_TRACE(testing::Message() << call.name << ", " << depthName(depth) << ", level "
                                          << level << ", " << name);
          Image src{depth, kFlatSource, {.margin = {4, 3}}}, dst{depth, call.dst};
          src.fill(level);
          src.setBorder(ZEM_BORDER_REPLICATE);
          {
            const RoundingMode rounding{mode};
            call.run(src, dst);
          }
          ASSERT_TRUE(reported({}));
          // Black stays black; any other level moves by one step at most. A blur's mean stays
          // exact under the rounding to nearest, and moves in another mode only the way that its
          // scale's error points: from zero where the scale lies above 1 / area.
          const bool exact = level == 0 || (call.area != 0 && mode == FE_TONEAREST);
          const double allowed = exact ? 0 : stepsAt(level, depth);
          const int towards = call.area == 0 ? 0 : scaleErrorOf(call.area);
          const double least = towards > 0 ? 0 : -allowed, most = towards < 0 ? 0 : allowed;
          for (const double sample : dst.samples()) {
            const double fromZero = std::abs(sample) - std::abs(level);
            ASSERT_LE(std::abs(sample - level), allowed) << sample;
            ASSERT_TRUE(fromZero >= least && fromZero <= most) << sample;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace zem::test

// What the library's own numbers and conversions keep in every rounding mode, and what a mode is
// said to move, scene by scene: the call's result under a mode beside a model's, worked out in the
// default state. Ratios and positions that are the library's own round to nearest; a sample's own
// arithmetic may move it by `allowed`; a conversion that follows the mode is modelled in it.
namespace zem::test {
namespace {

struct Scene {
  const char* name;
  double allowed;
  std::function<Samples(int mode)> run;
  std::function<Samples(int mode)> model;
};

bool followsTheMode() { return build() != Build::kGeneric; }

// The pixel that a nearest-neighbour pick of the bilinear and perspective warps and of zemRemap
// takes for a position: half up in the generic build, in the mode in the MMX and SSE builds.
double pickedIn(int mode, double x) {
  if (!followsTheMode()) return std::floor(x + 0.5);
  switch (mode) {
    case FE_DOWNWARD: return std::floor(x);
    case FE_UPWARD: return std::ceil(x);
    case FE_TOWARDZERO: return std::trunc(x);
    default: return std::nearbyint(x);
  }
}

// Columns that alternate between 0 and the top of the depth: a position that moves by a little
// moves a linear result by that times the top.
double alternating(int x, int depth) { return x % 2 != 0 ? highestOf(depth) : 0; }

Samples underMode(int mode, Image& dst, const std::function<void()>& call) {
  {
    const RoundingMode rounding{mode};
    call();
  }
  EXPECT_TRUE(reported({}));
  return dst.samples();
}

// The float nearest to a value, as the default state rounds it.
float nearestFloatOf(double value) {
  const DrawingState drawing;
  const volatile float rounded = static_cast<float>(value);
  return rounded;
}

// Linear decimation of a 16U row by dst / src, from the source's pixels: the first one itself, then
// each position i times the float nearest the ratio, whose pixel the SSE build finds from that
// position rounded to a float, so that its fraction can pass 0 or 1 by a little.
Samples decimatedRow(const std::function<double(int)>& source, int width, int dst, int src) {
  const DrawingState drawing;
  const double scale = nearestFloatOf(double(src) / dst);
  Samples row{source(0)};
  for (int i = 1; i < int64_t{width} * dst / src; ++i) {
    const double position = i * scale;
    const double found = build() == Build::kSse ? nearestFloatOf(position) : position;
    const int pixel = std::min(int(found), width - 2);
    const double t = std::min(position, width - 1.0) - pixel;
    const double value = std::trunc((1 - t) * source(pixel) + t * source(pixel + 1));
    row.push_back(limited(value, ZEM_DEPTH_16U));
  }
  return row;
}

// Nearest-neighbour decimation of a row of bits, whose positions are floats counted from the first
// bit: each is the float nearest the last plus the ratio.
Samples decimatedBits(const std::function<double(int)>& source, int width, int dst, int src) {
  const DrawingState drawing;
  const float scale = nearestFloatOf(double(src) / dst);
  Samples row;
  float position = 0.5f;
  for (int i = 0; i < int64_t{width} * dst / src; ++i) {
    row.push_back(source(int(position)));
    position = nearestFloatOf(double{position} + scale);
  }
  return row;
}

template <class Row>
Samples rows(int height, Row row) {
  Samples all;
  for (int y = 0; y < height; ++y) {
    const Samples one = row(y);
    all.insert(all.end(), one.begin(), one.end());
  }
  return all;
}

constexpr Size kLongRows{13000, 4};

// A remapping of an 8 x 8 source of `depth`, whose pixel (x, y) is pixel(x, y).
struct Remapping {
  int depth;
  std::function<double(int x, int y)> pixel;
  std::vector<float> xs, ys;
  Size size;

  void remap(Image& dst, int interpolation) const {
    Image src{depth, {8, 8}};
    src.fill([&](int x, int y, int) { return pixel(x, y); });
    Image xMap{ZEM_DEPTH_32F, size}, yMap{ZEM_DEPTH_32F, size};
    for (int i = 0; i < size.width; ++i) {
      xMap.put(i, 0, 0, xs[i]);
      yMap.put(i, 0, 0, ys[i]);
    }
    zemRemap(src, xMap, yMap, dst, interpolation);
  }

  // What the pixels at the positions that `whole` takes to a pixel are.
  Samples model(const std::function<double(double)>& whole) const {
    Samples samples;
    for (int i = 0; i < size.width; ++i)
      samples.push_back(pixel(int(whole(xs[i])), int(whole(ys[i]))));
    return samples;
  }
};

// Positions a float below pixels: where a linear sample is its pixel's, as good as exactly.
Remapping justShortOfPixels(int depth) {
  Remapping remapping{depth, [depth](int x, int y) { return alternating(x + y, depth); }};
  for (int x = 1; x < 7; ++x) {
    for (const float y : {2.0f, std::nextafter(3.0f, 0.0f), std::nextafter(1.0f, 0.0f)}) {
      remapping.xs.push_back(std::nextafter(float(x), 0.0f));
      remapping.ys.push_back(y);
    }
  }
  remapping.size = {int(remapping.xs.size()), 1};
  return remapping;
}

Remapping offPixels() {
  return {
      ZEM_DEPTH_16U, [](int x, int y) { return 10 * y + x; }, {2.7f, 5.2f}, {3.2f, 0.7f}, {2, 1}};
}

// 1 for each sample that a call wrote, whose results never equal the 7 of unwritten().
Samples written(const Samples& samples) {
  Samples flags;
  for (const double sample : samples) flags.push_back(sample != 7);
  return flags;
}

// Floats in the range and beyond it. Its ends and what lies beyond go to the depth's limits, where
// a wrap or a jump to the other limit would stand out.
constexpr std::array<double, 7> kScaled = {0, -1e9, 1e9, 5e8, -3e8, -2e9, 2e9};

// The map of [-1e9, 1e9] onto the whole range of an integer depth, as real numbers.
Samples scaledLinearly(int depth) {
  Samples samples;
  for (const double value : kScaled) {
    const double low = lowestOf(depth), high = highestOf(depth);
    const double mapped = low + (value + 1e9) / 2e9 * (high - low);
    samples.push_back(std::clamp(std::nearbyint(mapped), low, high));
  }
  return samples;
}

constexpr int kZoomedWidth = 2998;

double zoomedSource(int x, int y) { return 100 + (37 * x + y) % 101; }

// Of a zoom of 1000 columns by 2998 / 1000 into a wider destination: the columns 3k, where the
// source's columns k lie, as take(x, y, sample) has them, and the columns beyond, which it leaves.
Samples zoomedColumns(const Samples& dst, const std::function<double(int, int, double)>& take) {
  const int width = kZoomedWidth + 12;
  Samples columns;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < width; ++x) {
      const double sample = dst[size_t(y) * width + x];
      if (x >= kZoomedWidth) {
        columns.push_back(sample);
      } else if (x % 3 == 0) {
        columns.push_back(take(x, y, sample));
      }
    }
  }
  return columns;
}

// Of a zoom of 1000 pixels by 2998 / 1000 along two lines, where destination pixel i lies at i / 3:
// sample(i, line) for the pixels over an even source pixel.
Samples overEvenPixels(const std::function<double(int i, int line)>& sample) {
  Samples samples;
  for (int line = 0; line < 2; ++line) {
    for (int i = 0; i < kZoomedWidth; ++i) {
      if (i / 3 % 2 == 0) samples.push_back(sample(i, line));
    }
  }
  return samples;
}

// The samples of an image of `size` but for those of its edges.
Samples inside(const Samples& samples, Size size) {
  Samples kept;
  for (int y = 1; y < size.height - 1; ++y) {
    for (int x = 1; x < size.width - 1; ++x) kept.push_back(samples[size_t(y) * size.width + x]);
  }
  return kept;
}

// Two impulses of -1000 and 1000 in a 32S image, far enough apart that no 5 x 5 window holds both.
constexpr Size kImpulses{13, 7};
constexpr int kImpulseY = 3, kNegativeX = 3, kPositiveX = 9;

Image impulses() {
  Image src{ZEM_DEPTH_32S, kImpulses};
  src.fill([](int x, int y, int) {
    if (y != kImpulseY) return 0;
    return x == kNegativeX ? -1000 : x == kPositiveX ? 1000 : 0;
  });
  return src;
}

// Their 5 x 5 Gaussian, rounded by `round`: each output is an impulse times one weight / 571, whose
// fraction lies far from 0 and from a half.
Samples gaussianOfImpulses(const std::function<double(double)>& round) {
  constexpr int kWeights[5][5] = {{2, 7, 12, 7, 2},
                                  {7, 31, 52, 31, 7},
                                  {12, 52, 127, 52, 12},
                                  {7, 31, 52, 31, 7},
                                  {2, 7, 12, 7, 2}};
  Samples samples;
  for (int y = 0; y < kImpulses.height; ++y) {
    for (int x = 0; x < kImpulses.width; ++x) {
      double value = 0;
      for (const auto& [at, impulse] :
           {std::pair{kNegativeX, -1000}, std::pair{kPositiveX, 1000}}) {
        const int dx = x - at + 2, dy = y - kImpulseY + 2;
        if (dx >= 0 && dx < 5 && dy >= 0 && dy < 5) value = impulse * kWeights[dy][dx] / 571.0;
      }
      samples.push_back(round(value));
    }
  }
  return samples;
}

// What a conversion in `mode` makes of a value.
double roundedIn(int mode, double value) {
  switch (mode) {
    case FE_DOWNWARD: return std::floor(value);
    case FE_UPWARD: return std::ceil(value);
    case FE_TOWARDZERO: return std::trunc(value);
    default: return std::nearbyint(value);
  }
}

const Scene kScenes[] = {
    {"zemDecimate, linear, 16U of alternating columns by 11/13", 1,
     [](int mode) {
       Image src{ZEM_DEPTH_16U, kLongRows};
       src.fill([](int x, int, int) { return alternating(x, ZEM_DEPTH_16U); });
       Image dst = unwritten(ZEM_DEPTH_16U, {11000, 4});
       return underMode(mode, dst, [&] { zemDecimate(src, dst, 11, 13, 1, 1, ZEM_INTER_LINEAR); });
     },
     [](int) {
       return rows(kLongRows.height, [](int) {
         return decimatedRow([](int x) { return alternating(x, ZEM_DEPTH_16U); }, 13000, 11, 13);
       });
     }},
    {"zemDecimate, nearest, a row of alternating bits by 11/13", 0,
     [](int mode) {
       Image src{ZEM_DEPTH_1U, {13000, 2}};
       src.fill([](int x, int, int) { return x % 2; });
       Image dst = unwritten(ZEM_DEPTH_1U, {11000, 2});
       return underMode(mode, dst, [&] { zemDecimate(src, dst, 11, 13, 1, 1, ZEM_INTER_NN); });
     },
     [](int) {
       return rows(2,
                   [](int) { return decimatedBits([](int x) { return x % 2; }, 13000, 11, 13); });
     }},
    {"zemRemap, linear, just short of pixels, 8U and 16U", 1,
     [](int mode) {
       Samples all;
       for (const int depth : {ZEM_DEPTH_8U, ZEM_DEPTH_16U}) {
         const Remapping remapping = justShortOfPixels(depth);
         Image dst = unwritten(depth, remapping.size);
         const Samples left = underMode(mode, dst, [&] { remapping.remap(dst, ZEM_INTER_LINEAR); });
         all.insert(all.end(), left.begin(), left.end());
       }
       return all;
     },
     [](int) {
       Samples all;
       for (const int depth : {ZEM_DEPTH_8U, ZEM_DEPTH_16U}) {
         const Remapping remapping = justShortOfPixels(depth);
         const Samples near = remapping.model([](double x) { return std::round(x); });
         all.insert(all.end(), near.begin(), near.end());
       }
       return all;
     }},
    {"zemRemap, nearest, at (2.7, 3.2) and (5.2, 0.7)", 0,
     [](int mode) {
       const Remapping remapping = offPixels();
       Image dst = unwritten(ZEM_DEPTH_16U, remapping.size);
       return underMode(mode, dst, [&] { remapping.remap(dst, ZEM_INTER_NN); });
     },
     [](int mode) { return offPixels().model([mode](double x) { return pickedIn(mode, x); }); }},
    // Source position (2.7, 3.2) for destination pixel (2, 3), of an 8 x 8 source whose pixel
    // (x, y) is 10 y + x.
    {"nearest-neighbour warps at (2.7, 3.2): affine, shear, rotation, bilinear, perspective", 0,
     [](int mode) {
       const double affine[2][3] = {{1, 0, -0.7}, {0, 1, -0.2}};
       const double bilinear[2][4] = {{0, 1, 0, -0.7}, {0, 0, 1, -0.2}};
       const double perspective[3][3] = {{1, 0, -0.7}, {0, 1, -0.2}, {0, 0, 1}};
       const std::function<void(Image&, Image&)> warps[] = {
           [&](Image& src, Image& dst) { zemWarpAffine(src, dst, affine, ZEM_INTER_NN); },
           [](Image& src, Image& dst) { zemShear(src, dst, 0, 0, -0.7, -0.2, ZEM_INTER_NN); },
           [](Image& src, Image& dst) { zemRotate(src, dst, 0, -0.7, -0.2, ZEM_INTER_NN); },
           [&](Image& src, Image& dst) {
             zemWarpBilinear(src, dst, bilinear, ZEM_WARP_FROM_ROI, ZEM_INTER_NN);
           },
           [&](Image& src, Image& dst) {
             zemWarpPerspective(src, dst, perspective, ZEM_WARP_FROM_ROI, ZEM_INTER_NN);
           }};
       Samples picked;
       for (const auto& warp : warps) {
         Image src{ZEM_DEPTH_8U, {8, 8}};
         src.fill([](int x, int y, int) { return 10 * y + x; });
         Image dst = unwritten(ZEM_DEPTH_8U, {8, 8});
         picked.push_back(underMode(mode, dst, [&] { warp(src, dst); })[3 * 8 + 2]);
       }
       return picked;
     },
     [](int mode) {
       // The affine warps round to nearest in every mode.
       const double column = pickedIn(mode, 2.7), row = pickedIn(mode, 3.2);
       return Samples{33, 33, 33, 10 * row + column, 10 * row + column};
     }},
    {"zemZoom, linear, 1000 x 4 to 2998 columns, into a wider region", 1,
     [](int mode) {
       Image src{ZEM_DEPTH_8U, {1000, 4}};
       src.fill([](int x, int y, int) { return zoomedSource(x, y); });
       Image dst = unwritten(ZEM_DEPTH_8U, {kZoomedWidth + 12, 4});
       const Samples left = underMode(
           mode, dst, [&] { zemZoom(src, dst, kZoomedWidth, 1000, 1, 1, ZEM_INTER_LINEAR); });
       return zoomedColumns(left, [](int, int, double sample) { return sample; });
     },
     [](int) {
       const Samples none(size_t{kZoomedWidth + 12} * 4, 7);
       return zoomedColumns(none, [](int x, int y, double) { return zoomedSource(x / 3, y); });
     }},
    // Weights of a third and two thirds, seen whole in the results: over a pixel of 0 whose next
    // one is 1024, a linear result is 1024 times its float weight.
    {"zemZoom, linear, 32F 1000 x 2 to 2998 columns, and 2 x 1000 to 2998 rows", 1e-6,
     [](int mode) {
       Samples all;
       for (const bool across : {true, false}) {
         const auto size = [&](int length) { return across ? Size{length, 2} : Size{2, length}; };
         Image src{ZEM_DEPTH_32F, size(1000)};
         src.fill([&](int x, int y, int) { return (across ? x : y) % 2 != 0 ? 1024 : 0; });
         Image dst = unwritten(ZEM_DEPTH_32F, size(kZoomedWidth));
         const Size to = size(kZoomedWidth), from = size(1000);
         const Samples left = underMode(mode, dst, [&] {
           zemZoom(src, dst, to.width, from.width, to.height, from.height, ZEM_INTER_LINEAR);
         });
         const Samples over = overEvenPixels([&](int i, int j) {
           return across ? left[size_t(j) * kZoomedWidth + i] : left[size_t(i) * 2 + j];
         });
         all.insert(all.end(), over.begin(), over.end());
       }
       return all;
     },
     [](int) {
       Samples all;
       for (int twice = 0; twice < 2; ++twice) {
         const Samples over = overEvenPixels(
             [](int i, int) { return 1024 * double{nearestFloatOf((i % 3) / 3.0)}; });
         all.insert(all.end(), over.begin(), over.end());
       }
       return all;
     }},
    // The mean of a flat box of 1.0 is 9 times the float nearest 1/9, converted in the mode.
    {"zemDecimateBlur, nearest, flat 32F 300 x 30 by 1/3, box 3 x 3", 0,
     [](int mode) {
       Image src{ZEM_DEPTH_32F, {300, 30}};
       src.fill(1);
       Image dst = unwritten(ZEM_DEPTH_32F, {100, 10});
       const Samples left =
           underMode(mode, dst, [&] { zemDecimateBlur(src, dst, 1, 3, 1, 3, ZEM_INTER_NN, 3, 3); });
       return inside(left, {100, 10});
     },
     [](int mode) {
       const double mean = 9 * double{nearestFloatOf(1 / 9.0)};
       const RoundingMode rounding{mode};
       const volatile float converted = static_cast<float>(mean);
       return Samples(98 * 8, converted);
     }},
    {"zemDecimateBlur, linear, 6000 x 12 by 1/3, into a wider region", 0,
     [](int mode) {
       Image src{ZEM_DEPTH_16U, {6000, 12}};
       src.fill([](int x, int y, int) { return 100 + 7 * x + y; });
       Image dst = unwritten(ZEM_DEPTH_16U, {2010, 6});
       const Samples left = underMode(
           mode, dst, [&] { zemDecimateBlur(src, dst, 1, 3, 1, 3, ZEM_INTER_LINEAR, 3, 3); });
       return written(left);
     },
     [](int) {
       Samples flags;
       for (int y = 0; y < 6; ++y) {
         for (int x = 0; x < 2010; ++x) flags.push_back(x < 2000 && y < 4);
       }
       return flags;
     }},
    {"zemRealFft2D of a flat 97 x 101 8U image into 32S", 1,
     [](int mode) {
       Image src{ZEM_DEPTH_8U, {97, 101}}, dst{ZEM_DEPTH_32S, {97, 101}};
       src.fill(100);
       const Samples bins = underMode(mode, dst, [&] { zemRealFft2D(src, dst, ZEM_FFT_FORWARD); });
       zemRealFft2D(nullptr, nullptr, ZEM_FFT_FREE | ZEM_FFT_FORWARD);
       return bins;
     },
     [](int) {
       Samples bins(97 * 101, 0);
       bins[0] = 100 * 97 * 101;
       return bins;
     }},
    // Three roundings to floats near 2^31, whose steps are 256.
    {"zemScaleFP onto 32S over [-1e9, 1e9]", 3 * 256,
     [](int mode) {
       Image src{ZEM_DEPTH_32F, {std::ssize(kScaled), 1}, Samples(kScaled.begin(), kScaled.end())};
       Image dst{ZEM_DEPTH_32S, {std::ssize(kScaled), 1}};
       return underMode(mode, dst, [&] { zemScaleFP(src, dst, -1e9f, 1e9f); });
     },
     [](int) { return scaledLinearly(ZEM_DEPTH_32S); }},
    {"zemAllocateImageFP of 8U with 2.5 and of 32S with -3.5", 0,
     [](int mode) {
       Samples filled;
       for (const auto& [depth, value] : {std::pair{ZEM_DEPTH_8U, 2.5F}, {ZEM_DEPTH_32S, -3.5F}}) {
         Image image{depth, {3, 1}};
         ZemImage copy = *image;
         {
           const RoundingMode rounding{mode};
           zemAllocateImageFP(&copy, 1, value);
         }
         filled.push_back(depth == ZEM_DEPTH_8U
                              ? double(*reinterpret_cast<uint8_t*>(copy.imageData))
                              : *reinterpret_cast<int32_t*>(copy.imageData));
         zemDeallocateImage(&copy);
       }
       return filled;
     },
     [](int mode) {
       return Samples{roundedIn(mode, 2.5), roundedIn(mode, -3.5)};
     }},
    {"owniSatRow32F of 2^24 + 1 and -(2^24 + 3)", 0,
     [](int mode) {
       const int ints[] = {16777217, -16777219};
       float floats[2] = {};
       {
         const RoundingMode rounding{mode};
         owniSatRow32F(ints, floats, 2);
       }
       return Samples{floats[0], floats[1]};
     },
     [](int mode) {
       const RoundingMode rounding{mode};
       const volatile int first = 16777217, second = -16777219;
       const volatile float converted[] = {static_cast<float>(first), static_cast<float>(second)};
       return Samples{converted[0], converted[1]};
     }},
    // Exact sums of 32S samples that the builds form in floats, whose steps there are 128.
    {"32S float sums near 2^31: zemConvolve2D, zemBlur, zemFixedFilter", 3 * 256,
     [](int mode) {
       Samples all;
       const auto keep = [&](Samples samples, int x, const std::function<void(Image&, Image&)>& f) {
         Image src{ZEM_DEPTH_32S, {int(samples.size()), 1}, samples};
         Image dst{ZEM_DEPTH_32S, {int(samples.size()), 1}};
         all.push_back(underMode(mode, dst, [&] { f(src, dst); })[x]);
       };
       keep({-1050434670, 356708412}, 1, [](Image& src, Image& dst) {
         const int taps[] = {1, -1};
         ZemConvKernel* kernel = zemCreateConvKernel(2, 1, 0, 0, taps, 0);
         zemConvolve2D(src, dst, &kernel, 1, ZEM_COMBINE_SUM);
         zemDeleteConvKernel(kernel);
       });
       keep({979299463, 698834323}, 0,
            [](Image& src, Image& dst) { zemBlur(src, dst, 2, 1, 0, 0); });
       keep({-949146183, -275607545, 430505408}, 1,
            [](Image& src, Image& dst) { zemFixedFilter(src, dst, ZEM_FILTER_LAPLACIAN_3X3); });
       return all;
     },
     // 356708412 + 1050434670; the mean; 8 times the centre less its neighbours in the row.
     [](int) {
       return Samples{1407143082, 839066893, -1686219585};
     }},
    {"zemScaleFP onto 16S over [-1e9, 1e9]", 1,
     [](int mode) {
       Image src{ZEM_DEPTH_32F, {std::ssize(kScaled), 1}, Samples(kScaled.begin(), kScaled.end())};
       Image dst{ZEM_DEPTH_16S, {std::ssize(kScaled), 1}};
       return underMode(mode, dst, [&] { zemScaleFP(src, dst, -1e9f, 1e9f); });
     },
     [](int) { return scaledLinearly(ZEM_DEPTH_16S); }},
    // Toward zero a negative mean goes up, where the other modes' roundings of a value go their
    // own way whatever its sign.
    {"zemFixedFilter, 5 x 5 Gaussian of 32S impulses of -1000 and 1000", 0,
     [](int mode) {
       Image src = impulses();
       Image dst = unwritten(ZEM_DEPTH_32S, kImpulses);
       return underMode(mode, dst, [&] { zemFixedFilter(src, dst, ZEM_FILTER_GAUSSIAN_5X5); });
     },
     [](int mode) { return gaussianOfImpulses([mode](double x) { return roundedIn(mode, x); }); }},
};

TEST(FloatingState, WhatARoundingModeMovesAndWhatItKeeps) {
  for (const Scene& scene : kScenes) {
    for (const auto& [mode, name] : kRoundingModes) {
      SCOPED_TRACE(testing::Message() << scene.name << ", " << name);
      const Samples actual = scene.run(mode), wanted = scene.model(mode);
      ASSERT_EQ(actual.size(), wanted.size());
      int differences = 0;
      for (size_t i = 0; i < actual.size(); ++i) {
        if (std::abs(actual[i] - wanted[i]) <= scene.allowed || differences++ > 0) continue;
        ADD_FAILURE() << "sample " << i << " is " << actual[i] << " for " << wanted[i];
      }
      EXPECT_EQ(differences, 0);
    }
  }
}

// A caller may set the rounding modes of the x87 and of SSE apart. The 5 x 5 Gaussian on 32S then
// converts in the mode of the unit that does its float arithmetic: SSE on x86-64 and in the SSE
// build, the x87 in the other builds on i386.
TEST(FloatingState, TheGaussianOf32SRoundsInTheModeOfItsOwnUnit) {
  constexpr unsigned kX87TowardZero = _FPU_RC_ZERO, kSseTowardZero = 0x6000;
#ifdef __x86_64__
  const bool inSse = true;
#else
  const bool inSse = build() == Build::kSse;
#endif
  for (const bool sseTowardZero : {false, true}) {
    SCOPED_TRACE(sseTowardZero ? "SSE toward zero" : "x87 toward zero");
    FloatingState state = kDefaultFloatingState;
    (sseTowardZero ? state.mxcsr : state.control) |=
        sseTowardZero ? kSseTowardZero : kX87TowardZero;
    const int mode = inSse == sseTowardZero ? FE_TOWARDZERO : FE_TONEAREST;
    Image src = impulses();
    Image dst = unwritten(ZEM_DEPTH_32S, kImpulses);
    {
      const HeldFloatingState held{state};
      zemFixedFilter(src, dst, ZEM_FILTER_GAUSSIAN_5X5);
    }
    EXPECT_EQ(dst.samples(), gaussianOfImpulses([mode](double x) { return roundedIn(mode, x); }));
  }
}

// Flush-to-zero and denormals-are-zero act on what the library computes in SSE as on any other SSE
// arithmetic. On x86-64, where zemScaleFP computes in SSE in every build, a range of subnormal
// floats then gives 0 for every sample, or is refused as if it were empty; on i386 a result is 0
// or what it is without them.
TEST(FloatingState, FlushToZeroAndDenormalsAreZeroReachTheSseArithmetic) {
#ifdef __x86_64__
  constexpr bool kInSse = true;
#else
  constexpr bool kInSse = false;
#endif
  constexpr float kLow = 1e-39f, kHigh = 2e-39f;
  Image bytes{ZEM_DEPTH_8U, {64, 2}}, exact{ZEM_DEPTH_32F, {64, 2}};
  ASSERT_EQ(zemScaleFP(bytes, exact, kLow, kHigh), ZEM_OK);
  FloatingState state = kDefaultFloatingState;
  state.mxcsr |= kFlushToZero;
  Image flushed = unwritten(ZEM_DEPTH_32F, {64, 2});
  {
    const HeldFloatingState held{state};
    EXPECT_EQ(zemScaleFP(bytes, flushed, kLow, kHigh), ZEM_OK);
  }
  const Samples wanted = exact.samples(), left = flushed.samples();
  for (size_t i = 0; i < left.size(); ++i) {
    EXPECT_TRUE(left[i] == 0 || (!kInSse && left[i] == wanted[i])) << i << ": " << left[i];
  }

  state.mxcsr = kDefaultFloatingState.mxcsr | kDenormalsAreZero;
  for (const bool toFloats : {true, false}) {
    SCOPED_TRACE(toFloats ? "8U to 32F" : "32F to 8U");
    Image floats{ZEM_DEPTH_32F, {64, 2}};
    floats.fill(1.5e-39);
    int status = ZEM_OK;
    {
      const HeldFloatingState held{state};
      status = toFloats ? zemScaleFP(bytes, floats, kLow, kHigh)
                        : zemScaleFP(floats, bytes, kLow, kHigh);
    }
    if (kInSse || status != ZEM_OK) {
      EXPECT_EQ(status, ZEM_ERR_BAD_ARG);
      EXPECT_TRUE(reported(ZEM_ERR_BAD_ARG, "zemScaleFP", "((maxVal - minVal) <= 0.0f)"));
    }
  }
}

// A channel of interest is filtered by the FIR engine one sample at a time, its sums formed in
// extended precision in every build, on the x87, which rounds them in its own mode whatever SSE's
// is and keeps tiny values. A tap of 3 among zeros, over floats whose triples are not floats,
// overflow or lie below the normal numbers: a sum that the compiler shortened to a float product
// would follow SSE's rounding, flush-to-zero or denormals-are-zero.
TEST(FloatingState, TheFirSumsOfAChannelRoundOnTheX87Alone) {
  constexpr unsigned kDown = _FPU_RC_DOWN, kUp = _FPU_RC_UP, kTowardZero = _FPU_RC_ZERO;
  constexpr unsigned kX87 = kDefaultFloatingState.control, kSse = kDefaultFloatingState.mxcsr;
  // SSE holds the x87's rounding field three bits higher.
  constexpr FloatingState kApart[] = {
      {kX87, kSse | kTowardZero << 3 | kFlushToZero | kDenormalsAreZero},
      {kX87 | kDown, kSse},
      {kX87 | kUp, kSse | kDown << 3 | kFlushToZero},
      {kX87 | kTowardZero, kSse | kUp << 3 | kDenormalsAreZero},
  };
  constexpr double kSamples[] = {17689.66796875, -2e38, 3e38, 1e-40, -7.7e-39, 0.1, 1 / 3.0};
  constexpr int kLength = std::ssize(kSamples);
  // The tap of 3 lies on the anchor, so that output x comes from sample x alone.
  struct Taps {
    int count, anchor;
  };
  constexpr Taps kTaps[] = {{1, 0}, {2, 1}, {3, 1}, {5, 2}, {6, 4}};
  const auto record = [](ZemImage* image, Taps taps, float tap, bool isColumn) {
    std::vector<float> values(taps.count, 0);
    values[taps.anchor] = tap;
    const ZemConvKernelFP kernel{taps.count, taps.count, taps.anchor, taps.anchor, values.data()};
    return std::unique_ptr<RCkernel, decltype(&DeleteRCkernel)>{
        CreateRCkernel(image, 0, isColumn, &kernel), DeleteRCkernel};
  };
  struct Filter {
    const char* name;
    bool tripledIsColumn;
    void (*run)(ZemImage* src, ZemImage* dst, RCkernel* tripled, RCkernel* once);
  };
  const Filter kFilters[] = {
      {"RowFir", false,
       [](ZemImage* src, ZemImage* dst, RCkernel* row, RCkernel*) { RowFir(src, dst, row); }},
      {"ColFir", true,
       [](ZemImage* src, ZemImage* dst, RCkernel* column, RCkernel*) { ColFir(src, dst, column); }},
      {"SepFir, tripled along rows", false,
       [](ZemImage* src, ZemImage* dst, RCkernel* row, RCkernel* column) {
         SepFir(src, dst, row, column);
       }},
      {"SepFir, tripled along columns", true,
       [](ZemImage* src, ZemImage* dst, RCkernel* column, RCkernel* row) {
         SepFir(src, dst, row, column);
       }},
  };
  for (const int channels : {2, 3, 4}) {
    const Layout layout{.channels = channels, .coi = channels};
    Image src{ZEM_DEPTH_32F, {kLength, 1}, layout};
    src.fill([&](int x, int, int) { return kSamples[x]; });
    src.setBorder(ZEM_BORDER_REPLICATE);
    for (const Taps taps : kTaps) {
      for (const Filter& filter : kFilters) {
        const auto tripled = record(src, taps, 3, filter.tripledIsColumn);
        const auto once = record(src, {1, 0}, 1, !filter.tripledIsColumn);
        for (const FloatingState state : kApart) {
          SCOPED_TRACE(testing::Message() << filter.name << ", " << channels << " channels, "
                                          << taps.count << " taps, x87 0x" << std::hex
                                          << state.control << ", SSE 0x" << state.mxcsr);
          Image dst{ZEM_DEPTH_32F, {kLength, 1}, layout};
          Image expected{dst};
          for (int x = 0; x < kLength; ++x) {
            const auto sample = static_cast<float>(src.at(x, 0));
            volatile float rounded = 0;
            {
              const HeldFloatingState x87Alone{{state.control, kDefaultFloatingState.mxcsr}};
              const volatile long double sum = 3.0L * sample;
              rounded = static_cast<float>(sum);
            }
            expected.put(x, 0, 0, rounded);
          }
          {
            const HeldFloatingState held{state};
            filter.run(src, dst, tripled.get(), once.get());
          }
          EXPECT_EQ(zemGetErrStatus(), ZEM_OK);
          EXPECT_TRUE(sameSamples(dst, expected));
        }
      }
    }
  }
}

// The exception flags that the caller had raised, on the x87 and in SSE, are gone after a call that
// filters, with those that its float passes raise, in every mode: those of the C runtime, whose
// bits are the same in both units. The flag of a denormal operand is not among them, and may stay.
// A call that returns before it filters, or that copies, leaves the flags as they were.
TEST(FloatingState, TheFixedFilterClearsTheExceptionFlagsOfBothUnitsWhenItFilters) {
  struct Case {
    const char* name;
    int depth;
    int filter;
    bool clears;
    bool inPlace = false;
    int pending = ZEM_OK;
    bool onlyAlpha = false;
  };
  constexpr Case kCases[] = {
      {"the 3 x 3 Gaussian of 32F", ZEM_DEPTH_32F, ZEM_FILTER_GAUSSIAN_3X3, true},
      {"the 3 x 3 Gaussian of 1U", ZEM_DEPTH_1U, ZEM_FILTER_GAUSSIAN_3X3, true},
      {"the sharpening of 1U, a copy", ZEM_DEPTH_1U, ZEM_FILTER_SHARPEN_3X3, false},
      {"an unknown filter", ZEM_DEPTH_32F, ZEM_FILTER_SHARPEN_3X3 + 1, false},
      {"one image as both", ZEM_DEPTH_32F, ZEM_FILTER_GAUSSIAN_3X3, false, true},
      {"a pending status", ZEM_DEPTH_32F, ZEM_FILTER_GAUSSIAN_3X3, false, false, ZEM_ERR_FAILED},
      {"no channel but alpha", ZEM_DEPTH_32F, ZEM_FILTER_GAUSSIAN_3X3, false, false, ZEM_OK, true},
  };
  constexpr unsigned kDivisionByZero = 0x04;
  for (const Case& c : kCases) {
    for (const auto& [mode, name] : kRoundingModes) {
      SCOPED_TRACE(testing::Message() << c.name << ", " << name);
      const Layout layout{.alpha = c.onlyAlpha};
      Image src{c.depth, {1023, 7}, layout}, dst{c.depth, {1023, 7}, layout};
      const RoundingMode rounding{mode};
      std::feclearexcept(FE_ALL_EXCEPT);
      const volatile long double zero = 0;
      const volatile long double infinite = 1 / zero;  // on the x87 on either target
      EXPECT_TRUE(std::isinf(infinite));
      FloatingState raised = currentFloatingState();
      raised.mxcsr |= kDivisionByZero;
      setFloatingState(raised);
      zemSetErrStatus(c.pending);
      zemFixedFilter(src, c.inPlace ? src : dst, c.filter);
      std::uint16_t status = 0;
      asm volatile("fnstsw %0" : "=m"(status));
      const unsigned mxcsr = currentFloatingState().mxcsr;
      takeReports();
      if (c.clears) {
        EXPECT_EQ(status & FE_ALL_EXCEPT, 0) << "x87 status word " << std::hex << status;
        EXPECT_EQ(mxcsr & FE_ALL_EXCEPT, 0U);
      } else {
        EXPECT_NE(status & kDivisionByZero, 0) << "x87 status word " << std::hex << status;
        EXPECT_NE(mxcsr & kDivisionByZero, 0U);
      }
    }
  }
}

}  // namespace
}  // namespace zem::test
