// Image records, regions and tile information: creating, checking, allocating and freeing them.
#include <cstring>

#include "guards.h"
#include "tiles.h"
#include "x87control.h"

// With 4-byte pointers the image record is 28 fields of 4 bytes and the tile record 5. A field
// added, removed or resized stops the 32-bit build here.
static_assert(sizeof(void*) != 4 || sizeof(ZemImage) == 112);
static_assert(sizeof(void*) != 4 || sizeof(ZemTileInfo) == 20);

namespace zem {
namespace {

constexpr char kModule[] = "zemcore";

// What is wrong with the fields from which the row step and the size follow.
Fault findLayoutFault(const ZemImage& image) {
  if (!isKnownDepth(image.depth)) return {ZEM_ERR_BAD_DEPTH, "Unknown depth"};
  if (image.dataOrder != ZEM_ORDER_PIXEL && image.dataOrder != ZEM_ORDER_PLANE) {
    return {ZEM_ERR_BAD_ORDER, "Unknown data order"};
  }
  if (image.origin != ZEM_ORIGIN_TOP_LEFT && image.origin != ZEM_ORIGIN_BOTTOM_LEFT) {
    return {ZEM_ERR_BAD_ORIGIN, "Unknown origin"};
  }
  if (!isKnownAlign(image.align)) return {ZEM_ERR_BAD_ALIGN, "Alignment is not 4, 8, 16 or 32"};
  if (sizeOf(image).empty()) return {ZEM_ERR_BAD_SIZE, "Width or height is not positive"};
  if (image.nChannels < 1 || image.nChannels > kMaxChannels) {
    return {ZEM_ERR_BAD_CHANNELS, "Channel count is not 1 to 4"};
  }
  // An empty Fault tests as false, which is how the callers recognise a sound layout.
  return {};
}

// The bytes of a block of this layout; -1 if they do not fit an int.
int blockBytes(const ZemImage& layout, int64_t rowStep, int rows) {
  return checkedProduct({rowStep, rows, planeCount(layout)});
}

// Returns the first failure without reporting it. The order matters: the row and block sizes
// further down are computed from depth, order, alignment and channels that findLayoutFault has
// already accepted.
int headerStatus(const ZemImage* image) {
  if (!image) return ZEM_ERR_NULL_PTR;
  if (const Fault fault = findLayoutFault(*image)) return fault.status;
  // A step longer than the pixels need is accepted, so rows may carry any amount of padding.
  if (image->widthStep < rowBytes(*image, image->width)) return ZEM_ERR_BAD_STEP;

  // A tiled image without imageData never has to lie in one block, so its total size may exceed an
  // int. An untiled one is held to the limit even before it has data.
  const bool inOneBlock = image->imageData || !image->tileInfo;
  if (inOneBlock && blockBytes(*image, image->widthStep, image->height) < 0)
    return ZEM_ERR_BAD_SIZE;
  if (!image->tileInfo) return ZEM_OK;

  const Size tile = tileSizeOf(*image);
  // A tile has a row step of its own, derived from the tile's width and the image's alignment;
  // widthStep plays no part in it.
  if (tile.empty() || blockBytes(*image, alignedRowBytes(*image, tile.width), tile.height) < 0) {
    return ZEM_ERR_BAD_SIZE;
  }
  return image->tileInfo->callBack ? ZEM_OK : ZEM_ERR_NULL_PTR;
}

// Sets widthStep and imageSize. Only an image that need not be in one block may outgrow an int.
Fault layOut(ZemImage& image, bool inOneBlock) {
  if (const Fault fault = findLayoutFault(image)) return fault;
  const int64_t step = alignedRowBytes(image, image.width);
  const int bytes = blockBytes(image, step, image.height);
  // The step must fit an int even for a tiled image, because widthStep is one. Both fields are
  // written only after this check, so a failure leaves them as they were.
  if (!fitsInt(step) || (inOneBlock && bytes < 0)) return {ZEM_ERR_BAD_SIZE, "Image is too large"};
  image.widthStep = static_cast<int>(step);
  // A tiled 8U image with one channel, 65536 x 32768, needs 2^31 bytes: blockBytes gives -1 and
  // imageSize becomes 0.
  image.imageSize = std::max(bytes, 0);
  return {};
}

void setName(char (&field)[4], const char* name) {
  // "RGBA" fills the field and leaves no NUL. A shorter or null name leaves the remaining bytes
  // alone, so the caller must have zeroed them.
  if (name) std::memcpy(field, name, strnlen(name, sizeof field));
}

// The copy is shallow, and release passes its ownership to the caller. The result is null if the
// memory could not be had.
template <class Record>
Record* createCopy(const Record& record) {
  Buffer<Record> copy{1};
  if (copy) copy[0] = record;
  return copy.release();
}

// Every int and every float is exact as a double.
void fillAll(const ZemImage& image, double value) {
  if (image.depth == ZEM_DEPTH_1U) {
    // Any value that rounds to more than 0 sets every bit, so 3 gives ones, while 0 and -1 give
    // zeros.
    std::memset(image.imageData, saturateRounded<int>(value) > 0 ? 0xFF : 0, image.imageSize);
    return;
  }
  withSampleType(image.depth, [&]<Sample T>() {
    // One run covers all rows and planes, with alpha and the row padding, whatever the region.
    // Alignment is at least 4, so imageSize is a whole number of samples.
    std::fill_n(viewOfImage(image).row<T>(0), image.imageSize / sizeof(T),
                saturateRounded<T>(value));
  });
}

void allocateImage(const Reporter& report, ZemImage* image, bool doFill, double fillValue) {
  if (!image) return report(ZEM_ERR_NULL_PTR, "image==0");
  // Cleared first, so that a refused layout leaves imageData null. A block attached earlier stays
  // the caller's to free.
  image->imageData = nullptr;
  // The pixels go into one block even if the image has tile information, so the size must fit an
  // int here.
  if (const Fault fault = layOut(*image, true)) return report(fault);
  image->imageData = static_cast<char*>(zemMalloc(image->imageSize));
  if (image->imageData && doFill) fillAll(*image, fillValue);
}

}  // namespace
}  // namespace zem

using namespace zem;

ZemImage* zemCreateImageHeader(int nChannels, int alphaChannel, int depth, const char* colorSpace,
                               const char* channelSeq, int dataOrder, int origin, int align,
                               int width, int height, ZemROI* roi, ZemImage* maskROI,
                               void* clientTag, ZemTileInfo* tileInfo) {
  const FullPrecision precision;
  // Zeroing the record gives null imageData, constant borders of 0 and padded names. The region,
  // mask and tile information are attached by pointer, so they must live as long as the header
  // uses them.
  ZemImage image{};
  image.nChannels = nChannels;
  image.alphaChannel = alphaChannel;
  image.depth = depth;
  setName(image.colorSpace, colorSpace);
  setName(image.channelSeq, channelSeq);
  image.dataOrder = dataOrder;
  image.origin = origin;
  image.align = align;
  image.width = width;
  image.height = height;
  image.roi = roi;
  image.maskROI = maskROI;
  image.clientTag = clientTag;
  image.tileInfo = tileInfo;
  // Checked before anything is allocated, so a refused header leaves nothing to free.
  if (const Fault fault = layOut(image, !tileInfo)) {
    Reporter{"zemCreateImageHeader", kModule}(fault);
    return nullptr;
  }
  return createCopy(image);
}

int zemCheckImageHeader(const ZemImage* image) {
  const FullPrecision precision;
  const int status = headerStatus(image);
  // Success does not touch the status, so an error that was already pending stays.
  if (status != ZEM_OK) zemSetErrStatus(status);
  return status;
}

void zemAllocateImage(ZemImage* image, int doFill, int fillValue) {
  const FullPrecision precision;
  allocateImage({"zemAllocateImage", kModule}, image, doFill != 0, fillValue);
}

void zemAllocateImageFP(ZemImage* image, int doFill, float fillValue) {
  const FullPrecision precision;
  allocateImage({"zemAllocateImageFP", kModule}, image, doFill != 0, fillValue);
}

void zemDeallocate(ZemImage* image, int parts) {
  const FullPrecision precision;
  if (!image) return;
  // Each pointer is nulled as its block is freed, so a header that is kept can go through the same
  // call again.
  if (parts & ZEM_FREE_DATA) zemFree(std::exchange(image->imageData, nullptr));
  if (parts & ZEM_FREE_ROI) zemFree(std::exchange(image->roi, nullptr));
  if (parts & ZEM_FREE_TILE_INFO) zemFree(std::exchange(image->tileInfo, nullptr));
  if (parts & ZEM_FREE_MASK) {
    // A 1-bit image may be its own mask.
    ZemImage* mask = std::exchange(image->maskROI, nullptr);
    // The mask goes with everything attached to it, its header included. If it is the image
    // itself, that would free the header that the next step still uses.
    if (mask != image) zemDeallocate(mask, ZEM_FREE_ALL);
  }
  // Must come last, since the other parts are reached through the header.
  if (parts & ZEM_FREE_HEADER) zemFree(image);
}

void zemDeallocateHeader(ZemImage* image) { zemDeallocate(image, ZEM_FREE_HEADER); }

void zemDeallocateImage(ZemImage* image) { zemDeallocate(image, ZEM_FREE_DATA); }

ZemROI* zemCreateROI(int coi, int xOffset, int yOffset, int width, int height) {
  const FullPrecision precision;
  return createCopy(ZemROI{coi, xOffset, yOffset, width, height});
}

void zemSetROI(ZemROI* roi, int coi, int xOffset, int yOffset, int width, int height) {
  const FullPrecision precision;
  if (roi) *roi = {coi, xOffset, yOffset, width, height};
}

ZemTileInfo* zemCreateTileInfo(ZemTileCallBack callBack, void* clientTag, int tileWidth,
                               int tileHeight) {
  const FullPrecision precision;
  // tileData starts out null, meaning that no tile is available until the callback delivers one.
  return createCopy(ZemTileInfo{callBack, clientTag, nullptr, tileWidth, tileHeight});
}
