// Reading any rectangle of an image into a new buffer: across its tiles, and past its edges by its
// border modes.
#include <bit>

#include "guards.h"
#include "tiles.h"
#include "x87control.h"

namespace zem {
namespace {

// Consecutive columns, or rows, of the rectangle that show consecutive ones of the image.
struct Segment {
  int offset;  // in the rectangle
  int count;
  int source;     // in the image
  int direction;  // 1, -1 for a mirror image, or 0 if all show the same one

  // The first `length` from `skip` on.
  Segment part(int skip, int length) const {
    return {offset + skip, length, source + skip * direction, direction};
  }

  // How many from `skip` on lie in the same tile.
  int runInTile(int skip, int tileExtent) const {
    const int place = (source + skip * direction) % tileExtent;
    return std::min(count - skip, direction > 0 ? tileExtent - place : place + 1);
  }

  // What has to be read; the rest of a repeating segment is duplicated in the buffer.
  Segment distinct() const { return direction == 0 ? Segment{offset, 1, source, 1} : *this; }
};

// Columns, or rows, of the rectangle: from `begin` up to `end`.
struct Span {
  int begin;
  int end;

  int count() const { return end - begin; }
};

// One direction of the rectangle against the image.
struct Axis {
  int start;   // the rectangle's first coordinate
  int length;  // the rectangle's
  int extent;  // the image's

  Span before() const { return {0, offsetOf(0)}; }
  Span inside() const { return {offsetOf(0), offsetOf(extent)}; }
  Span after() const { return {offsetOf(extent), length}; }
  Span whole() const { return {0, length}; }

  int offsetOf(int coordinate) const {
    return static_cast<int>(std::clamp<int64_t>(int64_t{coordinate} - start, 0, length));
  }

  // The longest segment from `offset` on, up to `end`, under a mode other than constant.
  Segment segmentAt(int offset, int end, int mode) const {
    const int64_t coordinate = int64_t{start} + offset;
    if (mode == ZEM_BORDER_REPLICATE && coordinate < 0) {
      return {offset, std::min(end, offsetOf(0)) - offset, 0, 0};
    }
    if (mode == ZEM_BORDER_REPLICATE && coordinate >= extent) {
      return {offset, end - offset, extent - 1, 0};
    }
    const int64_t period = (coordinate < 0 ? coordinate - extent + 1 : coordinate) / extent;
    const int place = static_cast<int>(coordinate - period * extent);
    const int count = std::min(end - offset, extent - place);
    const bool mirrored = mode == ZEM_BORDER_REFLECT && period % 2 != 0;
    return mirrored ? Segment{offset, count, extent - 1 - place, -1}
                    : Segment{offset, count, place, 1};
  }
};

class RectReader {
 public:
  RectReader(const ZemImage& image, Rect rect)
      : image_{image},
        columns_{rect.x, rect.width, image.width},
        rows_{rect.y, rect.height, image.height} {}

  // The new buffer, or null.
  void* read(int* rowStep) {
    const int step = checkedProduct({alignedRowBytes(image_, columns_.length)});
    if (step >= 0 && rowStep) *rowStep = step;
    const int bytes = checkedProduct({step, rows_.length, planeCount(image_)});
    if (bytes < 0 || columns_.length < 0) return nullptr;
    Buffer<uint8_t> buffer{bytes};
    if (!buffer || bytes == 0) return buffer.release();

    if (isBits()) std::memset(buffer.data(), 0, bytes);
    buffer_ = viewOfBlock(image_, buffer.data(), step, rows_.length);
    const bool filled =
        fillBand(rows_.before(), ZEM_SIDE_TOP) && fillSide(columns_.before(), ZEM_SIDE_LEFT) &&
        fillFromImage(columns_.inside(), rows_.inside(), ZEM_BORDER_WRAP) &&
        fillSide(columns_.after(), ZEM_SIDE_RIGHT) && fillBand(rows_.after(), ZEM_SIDE_BOTTOM);
    return filled ? buffer.release() : nullptr;
  }

  bool lackedTile() const { return lackedTile_; }

 private:
  bool isBits() const { return image_.depth == ZEM_DEPTH_1U; }
  int modeOf(int side) const { return image_.borderMode[side] & 3; }

  // The rows above or below the image follow their side's mode in the corners too.
  bool fillBand(Span rows, int side) {
    if (modeOf(side) != ZEM_BORDER_CONSTANT) {
      return fillFromImage(columns_.whole(), rows, modeOf(side));
    }
    const int64_t samples = int64_t{buffer_.rowStep} * 8 / bitsPerSample(image_.depth);
    fillConstant(0, saturate<int>(samples), rows, image_.borderConst[side]);
    return true;
  }

  bool fillSide(Span columns, int side) {
    if (modeOf(side) != ZEM_BORDER_CONSTANT) {
      return fillFromImage(columns, rows_.inside(), modeOf(side));
    }
    const int samplesPerPixel = isPlanar(image_) || isBits() ? 1 : image_.nChannels;
    fillConstant(columns.begin, columns.count() * samplesPerPixel, rows_.inside(),
                 image_.borderConst[side]);
    return true;
  }

  // Calls visit(plane, y) for these rows of each plane.
  template <class Visit>
  void forEachRow(Span rows, Visit visit) const {
    for (int plane = 0; plane < planeCount(image_); ++plane) {
      for (int y = rows.begin; y < rows.end; ++y) visit(plane, y);
    }
  }

  void fillConstant(int x, int samples, Span rows, int constant) const {
    if (samples == 0) return;
    const View dst = buffer_.at(x, 0);
    if (isBits()) {
      return forEachRow(rows, [&](int plane, int y) {
        fillBits(dst.channel(plane).bits(y), (constant & 1) != 0, samples);
      });
    }
    if (image_.depth == ZEM_DEPTH_32F) constant = std::bit_cast<int>(static_cast<float>(constant));
    withRawType(image_.depth, [&]<Sample T>() {
      forEachRow(rows, [&](int plane, int y) {
        std::fill_n(dst.channel(plane).row<T>(y), samples, static_cast<T>(constant));
      });
    });
  }

  bool fillFromImage(Span columnSpan, Span rowSpan, int mode) {
    for (int x = columnSpan.begin; x < columnSpan.end && rowSpan.count() > 0;) {
      const Segment columns = columns_.segmentAt(x, columnSpan.end, mode);
      for (int y = rowSpan.begin; y < rowSpan.end;) {
        const Segment rows = rows_.segmentAt(y, rowSpan.end, mode);
        if (!readBlock(columns.distinct(), rows.distinct())) return false;
        duplicate(columns, rows);
        y += rows.count;
      }
      x += columns.count;
    }
    return true;
  }

  // Spreads the one column or row that was read for a repeating segment over the rest of it.
  void duplicate(Segment columns, Segment rows) const {
    const View first = buffer_.at(columns.offset, rows.offset);
    if (columns.direction == 0)
      copyBlock(first, columns.part(1, columns.count - 1), rows.distinct());
    if (rows.direction == 0) {
      copyBlock(first, {columns.offset, columns.count, 0, 1}, rows.part(1, rows.count - 1));
    }
  }

  // Fills a block of the buffer from `src`, the first pixel that the segments show.
  void copyBlock(View src, Segment columns, Segment rows) const {
    forEachRow({0, rows.count}, [&](int plane, int y) {
      copyRow(buffer_.channel(plane).at(columns.offset, rows.offset + y),
              src.channel(plane).at(0, ptrdiff_t{y} * rows.direction), columns);
    });
  }

  void copyRow(View dst, View src, Segment columns) const {
    const ptrdiff_t direction = columns.direction;
    if (isBits()) {
      if (direction > 0) return copyBits(dst.bits(0), src.bits(0), columns.count);
      return packBits(dst.bits(0), columns.count,
                      [&](int x) { return src.bits(0)[x * direction]; });
    }
    const ptrdiff_t bytes = dst.pixelStep;
    if (direction > 0) {
      std::memcpy(dst.data, src.data, columns.count * bytes);
      return;
    }
    for (ptrdiff_t x = 0; x < columns.count; ++x) {
      std::memcpy(dst.data + x * bytes, src.data + x * direction * bytes, bytes);
    }
  }

  bool readBlock(Segment columns, Segment rows) {
    if (image_.imageData) {
      copyBlock(viewOfImage(image_).at(columns.source, rows.source), columns, rows);
      return true;
    }
    if (!image_.tileInfo) return false;
    const Size tile = tileSizeOf(image_);
    const int lastColumn = columns.source + (columns.count - 1) * columns.direction;
    const int tileCount = std::abs(lastColumn / tile.width - columns.source / tile.width) + 1;
    const Buffer<char*> tiles{tileCount};
    if (!tiles) return false;
    for (int y = 0, height; y < rows.count && !lackedTile_; y += height) {
      height = rows.runInTile(y, tile.height);
      readTileRow(columns, rows.part(y, height), {tiles.data(), static_cast<size_t>(tileCount)});
    }
    return !lackedTile_;
  }

  // The tiles of one tile row are held together and given back in reverse order, even those that
  // came without data.
  void readTileRow(Segment columns, Segment rows, std::span<char*> tiles) {
    ZemTileInfo& info = *image_.tileInfo;
    const auto callBack = [&](int k, int mode) {
      callCallers(info.callBack, const_cast<ZemImage*>(&image_),
                  columns.source / info.tileWidth + k * columns.direction,
                  rows.source / info.tileHeight, mode);
    };
    const int count = static_cast<int>(tiles.size());
    for (int k = 0; k < count; ++k) {
      callBack(k, ZEM_TILE_READ);
      tiles[k] = info.tileData;
      lackedTile_ = lackedTile_ || !tiles[k];
    }
    for (int k = 0, x = 0; k < count && !lackedTile_; ++k) {
      const Segment part = columns.part(x, columns.runInTile(x, info.tileWidth));
      const View tile = viewOfTile(image_, tiles[k]);
      copyBlock(tile.at(part.source % info.tileWidth, rows.source % info.tileHeight), part, rows);
      x += part.count;
    }
    for (int k = count - 1; k >= 0; --k) {
      info.tileData = tiles[k];
      callBack(k, ZEM_TILE_RELEASE);
    }
  }

  const ZemImage& image_;
  Axis columns_;
  Axis rows_;
  View buffer_;
  bool lackedTile_ = false;
};

bool isReadable(const ZemImage& image) {
  return (image.dataOrder == ZEM_ORDER_PIXEL || image.dataOrder == ZEM_ORDER_PLANE) &&
         isKnownDepth(image.depth) && isKnownAlign(image.align) && !sizeOf(image).empty() &&
         image.nChannels >= 1 && image.nChannels <= kMaxChannels &&
         (image.imageData || !image.tileInfo ||
          (image.tileInfo->callBack && !tileSizeOf(image).empty()));
}

}  // namespace

bool BorderedRect::read(const ZemImage& image, Rect rect) {
  zemDeallocateImage(&record());
  RectReader reader{image, rect};
  int step = 0;
  void* data = reader.read(&step);
  lackedTile_ = reader.lackedTile();
  return adopt(image, rect.size(), data, step);
}

}  // namespace zem

using namespace zem;

void* ownGetRect(const ZemImage* image, int x, int y, int width, int height, int* rowStep) {
  const FullPrecision precision;
  if (!image || !isReadable(*image)) return nullptr;
  return RectReader{*image, {x, y, width, height}}.read(rowStep);
}

void ownFreeRect(void* buffer) { zemFree(buffer); }
