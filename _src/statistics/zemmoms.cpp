// The moment functions: their checks, the moment table, and central and normalised moments.
#include <cmath>

#include "momentsums.h"
#include "tiles.h"
#include "x87control.h"
#include "zem/statistics.h"

namespace zem {
namespace {

// Sums pixel values weighted by powers of their coordinates, and derives central and normalised
// moments from those sums. Calls that take an image check it, narrow it to one rectangle and
// channel with actualROI, and set the image's roi to that while the sums run. Calls that take a
// table go through queryTable and read only what fillTable stored earlier. centralOfImage joins
// both paths, filling a local table and then querying it. A failed check is reported and yields 0,
// or leaves the table as it was.
constexpr char kModule[] = "zemMoms";
constexpr const char* kMissingTile = kTileFault<"image">.message;

// Rows of a square table. If kMaxMomentOrder is 3, (2, 1) lands at 2 * 4 + 1 = 9. It is constexpr
// so that central() can use it in case labels.
constexpr int entryIndex(int m, int n) { return m * (kMaxMomentOrder + 1) + n; }

bool checkOrder(const Reporter& report, int m, int n) {
  // Subtracting n, already known not to be negative, avoids the overflow that m + n could meet
  // with huge arguments.
  return report.require(m >= 0 && n >= 0 && m <= kMaxMomentOrder - n, ZEM_ERR_BAD_ARG,
                        "Illegal order of moment");
}

bool checkTable(const Reporter& report, const ZemMomentTable* table) {
  return report.require(table != nullptr, ZEM_ERR_NULL_PTR, "table==0");
}

bool checkImage(const Reporter& report, const ZemImage* image) {
  return checkHeaders(report, {image}) &&
         report.require(image->nChannels == 1 || coiOf(*image) != 0, ZEM_ERR_BAD_ARG,
                        "Only one channel can be proceed");
}

// The processed rectangle and channel. Nothing if it is empty, or after a report.
std::optional<ZemROI> actualROI(const Reporter& report, const ZemImage& image) {
  // An image of one channel or of 1-bit depth does not consult its channel of interest; it gets
  // channel 1 below.
  const bool usesCoi = image.nChannels > 1 && image.depth != ZEM_DEPTH_1U;
  unsigned uses = kUsesPixels;
  if (usesCoi) uses |= kUsesCoi;
  if (isMaskedImage(image)) uses |= kUsesMask;
  if (!checkAccess(report, {&image}, uses)) return std::nullopt;

  const Rect rect = rectAt(regionOf(image).origin(), commonMaskedSize({&image}));
  // Not an error, so nothing is reported. It also keeps zero sizes away from the reciprocals in
  // fillTable.
  if (rect.empty()) return std::nullopt;
  return roiOf(rect, usesCoi ? coiOf(image) : 1);
}

// Whether the table was written.
bool fillTable(const Reporter& report, ZemImage& image, ZemMomentTable& table) {
  std::optional<ZemROI> roi = actualROI(report, image);
  if (!roi) return false;
  // image.roi points at a local here, so it must not outlast this function. roi is declared first
  // and so outlives region.
  const ScopedValue region{image.roi, &*roi};
  const std::optional<MomentSums> sums = sumMoments(image);
  // Tested before the first entry is written, so a missing tile leaves the table untouched.
  if (!report.require(sums.has_value(), ZEM_ERR_BAD_ARG, kMissingTile)) return false;

  for (int m = 0; m <= kMaxMomentOrder; ++m) {
    for (int n = 0; m + n <= kMaxMomentOrder; ++n) {
      table.entry[entryIndex(m, n)].value = (*sums)[momentIndex(m, n)];
    }
  }
  // centroidOf turns these back into the middle of the rectangle: a width of 640 is kept as 1 /
  // 640, and 0.5 / (1 / 640) gives 320.
  table.entry[entryIndex(1, 0)].reciprocalSize = 1.0 / roi->width;
  table.entry[entryIndex(0, 1)].reciprocalSize = 1.0 / roi->height;
  return true;
}

double spatial(const ZemMomentTable& table, int m, int n) {
  return table.entry[entryIndex(m, n)].value;
}

struct Centroid {
  double x, y;
};

Centroid centroidOf(const ZemMomentTable& table) {
  // Without mass there is no centre of gravity to divide out, so the middle of the rectangle
  // stands in.
  if (std::abs(spatial(table, 0, 0)) > DBL_MIN) {
    const double reciprocal = 1.0 / spatial(table, 0, 0);
    return {spatial(table, 1, 0) * reciprocal, spatial(table, 0, 1) * reciprocal};
  }
  return {0.5 / table.entry[entryIndex(1, 0)].reciprocalSize,
          0.5 / table.entry[entryIndex(0, 1)].reciprocalSize};
}

// Expands the moment about the centroid into raw moments. Two pixels of value 1 at x = 0 and x = 2
// give m00 = 2, m10 = 2, m20 = 4 and a centroid of 1, so (2, 0) is 4 - 1 * 2 = 2.
double central(const ZemMomentTable& table, int m, int n) {
  const auto raw = [&](int p, int q) { return spatial(table, p, q); };
  const auto [x, y] = centroidOf(table);
  switch (entryIndex(m, n)) {
    case entryIndex(0, 0): return raw(0, 0);
    case entryIndex(2, 0): return raw(2, 0) - x * raw(1, 0);
    case entryIndex(0, 2): return raw(0, 2) - y * raw(0, 1);
    case entryIndex(1, 1): return raw(1, 1) - x * raw(0, 1);
    // The terms 3 * x * x * m10 and -x * x * x * m00 merge into 2 * x * x * m10, because x * m00
    // equals m10. The other third orders fold the same way.
    case entryIndex(3, 0): return raw(3, 0) - 3 * x * raw(2, 0) + 2 * x * x * raw(1, 0);
    case entryIndex(0, 3): return raw(0, 3) - 3 * y * raw(0, 2) + 2 * y * y * raw(0, 1);
    case entryIndex(2, 1):
      return raw(2, 1) - 2 * x * raw(1, 1) - y * raw(2, 0) + 2 * x * x * raw(0, 1);
    case entryIndex(1, 2):
      return raw(1, 2) - x * raw(0, 2) - 2 * y * raw(1, 1) + 2 * y * y * raw(1, 0);
    // (1, 0) and (0, 1) end here: about the centroid they vanish, as m10 - x * m00 is 0.
    default: return 0;
  }
}

enum class Scale { kPlain, kNormalized };

// Orders 2 and 3 both divide by mass squared, since 5 / 2 is 2; orders 0 and 1 divide by the mass
// itself.
double normalized(double moment, double mass, int order) {
  const int exponent = (order + 2) / 2;  // rounded down on purpose: callers rely on it
  return moment / std::pow(mass, exponent);
}

using Formula = double(const ZemMomentTable& table, int m, int n);

double queryTable(const Reporter& report, const ZemMomentTable* table, int m, int n,
                  Formula* formula, Scale scale) {
  // The formulas index the table unchecked, so both tests must come first. A bad order is reported
  // ahead of a null table.
  if (!checkOrder(report, m, n) || !checkTable(report, table)) return 0;
  const double moment = formula(*table, m, n);
  return scale == Scale::kPlain ? moment : normalized(moment, spatial(*table, 0, 0), m + n);
}

double spatialOfImage(const Reporter& report, ZemImage* image, int m, int n, Scale scale) {
  if (!checkImage(report, image) || !checkOrder(report, m, n)) return 0;
  std::optional<ZemROI> roi = actualROI(report, *image);
  if (!roi) return 0;

  const ScopedValue region{image->roi, &*roi};
  const std::optional<double> moment = sumMoment(*image, m, n);
  if (!report.require(moment.has_value(), ZEM_ERR_BAD_ARG, kMissingTile)) return 0;
  if (scale == Scale::kPlain) return *moment;
  // region is still in scope, so the mass covers the same rectangle and channel as the moment.
  const std::optional<double> mass = sumMoment(*image, 0, 0);
  if (!report.require(mass.has_value(), ZEM_ERR_BAD_ARG, kMissingTile)) return 0;
  return normalized(*moment, *mass, m + n);
}

double centralOfImage(const Reporter& report, ZemImage* image, int m, int n, Scale scale) {
  if (!checkImage(report, image) || !checkOrder(report, m, n)) return 0;
  // A central moment needs several raw ones, hence a whole table for a single result. Whoever
  // wants several moments of one image sums only once with zemMoments and the table functions.
  ZemMomentTable table{};
  return fillTable(report, *image, table) ? queryTable(report, &table, m, n, central, scale) : 0;
}

}  // namespace
}  // namespace zem

using namespace zem;

void zemMoments(ZemImage* image, ZemMomentTable* table) {
  const FullPrecision precision;
  const Reporter report{"zemMoments", kModule};
  if (checkImage(report, image) && checkTable(report, table)) fillTable(report, *image, *table);
}

double zemGetSpatialMoment(const ZemMomentTable* table, int m, int n) {
  const FullPrecision precision;
  return queryTable({"zemGetSpatialMoment", kModule}, table, m, n, spatial, Scale::kPlain);
}

double zemGetNormalizedSpatialMoment(const ZemMomentTable* table, int m, int n) {
  const FullPrecision precision;
  return queryTable({"zemGetNormalizedSpatialMoment", kModule}, table, m, n, spatial,
                    Scale::kNormalized);
}

double zemGetCentralMoment(const ZemMomentTable* table, int m, int n) {
  const FullPrecision precision;
  return queryTable({"zemGetCentralMoment", kModule}, table, m, n, central, Scale::kPlain);
}

double zemGetNormalizedCentralMoment(const ZemMomentTable* table, int m, int n) {
  const FullPrecision precision;
  return queryTable({"zemGetNormalizedCentralMoment", kModule}, table, m, n, central,
                    Scale::kNormalized);
}

double zemSpatialMoment(ZemImage* image, int m, int n) {
  const FullPrecision precision;
  return spatialOfImage({"zemSpatialMoment", kModule}, image, m, n, Scale::kPlain);
}

double zemNormalizedSpatialMoment(ZemImage* image, int m, int n) {
  const FullPrecision precision;
  return spatialOfImage({"zemNormalizedSpatialMoment", kModule}, image, m, n, Scale::kNormalized);
}

double zemCentralMoment(ZemImage* image, int m, int n) {
  const FullPrecision precision;
  return centralOfImage({"zemCentralMoment", kModule}, image, m, n, Scale::kPlain);
}

double zemNormalizedCentralMoment(ZemImage* image, int m, int n) {
  const FullPrecision precision;
  return centralOfImage({"zemNormalizedCentralMoment", kModule}, image, m, n, Scale::kNormalized);
}
