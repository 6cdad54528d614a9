// Every call of the table under a floating-point state that a caller may have set: another x87
// precision, another rounding mode. The precision changes no result but those of zemFixedFilter's
// float passes, which may round otherwise but never collapse; no mode takes a call outside its
// images; the caller's state is back after each call; and no tile callback runs under a precision
// of the library's.
#include <fenv.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <csignal>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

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

TEST(FloatingState, NoRoundingModeTakesACallOutsideItsImages) {
  const Call* last = nullptr;
  int scene = 0;
  forEachTameScene([&](const Call& call, const SceneBytes& bytes, const Outcome&) {
    scene = &call == last ? scene + 1 : 1;
    last = &call;
    for (const auto& [mode, name] : kRoundingModes) {
      SCOPED_TRACE(name);
      const CaseInProgress named{std::string{call.name} + ", accepted scene " +
                                 std::to_string(scene) + ", " + name};
      const HeldFloatingState held{kDefaultFloatingState};
      ASSERT_EQ(fesetround(mode), 0);
      performIn(currentFloatingState(), call, bytes);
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
