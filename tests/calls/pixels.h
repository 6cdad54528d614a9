// The table's calls that work pixel by pixel, and its statistics.
#pragma once

#include <cfloat>
#include <climits>
#include <cmath>

#include "scene.h"

namespace zem::test {

// Each call draws images and arguments from a Scene, runs a library entry on them and leaves the
// scene to judge the outcome. Status codes go to s.status and numbers to s.keep, while samples
// need no step here because the scene collects them from its images. Anything that shapes an
// image, such as its model or depth, must be set in s.shape before the image is first asked for.
// Parameter records pass through s.record with a function that can damage them, and the level
// tables damage themselves.
inline ZemImage* recordOf(Image& image) { return image; }

template <auto operation>
void unary(Scene& s) {
  operation(s.src(), s.dstOrSrc());
}

template <auto operation>
void binary(Scene& s) {
  operation(s.src(), s.oneIn(8) ? s.src() : s.image(), s.dstOrSrc());
}

template <auto operation>
void withConstant(Scene& s) {
  operation(s.src(), s.dstOrSrc(), s.number(-9, 200));
}

template <auto relation>
void compare(Scene& s) {
  s.status(relation(s.src(), s.image(), s.plane(ZEM_DEPTH_1U)));
}

template <auto relation>
void compareWithInt(Scene& s) {
  s.status(relation(s.src(), s.number(-9, 200), s.plane(ZEM_DEPTH_1U)));
}

template <auto relation>
void compareWithFloat(Scene& s) {
  s.status(relation(s.src(), s.single(-9, 9), s.plane(ZEM_DEPTH_1U)));
}

// Scene::kind looks names up by the value's distance from the lowest, here 0, so their order must
// follow the operator codes.
inline constexpr const char* kOperators[] = {"over", "in", "out", "atop", "xor", "plus"};

inline int constantAlpha(Scene& s) { return s.oneIn(2) ? -1 : s.number(0, 255); }

inline void preMultiply(Scene& s) {
  FLOAT_RELEASE = s.oneIn(2);
  zemPreMultiplyAlpha(s.dst(), constantAlpha(s));
  // The switch outlives the call, so it is put back to 0 for whatever runs next.
  FLOAT_RELEASE = 0;
}

inline void compositeWithConstants(Scene& s) {
  zemAlphaCompositeC(s.src(), s.image(), s.dstOrSrc(), s.kind(0, ZEM_COMPOSITE_PLUS, kOperators),
                     constantAlpha(s), constantAlpha(s), s.number(0, 1), s.number(0, 1));
}

inline void composite(Scene& s) {
  // Every call of the lambda draws anew, so any mix of null and separate alpha images can come up.
  const auto alphaImage = [&] { return s.oneIn(2) ? recordOf(s.image()) : nullptr; };
  zemAlphaComposite(s.src(), s.image(), s.dstOrSrc(), s.kind(0, ZEM_COMPOSITE_PLUS, kOperators),
                    alphaImage(), alphaImage(), alphaImage(), s.number(0, 1), s.number(0, 1));
}

// The initialisers check nothing, so a record may hold anything.
inline void spoilNoise(Scene& s, ZemNoiseParam& param) {
  param.intParam1 = s.pick(std::array{INT_MIN, INT_MAX});
  param.intParam2 = s.pick(std::array{INT_MIN, -1, INT_MAX});
  param.floatParam1 = s.single(-9, 9);
  param.floatParam2 = s.oneIn(2) ? -1 : s.single(-99, 99);
}

inline void addNoise(Scene& s) {
  ZemNoiseParam param{};
  constexpr const char* kKinds[] = {"uniform", "Gaussian"};
  const int kind = s.kind(ZEM_NOISE_UNIFORM, ZEM_NOISE_GAUSSIAN, kKinds);
  // A stray kind, neither uniform nor Gaussian, takes the Gaussian initialisers and still reaches
  // zemNoiseImage unchanged.
  const bool uniform = kind == ZEM_NOISE_UNIFORM;
  (uniform ? zemNoiseUniformInit : zemNoiseGaussianInit)(&param, 1, s.number(-9, 9),
                                                         s.number(0, 99));
  (uniform ? zemNoiseUniformInitFP : zemNoiseGaussianInitFP)(&param, s.number(0, 9),
                                                             s.single(-9, 9), s.single(0, 99));
  s.status(zemNoiseImage(s.dst(), s.record(&param, spoilNoise), kind));
}

inline void scale(Scene& s) {
  ZemImage* from = s.src();
  ZemImage* to = s.imageOf(ZEM_DEPTH_32F);
  // Only the pointers change places: the scene's source is made first either way, and the float
  // image serves as input or as output.
  if (s.oneIn(2)) std::swap(from, to);
  s.status(zemScaleFP(from, to, s.single(-1, 0), s.single(1, 241)));
}

inline void copyFirstByte(const ZemImage*, void* from, ZemImage*, void* to) {
  *static_cast<char*>(to) = *static_cast<char*>(from);
}

inline void toRgb(Scene& s, const char* model, void (*conversion)(const ZemImage*, ZemImage*)) {
  // An image gets its names when it is made, and s.src() makes it just once, so the model has to
  // be set first.
  s.shape.model = model;
  conversion(s.src(), s.dstOrSrc());
}

inline void twist(Scene& s) {
  int entries[16];
  for (int& entry : entries) entry = s.number(-99, 99);
  ZemColorTwist* matrix = zemCreateColorTwist(entries, 0);
  if (!matrix) return;
  zemSetColorTwist(matrix, entries, s.number(0, 31));
  // The scaling values lie just outside the 0 to 31 used above, or far below it. The plus sign
  // below turns the lambda into a plain function pointer.
  const auto spoil = [](Scene& s, ZemColorTwist& twist) {
    s.oneIn(2) ? void(twist.scalingValue = s.pick(std::array{-1, 32, INT_MIN}))
               : void(twist.data[s.pick(0, 15)] = s.pick(std::array{INT_MIN, INT_MAX}));
  };
  zemApplyColorTwist(s.src(), s.dstOrSrc(), s.record(matrix, +spoil), s.number(-9, 9));
  // The matrix came from the library, so it goes back there, and only after the call that reads
  // it.
  zemDeleteColorTwist(matrix);
}

inline void convert(Scene& s) {
  // Set before the copy, so that both shapes do without a region and a channel of interest.
  s.shape.whole = true;
  Shape other = s.shape;
  other.depth = s.pick(kIntegerDepths);
  const auto name = [](int kind) { return std::string{"to "} + depthName(kIntegerDepths[kind]); };
  if (const auto kind = s.kindOf(int(std::size(kIntegerDepths)), name)) {
    other.depth = kIntegerDepths[*kind];
  }
  other.layout.planar = s.oneIn(2);
  other.layout.origin = s.oneIn(2);
  zemConvert(s.src(), s.image(other));
}

// A dither, one of the kinds of a call that takes one.
inline int dither(Scene& s) {
  // These names pair by position with the codes in the list below; a change to one list needs the
  // same change to the other.
  constexpr const char* kDithers[] = {"no dither", "Floyd-Steinberg", "Jarvis-Judice-Ninke",
                                      "Stucki", "Bayer"};
  return s.kind(
      {ZEM_DITHER_NONE, ZEM_DITHER_FS, ZEM_DITHER_JJH, ZEM_DITHER_STUCKEY, ZEM_DITHER_BAYER},
      kDithers);
}

inline void reduceBits(Scene& s) {
  s.shape.whole = true;
  Shape reduced = s.shape;
  reduced.depth = s.pick(std::array{ZEM_DEPTH_8U, ZEM_DEPTH_1U, ZEM_DEPTH_16U, ZEM_DEPTH_32S});
  // It writes 1-bit rows as whole bytes, which would count as a write to their padding.
  if (reduced.depth == ZEM_DEPTH_1U) reduced.size.width = (reduced.size.width + 7) / 8 * 8;
  Image& dst = s.image(reduced);
  // Scene::image may still stray from the wanted depth and size, so the record that was really
  // made is tested. A wanted width of 13 became (13 + 7) / 8 * 8 = 16 above, but a stray one can
  // be 13 again.
  if (dst->depth == ZEM_DEPTH_1U && dst->width % 8 != 0) return;
  zemReduceBits(s.src(), dst, s.oneIn(2) ? s.number(0, 100) : 0, dither(s), s.number(2, 257));
}

template <auto measure>
void moment(Scene& s) {
  s.keep(measure(s.src(), s.number(0, 3), s.number(0, 2)));
}

inline void moments(Scene& s) {
  ZemMomentTable table{};
  zemMoments(s.src(), s.spoilsParameters() && s.oneIn(2) ? nullptr : &table);
  // The table began as zeros, so these reads are defined even when the call above got a null
  // pointer.
  for (const auto read : {zemGetSpatialMoment, zemGetNormalizedSpatialMoment, zemGetCentralMoment,
                          zemGetNormalizedCentralMoment}) {
    s.keep(read(&table, s.number(0, 2), s.number(0, 1)));
  }
}

// A level table for each channel. Their values are results of the scene.
struct Tables {
  explicit Tables(Scene& s) : scene{s} {
    for (int c = 0; c < 4; ++c) {
      const int count = s.pick(2, 4);
      // The stride spreads the keys over the levels: for 8-bit images the first is 0 or 1 and the
      // next are 65, 129 and 193, unless a number strays. With stride 0 they stay within 0 and 1.
      const int stride = s.shape.depth == ZEM_DEPTH_1U   ? 0
                         : s.shape.depth == ZEM_DEPTH_8U ? 64
                                                         : 16384;
      for (int i = 0; i < count; ++i)
        keys[c].push_back(s.number(i * stride + (i > 0), i * stride + 1));
      for (int i = 1; i < count; ++i) values[c].push_back(s.number(0, 255));
      for (int i = 1; i < count; ++i) slopes[c].push_back(s.number(-2, 2));
      // The table points into the vectors, so they must be full by now: a later push_back could
      // move their storage. There is one value and one slope fewer than keys, one for each
      // interval.
      tables[c] = {count, keys[c].data(), values[c].data(), slopes[c].data(), s.number(0, 1)};
      pointers[c] = &tables[c];
      if (s.spoilsParameters() && s.oneIn(2)) spoil(c);
    }
  }

  // The calls write into the tables, so a faulty one is not a copy.
  void spoil(int c) {
    ZemLut& table = tables[c];
    switch (scene.pick(0, 5)) {
      case 0: pointers[c] = nullptr; return;
      case 1: table.num = scene.pick(std::array{1, 0, -1, INT_MIN}); return;
      case 2: table.key = nullptr; return;
      case 3: table.value = nullptr; return;
      case 4: table.slope = nullptr; return;
      // The swap happens inside the vector, so table.key stays valid while the order of the keys
      // is broken.
      default: std::swap(keys[c].front(), keys[c].back()); return;
    }
  }

  // Reads the vectors and not the tables, whose pointers and counts spoil may have changed.
  ~Tables() {
    for (const std::vector<int>& channel : values) {
      for (const int value : channel) scene.keep(value);
    }
  }

  Scene& scene;
  std::vector<int> keys[4], values[4], slopes[4];
  ZemLut tables[4];
  ZemLut* pointers[4];
};

template <auto operation>
void mapLevels(Scene& s) {
  // The temporary Tables lives until the end of this whole expression, so its pointers hold during
  // the call and its destructor keeps the values that the call has left. With a null argument no
  // tables are made and no values are kept.
  operation(s.src(), s.dstOrSrc(),
            s.spoilsParameters() && s.oneIn(4) ? nullptr : Tables{s}.pointers);
}

}  // namespace zem::test
