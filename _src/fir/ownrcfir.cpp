// The FIR drivers. They check the request and hand the region, line by line, to the kernels of the
// linked build's tables.
#include "dispatch.h"
#include "masks.h"
#include "windows.h"
#include "x87control.h"

namespace zem {
namespace {

// ---- Checks ----

// The lines of the image that a driver in memory filters: RowFir filters rows of the image and
// ColFir columns of it, so across those lines a region has to stay inside. Along them, and in the
// separable and tiled drivers in every direction, outputs beyond the image read its border modes.
enum class Lines { kAny, kImageRows, kImageColumns };

// What a driver asks of the images.
struct Pass {
  Delivery delivery;
  Lines lines;
  Window window;  // of each output, in the source
};

bool isUsable(const RCkernel* kernel) {
  return kernel && kernel->taps && kernel->storedLength >= kernel->nTaps &&
         kernel->rightExtent >= 0 && kernel->rightExtent < kernel->nTaps;
}

// Whether these records can filter. A refusal sets the status.
bool areUsable(std::initializer_list<const RCkernel*> kernels) {
  const bool usable = std::ranges::all_of(kernels, isUsable);
  if (!usable) zemSetErrStatus(ZEM_ERR_BAD_ARG);
  return usable;
}

bool haveMatchingLayouts(const ZemImage& src, const ZemImage& dst) {
  const bool lacksKernel = src.depth == ZEM_DEPTH_1U && !IsPlanedImage(src);
  const bool overfillsChannel = coiOf(dst) > 0 && processedChannels(src) > 1;
  return src.depth == dst.depth && src.dataOrder == dst.dataOrder &&
         src.nChannels == dst.nChannels && !lacksKernel && !overfillsChannel;
}

bool canDeliver(const ZemImage& src, const ZemImage& dst, Delivery delivery) {
  if (delivery == Delivery::kInMemory) return src.imageData && dst.imageData;
  return (src.imageData || src.tileInfo) && dst.tileInfo;
}

bool hasRoom(const ZemImage& image, Size size) {
  const Rect rect = rectAt(rectOf(*image.roi).origin(), size);
  return intersection(rect, boundsOf(image)) == rect;
}

// Whether the rows or columns of a source region that a pass filters in place lie in the image.
bool coversLines(const ZemImage& src, Rect region, const Pass& pass) {
  if (pass.delivery == Delivery::kByTiles || pass.lines == Lines::kAny) return true;
  const Rect lines = pass.lines == Lines::kImageRows ? Rect{0, region.y, 1, region.height}
                                                     : Rect{region.x, 0, region.width, 1};
  return intersection(lines, boundsOf(src)) == lines;
}

// Whether all windows of a source region that is not empty have coordinates that an int holds.
bool windowsFitInts(Rect region, Window window) {
  const Point after = window.after();
  return fitsInt(int64_t{region.x} - window.anchor.x) &&
         fitsInt(int64_t{region.y} - window.anchor.y) &&
         fitsInt(int64_t{region.x} + region.width - 1 + after.x) &&
         fitsInt(int64_t{region.y} + region.height - 1 + after.y);
}

// The status with which to refuse these images, or ZEM_OK.
int findRefusal(const ZemImage* src, const ZemImage* dst, const Pass& pass) {
  if (zemCheckImageHeader(src) != ZEM_OK || zemCheckImageHeader(dst) != ZEM_OK) {
    return zemGetErrStatus();
  }
  if (!src->roi || !dst->roi || !canDeliver(*src, *dst, pass.delivery)) return ZEM_ERR_BAD_ARG;
  const ZemImage* mask = maskOf(*src);
  for (const Fault fault :
       {findAccessFault(*src, kUsesCoi), findAccessFault(*dst, kUsesCoi), findMaskFault(mask)}) {
    if (fault) return fault.status;
  }
  if (!haveMatchingLayouts(*src, *dst)) return ZEM_ERR_BAD_ARG;

  const Rect region = rectOf(*src->roi);
  const bool fits =
      region.empty() || (coversLines(*src, region, pass) && windowsFitInts(region, pass.window) &&
                         hasRoom(*dst, region.size()) &&
                         smallest(region.size(), commonSize({mask})) == region.size());
  return fits ? ZEM_OK : ZEM_ERR_BAD_ARG;
}

// Whether there is anything to filter. A refusal sets the status.
bool accept(const ZemImage* src, const ZemImage* dst, const Pass& pass) {
  const int status = findRefusal(src, dst, pass);
  if (status == ZEM_OK) return !rectOf(*src->roi).empty() && passCount(*src) > 0;
  zemSetErrStatus(status);
  return false;
}

// ---- Filtering ----

// A record with the line kernel that applies it to one image.
class LineFilter {
 public:
  LineFilter(const FirLineKernel* table, const FirClassFunc* classes, const ZemImage& src,
             const RCkernel& record)
      : record_{record}, stride_{NumberOfChannels(src)} {
    const int slot = depthSlot(src.depth);
    const int tapsClass = classes[slot](record.nTaps);
    kernel_ = table[firIndex(slot, KindOfProcessing(src), KindOfImage(src), tapsClass)];
  }

  void operator()(View src, View dst, ConstBitRow mask, int count) const {
    kernel_(src.data, src.bit, static_cast<int>(src.rowStep), stride_, dst.data, dst.bit, stride_,
            mask.bytes, mask.bit, count, &record_);
  }

 private:
  const RCkernel& record_;
  int stride_;
  FirLineKernel kernel_;
};

// The windows that a walk fetches. Read in place, a line of integers needs only the samples of the
// taps that count: a build may store more taps, as zeros, which no kernel reads, and a window that
// takes them widens the border bands that are copied and, in the separable filter, the column sums
// of every line. Integer sums are exact, so where a line lies changes none of them; nor does it
// change the float sums of one channel among several, which every build adds output by output in
// one order. Other float sums round by where their vectors start and by how many sums a line has,
// and tiles are asked for all that the record spans: those windows stay whole.
Window walkedWindow(const ZemImage& src, const RCkernel& row, const RCkernel& column,
                    Delivery delivery) {
  const bool alike =
      src.depth != ZEM_DEPTH_32F || (KindOfProcessing(src) == kAlone && NumberOfChannels(src) != 1);
  const bool bare = delivery == Delivery::kInMemory && alike;
  return {{bare ? row.nTaps : row.storedLength, bare ? column.nTaps : column.storedLength},
          {row.rightExtent, column.rightExtent}};
}

// A record that filters along no axis: one tap, at the anchor.
constexpr RCkernel kAlongNone{1, 1, 0, 0, nullptr};

PartWalk walkOf(const ZemImage& src, const ZemImage& dst, Window window) {
  return {src, dst, rectOf(*src.roi), window, OnFailure::kStop};
}

// Calls filter(src, dst, mask, count) for every line of every processed plane.
template <class Filter>
void filterLines(const ZemImage& src, PartWalk walk, Delivery delivery, const Filter& filter) {
  const MaskView mask = viewOfMask(maskOf(src));
  const WalkEnd end = walk.run(delivery, [&](const WindowPart& part) {
    for (int plane = 0; plane < passCount(src); ++plane) {
      for (int y = 0; y < part.area.height; ++y) {
        filter(part.src.channel(plane).at(0, y), part.dst.channel(plane).at(0, y),
               mask.at(part.area.origin()).row(y), part.area.width);
      }
    }
  });
  if (end == WalkEnd::kNoSource) zemSetErrStatus(ZEM_ERR_NO_MEMORY);
  if (end == WalkEnd::kNoDestination) zemSetErrStatus(ZEM_ERR_BAD_ARG);
}

void filterRows(const ZemImage* src, ZemImage* dst, const RCkernel* row, Delivery delivery) {
  if (!areUsable({row})) return;
  const Window window{{row->storedLength, 1}, {row->rightExtent, 0}};
  if (!accept(src, dst, {delivery, Lines::kImageRows, window})) return;
  filterLines(*src, walkOf(*src, *dst, walkedWindow(*src, *row, kAlongNone, delivery)), delivery,
              LineFilter{rowLines, RowFirIdx, *src, *row});
}

void filterColumns(const ZemImage* src, ZemImage* dst, const RCkernel* column, Delivery delivery) {
  if (!areUsable({column})) return;
  const Window window{{1, column->storedLength}, {0, column->rightExtent}};
  if (!accept(src, dst, {delivery, Lines::kImageColumns, window})) return;
  filterLines(*src, walkOf(*src, *dst, walkedWindow(*src, kAlongNone, *column, delivery)), delivery,
              LineFilter{colLines, ColFirIdx, *src, *column});
}

void filterSeparably(const ZemImage* src, ZemImage* dst, RCkernel* row, const RCkernel* column,
                     Delivery delivery) {
  if (!areUsable({row, column})) return;
  const Window window{{row->storedLength, column->storedLength},
                      {row->rightExtent, column->rightExtent}};
  if (!accept(src, dst, {delivery, Lines::kAny, window})) return;
  const Window walked = walkedWindow(*src, *row, *column, delivery);
  const PartWalk walk = walkOf(*src, *dst, walked);
  const int overlap = walked.size.width - 1;
  const Buffer<int32_t> sums{NumberOfChannels(*src),
                             int64_t{walk.widestPart(delivery)} + row->storedLength - 1};
  if (!sums) return;

  const ScopedValue bothShifts{row->shift, int(unsigned(row->shift) + unsigned(column->shift))};
  const LineFilter columnPass{sepColLines, ColFirIdx, *src, *column};
  const LineFilter rowPass{sepRowLines, RowFirIdx, *src, *row};
  const View line = viewOfPixels<int32_t>(sums.data(), NumberOfChannels(*src), 0);
  filterLines(*src, walk, delivery, [&](View from, View to, ConstBitRow mask, int count) {
    columnPass(from, line, {}, count + overlap);
    rowPass(line, to, mask, count);
  });
}

}  // namespace
}  // namespace zem

using namespace zem;

void RowFir(const ZemImage* srcImage, ZemImage* dstImage, const RCkernel* rcKernel) {
  const FullPrecision precision;
  filterRows(srcImage, dstImage, rcKernel, Delivery::kInMemory);
}

void ColFir(const ZemImage* srcImage, ZemImage* dstImage, const RCkernel* rcKernel) {
  const FullPrecision precision;
  filterColumns(srcImage, dstImage, rcKernel, Delivery::kInMemory);
}

void SepFir(const ZemImage* srcImage, ZemImage* dstImage, RCkernel* rowKernel,
            const RCkernel* colKernel) {
  const FullPrecision precision;
  filterSeparably(srcImage, dstImage, rowKernel, colKernel, Delivery::kInMemory);
}

void RowFirTile(const ZemImage* srcImage, ZemImage* dstImage, const RCkernel* rcKernel) {
  const FullPrecision precision;
  filterRows(srcImage, dstImage, rcKernel, Delivery::kByTiles);
}

void ColFirTile(const ZemImage* srcImage, ZemImage* dstImage, const RCkernel* rcKernel) {
  const FullPrecision precision;
  filterColumns(srcImage, dstImage, rcKernel, Delivery::kByTiles);
}

void SepFirTile(const ZemImage* srcImage, ZemImage* dstImage, RCkernel* rowKernel,
                const RCkernel* colKernel) {
  const FullPrecision precision;
  filterSeparably(srcImage, dstImage, rowKernel, colKernel, Delivery::kByTiles);
}
