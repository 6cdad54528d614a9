// What the entry points of the family share: their checks, and the two frames of the warps.
#pragma once

#include <optional>

#include "geometry.h"
#include "guards.h"
#include "zem/warp.h"

namespace zem::warp {

constexpr const char* kModule = "zemwarp";
constexpr const char* kSignedDepth = "srcImage->depth & ZEM_DEPTH_SIGN";
constexpr const char* kThinSource = "srcImage Rectangle ROI is degenerate to length or point";

// Reports each difference in depth, origin and data order, and a signed depth.
void reportMismatches(const Reporter& report, const ZemImage& src, const ZemImage& dst,
                      const char* signedMessage = kSignedDepth);

// The check that ends those: the images are two records, and no failure is pending.
[[nodiscard]] bool checkApartAndClear(const Reporter& report, const ZemImage* src,
                                      const ZemImage* dst);

// The headers, then the two above.
[[nodiscard]] bool checkPair(const Reporter& report, const ZemImage* src, const ZemImage* dst);

[[nodiscard]] bool checkChannels(const Reporter& report, const ZemImage& src, const ZemImage& dst);
[[nodiscard]] bool checkArray(const Reporter& report, const void* array);
[[nodiscard]] bool checkConvex(const Reporter& report, const Vertex quad[4]);

// Reports a pending failure as ZEM_ERR_NESTED. True if there is none.
bool checkNested(const Reporter& report);

// `interpolate` lowered to what the source is large enough for; nothing after a report.
std::optional<int> usableInterpolation(const Reporter& report, const ZemImage& src,
                                       int interpolate);

// The channels that can be moved: a 1-bit image in pixel order has only one that can be addressed.
inline int movedChannels(const ZemImage& src, const ZemImage& dst) {
  const bool single = src.depth == ZEM_DEPTH_1U && !(isPlanar(src) && isPlanar(dst));
  return std::min(processedChannels(src), single ? 1 : kMaxChannels);
}

// A rectangle inside an image, in memory: where it lies, or gathered from tiles.
class Window {
 public:
  // False if a tile or memory is lacking, or a tile callback reported a failure.
  [[nodiscard]] bool open(const ZemImage& image, Rect rect);

  // The first processed channel of the first pixel.
  View view() const { return view_; }

 private:
  BorderedRect copy_;
  View view_;
};

enum class WarpKind { kAffine, kBilinear, kPerspective };

// A warp whose arguments have passed the entry point's checks.
struct Warp {
  const Reporter& report;
  const ZemImage& src;
  const ZemImage& dst;
  const Vertex* quad;
  int interpolate;
  WarpKind kind;

  int mode() const { return interpolate & ~ZEM_SMOOTH_BORDER; }
};

// Maps the source region onto the quadrangle.
void ownWarpFromROI(const Warp& warp);

// Maps the quadrangle onto the destination region. It is never affine.
void ownWarpToROI(const Warp& warp);

}  // namespace zem::warp
