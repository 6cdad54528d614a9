// Creating, reading back and deleting convolution kernels.
#include "kernelrecords.h"

#include <cstring>

#include "guards.h"
#include "x87control.h"

namespace zem {
namespace {

constexpr const char* kModule = "zemcnv2d";

// Whether the public kernel type carries nShiftR, and so whether getKernel demands a place to put
// it.
template <class Kernel>
constexpr bool kHasShift = std::is_same_v<Kernel, ZemConvKernel>;

// Also rejects empty sizes, since no anchor is both at least 0 and below a size of 0.
bool isAnchorInside(int nCols, int nRows, int anchorX, int anchorY) {
  return anchorX >= 0 && anchorY >= 0 && anchorX < nCols && anchorY < nRows;
}

// Chars count as signed, and floats move as bits.
template <class To, class From>
void copyReversed(To* dst, const From* src, int64_t count) {
  // Reversing the whole array turns the kernel by 180 degrees, rows and columns at once: 1 2 3
  // over 4 5 6 becomes 6 5 4 over 3 2 1. The same copy therefore undoes itself. The two arrays
  // must not overlap.
  for (int64_t i = 0; i < count; ++i) {
    if constexpr (sizeof(To) == sizeof(From)) {
      std::memcpy(dst + i, src + (count - 1 - i), sizeof(To));
    } else {
      // Serves both directions between chars and ints. A char of 0xFF becomes -1 even where plain
      // char is unsigned, and an int read back as a char keeps its low 8 bits, so 300 becomes 44.
      dst[i] = static_cast<int8_t>(src[count - 1 - i]);
    }
  }
}

// Gives a record whose taps the caller must still fill, or null. Both blocks stay with their
// Buffers until both exist, so a failed second allocation does not leak the first. After release
// they belong to the kernel's owner, and deleteKernel frees them.
template <class Kernel>
Kernel* allocateKernel(int nCols, int nRows, int anchorX, int anchorY) {
  Buffer<Kernel> record{1};
  if (!record) return nullptr;
  Buffer<std::remove_pointer_t<decltype(Kernel::values)>> values{nCols, nRows};
  if (!values) return nullptr;
  Kernel& kernel = record[0] = {};
  kernel.nCols = nCols;
  kernel.nRows = nRows;
  // The anchor is mirrored along with the taps, so it stays on the same tap: in a row of 5, anchor
  // 1 is stored as 3, where the reversed copy puts tap 1.
  kernel.anchorX = nCols - 1 - anchorX;
  kernel.anchorY = nRows - 1 - anchorY;
  kernel.values = values.release();
  return record.release();
}

// Checks the arguments of a create function, and gives what `make` makes of them.
template <class Make>
auto createKernel(const char* function, Size size, Point anchor, const void* values, Make make)
    -> decltype(make()) {
  const Reporter report{function, kModule};
  // The checks stop at the first that fails, so one error is reported at most. `make` runs only
  // once all have passed, and may rely on a positive size, an anchor inside it and non-null
  // values.
  const bool valid =
      report.require(values, ZEM_ERR_BAD_ARG, "(values == 0)") &&
      report.require(!size.empty(), ZEM_ERR_BAD_ARG, "(nRows<=0 || nCols<=0)") &&
      report.require(isAnchorInside(size.width, size.height, anchor.x, anchor.y), ZEM_ERR_BAD_ARG,
                     "(anchorX<0 ||anchorY<0 ||nRows<=anchorY || nCols<=anchorX)");
  if (!valid) return nullptr;
  const auto kernel = make();
  if (!kernel) report(ZEM_ERR_NO_MEMORY, "Allocation failure");
  return kernel;
}

// Copies into memory that the caller provides: *values must already point to room for nCols *
// nRows taps. Nothing is written through the output pointers until all the checks have passed.
template <class Kernel, class Value>
void getKernel(const char* function, const Kernel* kernel, int* nCols, int* nRows, int* anchorX,
               int* anchorY, Value** values, int* nShiftR) {
  const Reporter report{function, kModule};
  if (!kernel) return report(ZEM_ERR_BAD_ARG, "kernel==0");
  // One form for integer and float kernels lets the rest of the function serve both. Float taps
  // then pass through copyReversed as bits.
  const OwnConvKernel stored = commonForm(*kernel);
  if (ownBadKernel(&stored)) return report(ZEM_ERR_BAD_ARG, "ownBadKernel((OwnConvKernel*)kernel)");
  if (!nRows) report(ZEM_ERR_BAD_ARG, "nRows==0");
  if (!nCols) report(ZEM_ERR_BAD_ARG, "nCols==0");
  // The pointers are tested in pairs, so that both of a pair can be reported before the call gives
  // up.
  if (errorPending()) return;
  if (!anchorX) report(ZEM_ERR_BAD_ARG, "anchorX==0");
  if (!anchorY) report(ZEM_ERR_BAD_ARG, "anchorY==0");
  if (errorPending()) return;
  // A kernel without taps needs no buffer, but `values` itself must still be non-null.
  if (!values || (stored.values && !*values)) return report(ZEM_ERR_BAD_ARG, "values==0");
  if (kHasShift<Kernel> && !nShiftR) return report(ZEM_ERR_BAD_ARG, "nShiftR==0");

  *nCols = stored.nCols;
  *nRows = stored.nRows;
  *anchorX = stored.nCols - 1 - stored.anchorX;
  *anchorY = stored.nRows - 1 - stored.anchorY;
  if (kHasShift<Kernel>) *nShiftR = stored.nShiftR;
  if (stored.values) copyReversed(*values, stored.values, tapCount(stored));
}

// The taps go first, because their address is read from the record. If either check fails, nothing
// is freed.
template <class Kernel>
void deleteKernel(const char* function, Kernel* kernel) {
  const Reporter report{function, kModule};
  if (!kernel) return report(ZEM_ERR_BAD_ARG, "kernel==0");
  if (!kernel->values) return report(ZEM_ERR_BAD_ARG, "kernel->values==0");
  zemFree(kernel->values);
  zemFree(kernel);
}

}  // namespace
}  // namespace zem

using namespace zem;

// Checks none of its arguments: the size must be positive and the anchor inside it, as
// createKernel ensures for the public functions. The taps are left for ownSetKernVal or
// ownSetKernValChar.
OwnConvKernel* ownCreateConvKernel(int nCols, int nRows, int anchorX, int anchorY, int nShiftR) {
  auto* kernel = allocateKernel<OwnConvKernel>(nCols, nRows, anchorX, anchorY);
  if (kernel) kernel->nShiftR = nShiftR;
  return kernel;
}

void ownSetKernVal(OwnConvKernel* kernel, const int* values) {
  copyReversed(kernel->values, values, tapCount(*kernel));
}

void ownSetKernValChar(OwnConvKernel* kernel, const char* values) {
  copyReversed(kernel->values, values, tapCount(*kernel));
}

// Nonzero for a bad kernel. It tests the stored, mirrored anchor, which lies inside exactly when
// the caller's does: n - 1 - a runs from 0 to n - 1 as a does.
int ownBadKernel(const OwnConvKernel* kernel) {
  return !isAnchorInside(kernel->nCols, kernel->nRows, kernel->anchorX, kernel->anchorY);
}

ZemConvKernel* zemCreateConvKernel(int nCols, int nRows, int anchorX, int anchorY,
                                   const int* values, int nShiftR) {
  const FullPrecision precision;
  return createKernel("zemCreateConvKernel", {nCols, nRows}, {anchorX, anchorY}, values, [&] {
    OwnConvKernel* kernel = ownCreateConvKernel(nCols, nRows, anchorX, anchorY, nShiftR);
    if (kernel) ownSetKernVal(kernel, values);
    return kernel;
  });
}

// The chars are widened to int taps, so the kernel is of the same kind as one from
// zemCreateConvKernel and can be read back by either integer getter.
ZemConvKernel* zemCreateConvKernelChar(int nCols, int nRows, int anchorX, int anchorY,
                                       const char* values, int nShiftR) {
  const FullPrecision precision;
  return createKernel("zemCreateConvKernelChar", {nCols, nRows}, {anchorX, anchorY}, values, [&] {
    OwnConvKernel* kernel = ownCreateConvKernel(nCols, nRows, anchorX, anchorY, nShiftR);
    if (kernel) ownSetKernValChar(kernel, values);
    return kernel;
  });
}

ZemConvKernelFP* zemCreateConvKernelFP(int nCols, int nRows, int anchorX, int anchorY,
                                       const float* values) {
  const FullPrecision precision;
  return createKernel("zemCreateConvKernelFP", {nCols, nRows}, {anchorX, anchorY}, values, [&] {
    auto* kernel = allocateKernel<ZemConvKernelFP>(nCols, nRows, anchorX, anchorY);
    // Counted in 64 bits, as the product of two ints may pass the range of an int.
    if (kernel) copyReversed(kernel->values, values, int64_t{nCols} * nRows);
    return kernel;
  });
}

void zemGetConvKernel(const ZemConvKernel* kernel, int* nCols, int* nRows, int* anchorX,
                      int* anchorY, int** values, int* nShiftR) {
  const FullPrecision precision;
  getKernel("zemGetConvKernel", kernel, nCols, nRows, anchorX, anchorY, values, nShiftR);
}

void zemGetConvKernelChar(const ZemConvKernel* kernel, int* nCols, int* nRows, int* anchorX,
                          int* anchorY, char** values, int* nShiftR) {
  const FullPrecision precision;
  getKernel("zemGetConvKernelChar", kernel, nCols, nRows, anchorX, anchorY, values, nShiftR);
}

void zemGetConvKernelFP(const ZemConvKernelFP* kernel, int* nCols, int* nRows, int* anchorX,
                        int* anchorY, float** values) {
  const FullPrecision precision;
  // The null nShiftR is accepted because kHasShift is false for this type, and getKernel then
  // neither checks nor writes it.
  getKernel("zemGetConvKernelFP", kernel, nCols, nRows, anchorX, anchorY, values, nullptr);
}

void zemDeleteConvKernel(ZemConvKernel* kernel) { deleteKernel("zemDeleteConvKernel", kernel); }

void zemDeleteConvKernelFP(ZemConvKernelFP* kernel) {
  const FullPrecision precision;
  deleteKernel("zemDeleteConvKernelFP", kernel);
}
