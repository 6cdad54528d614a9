// Depths, random numbers and the table of layouts.
#include <cfloat>
#include <cmath>
#include <random>

#include "image.h"

namespace zem::test {
namespace {

// randomInt and randomReal draw from this one sequence, so an additional draw anywhere shifts
// every later value until seedRandom starts it again.
std::mt19937 generator;

// Each row is a source and a destination. Both must have the same plane order and the same number
// of processed channels: four channels with alpha may face three without, and one channel of
// interest may face another. A new row has to keep to this.
const LayoutPair kLayoutPairs[] = {
    {{}, {}},
    {{.margin = {3, 2}}, {.margin = {5, 1}, .align = 16}},
    {{.margin = {1, 1}, .masked = true}, {}},
    {{.masked = true}, {.margin = {6, 0}, .masked = true}},
    {{.margin = {3, 1}, .tile = {8, 5}}, {}},
    {{}, {.margin = {2, 3}, .masked = true, .tile = {11, 4}}},
    {{.margin = {9, 2}, .tile = {7, 6}}, {.margin = {1, 5}, .tile = {16, 4}}},
    {{.channels = 2}, {.channels = 2, .margin = {1, 0}}},
    {{.channels = 3}, {.channels = 3}},
    {{.channels = 4}, {.channels = 4}},
    {{.channels = 3, .margin = {2, 1}}, {.channels = 3, .masked = true}},
    {{.channels = 4, .alpha = true}, {.channels = 4, .alpha = true}},
    {{.channels = 4, .alpha = true}, {.channels = 3}},
    {{.channels = 3, .tile = {9, 3}}, {.channels = 4, .alpha = true, .masked = true}},
    {{.channels = 3, .coi = 3}, {.channels = 3, .coi = 1}},
    {{.channels = 3, .coi = 2, .masked = true}, {.channels = 4, .coi = 4, .tile = {10, 7}}},
    {{.channels = 3, .planar = true}, {.channels = 3, .planar = true, .margin = {2, 2}}},
    {{.channels = 4, .alpha = true, .planar = true},
     {.channels = 4, .alpha = true, .planar = true, .masked = true}},
    {{.channels = 3, .planar = true, .coi = 2}, {.channels = 2, .planar = true, .coi = 1}},
    {{.channels = 3, .planar = true, .margin = {4, 1}, .masked = true, .tile = {12, 5}},
     {.channels = 3, .planar = true, .tile = {8, 8}}},
};

}  // namespace

const char* depthName(int depth) {
  // The names stand in the order of depthSlot's results, which index them unchecked.
  constexpr const char* kNames[] = {"1U", "8U", "8S", "16U", "16S", "32S", "32F"};
  return kNames[depthSlot(depth)];
}

double lowestOf(int depth) {
  if (depth == ZEM_DEPTH_32F) return -FLT_MAX;
  // 8S gives -2^7 = -128; the unsigned depths give 0.
  return isSigned(depth) ? -std::ldexp(1, bitsPerSample(depth) - 1) : 0;
}

// 8U gives 2^8 - 1 = 255, and 8S, with one bit less, 127.
double highestOf(int depth) {
  if (depth == ZEM_DEPTH_32F) return FLT_MAX;
  // In integers: at a caller's 24-bit precision the x87 would round 2^31 - 1 up to 2^31.
  return static_cast<double>((int64_t{1} << (bitsPerSample(depth) - isSigned(depth))) - 1);
}

double limited(double value, int depth) {
  if (depth == ZEM_DEPTH_32F) return roundedTo<float>(value);
  // For 8U, 300 becomes 255 and -1 becomes 0. A fraction within the limits stays a fraction, hence
  // the demand for whole values.
  return std::clamp(value, lowestOf(depth), highestOf(depth));
}

void seedRandom(unsigned seed) { generator.seed(seed); }

int randomInt(int lowest, int highest) {
  // The subtraction is done in 64 bits because the full range of int has 2^32 values, which
  // neither int nor unsigned can count.
  const auto span = static_cast<uint64_t>(int64_t{highest} - lowest + 1);
  // Scales a 32-bit draw to 0..span-1 by the high half of the product: with a span of 6, a draw of
  // 2^31 gives 3. Even a span of 2^32 keeps the product within 64 bits.
  return static_cast<int>(lowest + static_cast<int64_t>((generator() * span) >> 32));
}

double randomReal(double lowest, double highest) {
  // The scaled draw lies in [0, 1), so a draw of 2^31 gives the middle of the range.
  return roundedTo<double>(lowest + (highest - lowest) * std::ldexp(generator(), -32));
}

// Margin sizes, origin and alignment are not printed, so layouts that differ only in these read
// alike in a trace.
std::ostream& operator<<(std::ostream& out, const Layout& layout) {
  out << layout.channels << (layout.planar ? " planes" : " channels");
  if (layout.alpha) out << ", alpha";
  if (layout.coi != 0) out << ", coi " << layout.coi;
  if (layout.margin != Point{}) out << ", region";
  if (layout.masked) out << ", mask";
  if (!layout.tile.empty()) out << ", tiles " << layout.tile.width << 'x' << layout.tile.height;
  return out;
}

void forEachLayout(std::span<const int> depths,
                   const std::function<void(int depth, const LayoutPair&)>& test) {
  for (const int depth : depths) {
    for (const LayoutPair& pair : kLayoutPairs) {
      if (depth == ZEM_DEPTH_1U && (pair.src.channels > 1 || pair.dst.channels > 1)) continue;
      SCOPED_TRACE(testing::Message()
                   << depthName(depth) << ": " << pair.src << " -> " << pair.dst);
      // A failed ASSERT in `test` leaves only that call; the loop goes on with the next pair.
      test(depth, pair);
    }
  }
}

}  // namespace zem::test
