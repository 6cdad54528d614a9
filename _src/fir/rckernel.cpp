// Making and freeing FIR kernel records.
#include "dispatch.h"
#include "guards.h"
#include "x87control.h"
#include "zem/convolve.h"

// Where pointers have 4 bytes, the record is four ints and the taps pointer without padding.
// Adding or widening a field breaks the build there.
static_assert(sizeof(void*) != 4 || sizeof(RCkernel) == 20);

namespace zem {
namespace {

// The mode in which a row record is prepared for one channel if only one is processed.
constexpr int kOneChannelMode = 2;

// One direction of a convolution kernel, which stores its taps and anchors mirrored.
struct StoredTaps {
  int count;
  int anchor;
  int shift;
  // Borrowed from the caller's kernel. These are ints or floats, depending on the image's depth.
  const void* words;
};

template <class Kernel>
StoredTaps storedTapsOf(const void* convKernel, bool isColumn) {
  const Kernel& kernel = *static_cast<const Kernel*>(convKernel);
  StoredTaps taps{isColumn ? kernel.nRows : kernel.nCols,
                  isColumn ? kernel.anchorY : kernel.anchorX, 0, kernel.values};
  // Only the integer kernel has a shift, so float records keep 0.
  if constexpr (std::is_same_v<Kernel, ZemConvKernel>) taps.shift = kernel.nShiftR;
  return taps;
}

// Fills the record, and returns the status.
int prepare(RCkernel& record, const ZemImage& image, int mode, bool isColumn,
            const void* convKernel) {
  // The image's depth alone decides how the untyped pointer is read, so a 32F image must come with
  // a ZemConvKernelFP and any other depth with a ZemConvKernel.
  const StoredTaps stored = image.depth == ZEM_DEPTH_32F
                                ? storedTapsOf<ZemConvKernelFP>(convKernel, isColumn)
                                : storedTapsOf<ZemConvKernel>(convKernel, isColumn);
  const int n = stored.count;
  if (n < 1 || !stored.words) return ZEM_ERR_BAD_ARG;
  const Buffer<int> callerTaps{n};
  if (!callerTaps) return ZEM_ERR_NO_MEMORY;
  // Float taps are moved as ints, which keeps their bits. Stored taps 1, 2, 3 are handed on as 3,
  // 2, 1.
  std::reverse_copy(static_cast<const int*>(stored.words),
                    static_cast<const int*>(stored.words) + n, callerTaps.data());

  // A row record for one channel out of several can then get the one-channel layout. The layout
  // and the stored length both depend on this count, so both must use it.
  const bool asOneChannel =
      !isColumn && mode == kOneChannelMode && KindOfProcessing(image) == kAlone;
  const int channels = asOneChannel ? 1 : NumberOfChannels(image);
  const int slot = depthSlot(image.depth);
  // The mirrored anchor becomes rightExtent. Its range is not tested here but by isUsable, when a
  // driver gets the record.
  record = {n, (isColumn ? ColLength : RowLength)[slot](channels, n), stored.anchor, stored.shift,
            (isColumn ? colTaps : rowTaps)[slot](channels, callerTaps.data(), n)};
  return record.taps ? ZEM_OK : ZEM_ERR_NO_MEMORY;
}

}  // namespace
}  // namespace zem

using namespace zem;

RCkernel* CreateRCkernel(const ZemImage* image, int mode, int isColumn, const void* convKernel) {
  const FullPrecision precision;
  Buffer<RCkernel> record{1};
  if (!record) return nullptr;
  // Without a convolution kernel the caller gets this blank record, and the image is not looked
  // at. The drivers refuse it while its taps are null.
  record[0] = {1, 0, 0, 0, nullptr};
  if (!convKernel) return record.release();

  const int status =
      image ? prepare(record[0], *image, mode, isColumn != 0, convKernel) : ZEM_ERR_BAD_ARG;
  if (status == ZEM_OK) return record.release();
  zemSetErrStatus(status);
  // The buffer still owns the record on this path and frees it.
  return nullptr;
}

void DeleteRCkernel(RCkernel* rcKernel) {
  const FullPrecision precision;
  // The taps go first, since their pointer is lost with the record. They must come from the
  // allocator that zemFree serves.
  if (rcKernel) zemFree(rcKernel->taps);
  zemFree(rcKernel);
}
