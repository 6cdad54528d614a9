// Building a colour table from an image by median cut.
#include <array>

#include "dibpixels.h"
#include "palettes.h"

namespace zem {
namespace {

// Levels of red, green and blue. Gray uses only the first.
using Cell = std::array<int, 3>;

// The cells from lo to hi, both included, and the number of pixels in them.
struct McBox {
  Cell lo;
  Cell hi;
  uint32_t count;
};

// Counts pixels by gray value, or by the top six bits of each colour.
class Histogram : NonCopyable {
 public:
  explicit Histogram(bool gray) : gray_{gray}, counters_{cellCount()} {
    if (counters_) std::fill_n(counters_.data(), cellCount(), 0);
  }

  explicit operator bool() const { return bool{counters_}; }

  McBox whole() const {
    return {{}, gray_ ? Cell{kWhite} : Cell{kSide - 1, kSide - 1, kSide - 1}, 0};
  }

  void add(RGBQUAD color) {
    const Cell cell{color.rgbRed / kCellWidth, color.rgbGreen / kCellWidth,
                    color.rgbBlue / kCellWidth};
    ++counters_[gray_ ? color.rgbRed : indexOf(cell)];
  }

  // Calls visit(cell, pixels) for the cells of a box that are not empty, red varying fastest.
  template <class Visit>
  void forEachCell(const McBox& box, Visit visit) const {
    Cell cell;
    for (cell[2] = box.lo[2]; cell[2] <= box.hi[2]; ++cell[2]) {
      for (cell[1] = box.lo[1]; cell[1] <= box.hi[1]; ++cell[1]) {
        for (cell[0] = box.lo[0]; cell[0] <= box.hi[0]; ++cell[0]) {
          if (const uint32_t pixels = counters_[indexOf(cell)]) visit(cell, pixels);
        }
      }
    }
  }

  // The mean of a box's pixels, each standing at the low corner of its cell.
  RGBQUAD meanOf(const McBox& box) const {
    std::array<uint64_t, 3> sums{};
    forEachCell(box, [&](Cell cell, uint64_t pixels) {
      for (int axis = 0; axis < 3; ++axis) sums[axis] += cell[axis] * pixels;
    });
    const auto mean = [&](int axis, int scale) { return int(sums[axis] * scale / box.count); };
    if (gray_) return grayOf(mean(0, 1));
    return colorOf(mean(0, kCellWidth), mean(1, kCellWidth), mean(2, kCellWidth));
  }

 private:
  static constexpr int kSide = 64;
  static constexpr int kCellWidth = 256 / kSide;

  static int indexOf(Cell cell) { return cell[0] + kSide * (cell[1] + kSide * cell[2]); }
  int cellCount() const { return indexOf(whole().hi) + 1; }

  bool gray_;
  Buffer<uint32_t> counters_;
};

// The tightest box around the pixels of one that has some, with their count.
McBox NewCubeBounds(const McBox& box, const Histogram& histogram) {
  McBox tight{box.hi, box.lo, 0};
  histogram.forEachCell(box, [&](Cell cell, uint32_t pixels) {
    for (int axis = 0; axis < 3; ++axis) {
      tight.lo[axis] = std::min(tight.lo[axis], cell[axis]);
      tight.hi[axis] = std::max(tight.hi[axis], cell[axis]);
    }
    tight.count += pixels;
  });
  return tight;
}

int longestAxis(const McBox& box) {
  const Cell extents{box.hi[0] - box.lo[0], box.hi[1] - box.lo[1], box.hi[2] - box.lo[2]};
  return int(std::max_element(extents.begin(), extents.end()) - extents.begin());
}

// The last level below the cut that comes nearest to halving a tight box. Both ends of such a box
// hold pixels, so neither part is ever empty.
int medianLevel(const McBox& box, int axis, const Histogram& histogram) {
  std::array<uint32_t, 256> planes{};
  histogram.forEachCell(box, [&](Cell cell, uint32_t pixels) { planes[cell[axis]] += pixels; });
  const uint32_t half = box.count / 2;
  uint32_t before = 0;
  int level = box.lo[axis];
  while (before + planes[level] <= half) before += planes[level++];
  return half - before < before + planes[level] - half ? level - 1 : level;
}

// Leaves the lower part in `box` and gives the upper one.
McBox split(McBox& box, const Histogram& histogram) {
  const int axis = longestAxis(box);
  McBox upper = box;
  box.hi[axis] = medianLevel(box, axis, histogram);
  upper.lo[axis] = box.hi[axis] + 1;
  box = NewCubeBounds(box, histogram);
  return NewCubeBounds(upper, histogram);
}

// Makes at most `most` boxes and gives their number: one for each cell if those are so few, and
// otherwise by passes that split every box once, oldest first.
int makeBoxes(const Histogram& histogram, McBox* boxes, int most) {
  int count = 0;
  histogram.forEachCell(histogram.whole(), [&](Cell cell, uint32_t pixels) {
    if (count < most) boxes[count] = {cell, cell, pixels};
    ++count;
  });
  if (count <= most) return count;

  boxes[0] = NewCubeBounds(histogram.whole(), histogram);
  for (count = 1; count < most;) {
    for (int i = 0, existing = count; i < existing && count < most; ++i) {
      if (boxes[i].lo != boxes[i].hi) boxes[count++] = split(boxes[i], histogram);
    }
  }
  return count;
}

}  // namespace
}  // namespace zem

using namespace zem;

int ownSetMCPalette(BITMAPINFOHEADER* dib, const ZemImage* image) {
  if (dib->biBitCount > 8) return 0;
  if (image->depth == ZEM_DEPTH_1U) {
    dib->biClrUsed = 2;
    return SetPopulatePalette(dib, 1);
  }
  const bool gray = image->nChannels == 1;
  const Sequence sequence = gray ? Sequence::kGray : sequenceOf(*image);
  if (!hasPixelForm(*image) ||
      (!gray && sequence != Sequence::kRgb && sequence != Sequence::kBgr)) {
    return 0;
  }

  Histogram histogram{gray};
  const int nColors = 1 << dib->biBitCount;
  const Buffer<McBox> boxes{nColors};
  if (!histogram || !boxes) return 0;
  readImageColors(*image, sequence, [&](Point, Colors colors) {
    for (const RGBQUAD color : colors) histogram.add(color);
  });
  const int count = makeBoxes(histogram, boxes.data(), nColors);
  for (int i = 0; i < count; ++i) colorTableOf(*dib)[i] = histogram.meanOf(boxes[i]);
  dib->biClrUsed = count;
  return 1;
}
