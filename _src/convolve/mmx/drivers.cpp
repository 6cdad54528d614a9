// Running a convolution over a block: a lone small kernel straight into the destination, and all
// else through the chain, which reads the samples in their own type.
#include "../driver.h"
#include "integerchain.h"
#include "viewrecord.h"

namespace zem {
namespace {

// A block goes one of two ways. If its chain is a single unrolled kernel with no combineRow and
// its rows are packed, a row driver picks a line kernel by shift and mask and writes each
// destination row directly. Otherwise the chain is fed row by row in the block's sample type. Both
// ways hand the mask to line kernels as an expanded row through the slot's maskRow, and both
// report failure if that row cannot be allocated.
struct ByteLines {
  OwnLineKernel *plain, *masked, *shifted, *shiftedMasked;
};

// Only the shift is settled here; driveRows picks within the pair by whether there is a mask.
int driveBytes(const DriverRows& rows, int channels, const ByteLines& lines) {
  return rows.slot->nShiftR == 0 ? driveRows(rows, channels, lines.plain, lines.masked)
                                 : driveRows(rows, channels, lines.shifted, lines.shiftedMasked);
}

OwnRowDriver* byteDriverFor(const OwnConvSlot& slot, int side, int channels) {
  // By flavor, by 5 x 5, and by three channels.
  constexpr OwnRowDriver* kDrivers[2][2][2] = {
      {{ownwConv2D8UC1RK3, ownwConv2D8UC3RK3}, {ownwConv2D8UC1RK5, ownwConv2D8UC3RK5}},
      {{owniConv2D8UC1RK3, owniConv2D8UC3RK3}, {owniConv2D8UC1RK5, owniConv2D8UC3RK5}}};
  // Has to come before the lookup, as the table has no entries for the float flavor.
  if (slot.flavor == OWN_FLAVOR_FLOAT || !slot.productsFit) return nullptr;
  // Any side but 5 takes the 3 x 3 entry and any count but 3 the one-channel entry, so the shape
  // must have been checked by the caller.
  return kDrivers[slot.flavor][side == 5][channels == 3];
}

// Null if the block needs the chain.
OwnRowDriver* driverFor(const WindowBlock& block, const OwnConvChain& chain) {
  // Read before the number of kernels is looked at, so a chain must hold at least one.
  const OwnConvKernel& kernel = *chain.kernels[0];
  const int channels = block.channels, bytes = bytesPerSample(block.depth);
  // A lone kernel has a combineRow if its result is squared or made absolute.
  if (chain.nKernels != 1 || chain.slots[0].combineRow) return nullptr;
  if (!isUnrolled(kernel.nRows, kernel.nCols, channels)) return nullptr;
  // The drivers are given a row as width * channels consecutive samples, with no room for a gap
  // between pixels.
  if (!block.src.isPacked(channels, bytes) || !block.dst.isPacked(channels, bytes)) return nullptr;
  if (block.depth == ZEM_DEPTH_8U) return byteDriverFor(chain.slots[0], kernel.nCols, channels);
  return block.depth == ZEM_DEPTH_32F ? floatDriverFor(kernel.nCols, channels) : nullptr;
}

bool runChain(const WindowBlock& block, const OwnConvChain& chain) {
  const std::span slots{chain.slots, static_cast<size_t>(chain.nKernels)};
  // Lines for integer samples count as reading the mask; for floats it depends on the build.
  const bool readsMask = block.depth != ZEM_DEPTH_32F || floatLinesReadMask();
  // The mask is expanded only if some slot has a line kernel to use it; general kernels alone do
  // not call for it.
  const bool skips =
      chain.masked && readsMask && std::ranges::any_of(slots, &OwnConvSlot::lineKernel);
  Buffer<uint8_t> maskRow;
  if (skips && !maskRow.allocate(block.size.width, chain.pixelStep)) return false;
  // All slots share one row, which the callback below refills for the y it is given.
  for (OwnConvSlot& slot : slots) slot.maskRow = maskRow.data();
  return withRowType(block.depth, [&]<Sample T>() {
    return feedChain<T>(block, chain, [&](int y) {
      if (skips) expandMask(maskRow.data(), block.mask.row(y), block.size.width, chain.pixelStep);
    });
  });
}

}  // namespace

int driveRows(const DriverRows& rows, int channels, OwnLineKernel* plain, OwnLineKernel* masked) {
  const ZemImage* mask = rows.mask;
  const Point corner = mask ? regionOf(*mask).origin() : Point{};
  // Any count but 1 takes the three-channel form, so channels must be 1 or 3.
  const auto getMaskRow = channels == 1 ? ownGetMask1U : ownGetMask1UC3;
  Buffer<uint8_t> maskRow;
  // Fails before any destination row is written.
  if (mask && !maskRow.allocate(rows.len)) return OWN_CONV_NO_MEMORY;
  // Declared after maskRow and so destroyed before it: the loan to the slot ends while the buffer
  // still exists.
  const ScopedValue<const uint8_t*> lent{rows.slot->maskRow, maskRow.data()};
  for (int y = 0; y < rows.height; ++y) {
    // The mask is addressed in pixels of its own image: with a region at (4, 7), y = 2 reads mask
    // row 9 from column 4. A len of 30 with three channels asks for 10 pixels.
    if (mask) getMaskRow(mask, corner.x, corner.y + y, rows.len / channels, maskRow.data());
    // Steps are in bytes, and the product is widened first so that a tall block cannot overflow an
    // int.
    void* dst = static_cast<uint8_t*>(rows.dst) + ptrdiff_t{y} * rows.dstStep;
    (mask ? masked : plain)(rowBelow<uint8_t>(rows.src, y, rows.srcStep), rows.srcStep, dst,
                            rows.len, rows.slot);
  }
  return OWN_CONV_DONE;
}

bool convolveBlock(const WindowBlock& block, const OwnConvChain& chain) {
  OwnRowDriver* driver = driverFor(block, chain);
  if (!driver) return runChain(block, chain);
  ViewRecord mask{block.mask, block.size};
  // The drivers take int steps, so both row steps must fit one. The length passed is in samples,
  // and a null mask means that every sample is made.
  return driver(block.src.data, static_cast<int>(block.src.rowStep), block.dst.data,
                static_cast<int>(block.dst.rowStep), block.size.width * block.channels,
                block.size.height, chain.slots, mask.image()) == OWN_CONV_DONE;
}

}  // namespace zem

using namespace zem;

int ownwConv2D8UC1RK3(const void* src, int srcStep, void* dst, int dstStep, int len, int height,
                      OwnConvSlot* slot, const ZemImage* mask) {
  // The four kernels must stand in the order of ByteLines: plain, masked, shifted, shifted and
  // masked. They share one type, so the compiler accepts them in any order.
  return driveBytes(
      {src, srcStep, dst, dstStep, len, height, slot, mask}, 1,
      {owniwZConv8UC1K3XR, owniwZConv8UC1K3MXR, owniwSZConv8UC1K3XR, owniwSZConv8UC1K3MXR});
}

int ownwConv2D8UC3RK3(const void* src, int srcStep, void* dst, int dstStep, int len, int height,
                      OwnConvSlot* slot, const ZemImage* mask) {
  // The 3 must agree with the kernels listed, since driveRows divides len by it to get the mask's
  // pixels.
  return driveBytes(
      {src, srcStep, dst, dstStep, len, height, slot, mask}, 3,
      {owniwZConv8UC3K3XR, owniwZConv8UC3K3MXR, owniwSZConv8UC3K3XR, owniwSZConv8UC3K3MXR});
}

int ownwConv2D8UC1RK5(const void* src, int srcStep, void* dst, int dstStep, int len, int height,
                      OwnConvSlot* slot, const ZemImage* mask) {
  return driveBytes(
      {src, srcStep, dst, dstStep, len, height, slot, mask}, 1,
      {owniwZConv8UC1K5XR, owniwZConv8UC1K5MXR, owniwSZConv8UC1K5XR, owniwSZConv8UC1K5MXR});
}

int ownwConv2D8UC3RK5(const void* src, int srcStep, void* dst, int dstStep, int len, int height,
                      OwnConvSlot* slot, const ZemImage* mask) {
  return driveBytes(
      {src, srcStep, dst, dstStep, len, height, slot, mask}, 3,
      {owniwZConv8UC3K5XR, owniwZConv8UC3K5MXR, owniwSZConv8UC3K5XR, owniwSZConv8UC3K5MXR});
}

int owniConv2D8UC1RK3(const void* src, int srcStep, void* dst, int dstStep, int len, int height,
                      OwnConvSlot* slot, const ZemImage* mask) {
  return driveBytes(
      {src, srcStep, dst, dstStep, len, height, slot, mask}, 1,
      {owniiZConv8UC1K3XR, owniiZConv8UC1K3MXR, owniiSZConv8UC1K3XR, owniiSZConv8UC1K3MXR});
}

int owniConv2D8UC3RK3(const void* src, int srcStep, void* dst, int dstStep, int len, int height,
                      OwnConvSlot* slot, const ZemImage* mask) {
  return driveBytes(
      {src, srcStep, dst, dstStep, len, height, slot, mask}, 3,
      {owniiZConv8UC3K3XR, owniiZConv8UC3K3MXR, owniiSZConv8UC3K3XR, owniiSZConv8UC3K3MXR});
}

int owniConv2D8UC1RK5(const void* src, int srcStep, void* dst, int dstStep, int len, int height,
                      OwnConvSlot* slot, const ZemImage* mask) {
  return driveBytes(
      {src, srcStep, dst, dstStep, len, height, slot, mask}, 1,
      {owniiZConv8UC1K5XR, owniiZConv8UC1K5MXR, owniiSZConv8UC1K5XR, owniiSZConv8UC1K5MXR});
}

int owniConv2D8UC3RK5(const void* src, int srcStep, void* dst, int dstStep, int len, int height,
                      OwnConvSlot* slot, const ZemImage* mask) {
  // A slot with a shift of 4 and a mask runs the last of these, once for each row.
  return driveBytes(
      {src, srcStep, dst, dstStep, len, height, slot, mask}, 3,
      {owniiZConv8UC3K5XR, owniiZConv8UC3K5MXR, owniiSZConv8UC3K5XR, owniiSZConv8UC3K5MXR});
}
