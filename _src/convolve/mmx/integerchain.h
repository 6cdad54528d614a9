// What the MMX and SSE builds add to the convolution chain. Names are formed as in convlines.h; a
// row operation has the letter of the row it reads, and then that of the accumulator.
#pragma once

#include "../chain.h"
#include "convlines.h"

extern "C" {

// ---- Row operations. Integer squares and their sums saturate. ----

OwnUpdateRow ownwZero, owniZero, owniSqRoot;
OwnCombineRow ownwwSqSet, ownwwMod, owniiSqSet, owniiMod;
OwnCombineRow ownwiSet, ownwiAdd, ownwiSqSet, ownwiSqAdd, ownwiMax, ownwiMin;
OwnCombineRow ownwdSet, ownwdAdd, ownwdSqSet, ownwdSqAdd, ownwdMax, ownwdMin;
OwnCombineRow ownidSet, ownidAdd, ownidSqSet, ownidSqAdd, ownidMax, ownidMin;
OwnShiftRow ownwwShiftSet, owniiShiftSet, ownwiShiftSet, ownwiShiftAdd;
OwnShiftRow ownwdShiftSet, ownwdShiftAdd, ownidShiftSet, ownidShiftAdd;
OwnShiftRow ownddShiftSetasm, ownddShiftAddasm;

// ---- Line kernels for bytes whose sums fit 16 bits ----

// The M forms may write the sums of samples next to selected ones too.
OwnLineKernel owniwConv8UC1K3XR, owniwConv8UC1K3MXR, owniwConv8UC3K3XR, owniwConv8UC3K3MXR;

// Straight to saturated bytes; the SZ forms shift the sums first.
OwnLineKernel owniwZConv8UC1K3XR, owniwZConv8UC1K3MXR, owniwSZConv8UC1K3XR, owniwSZConv8UC1K3MXR;
OwnLineKernel owniwZConv8UC3K3XR, owniwZConv8UC3K3MXR, owniwSZConv8UC3K3XR, owniwSZConv8UC3K3MXR;
OwnLineKernel owniwZConv8UC1K5XR, owniwZConv8UC1K5MXR, owniwSZConv8UC1K5XR, owniwSZConv8UC1K5MXR;
OwnLineKernel owniwZConv8UC3K5XR, owniwZConv8UC3K5MXR, owniwSZConv8UC3K5XR, owniwSZConv8UC3K5MXR;

// ---- A lone kernel, without the chain ----

enum { OWN_CONV_DONE = 0, OWN_CONV_NO_MEMORY = 3 };

// Makes `height` rows of `len` samples, where the region of `mask`, if there is one, selects them.
// `src` is the first cell of the first window.
using OwnRowDriver = int(const void* src, int srcStep, void* dst, int dstStep, int len, int height,
                         OwnConvSlot* slot, const ZemImage* mask);

OwnRowDriver ownwConv2D8UC1RK3, ownwConv2D8UC3RK3, ownwConv2D8UC1RK5, ownwConv2D8UC3RK5;
OwnRowDriver owniConv2D8UC1RK3, owniConv2D8UC3RK3, owniConv2D8UC1RK5, owniConv2D8UC3RK5;
OwnRowDriver ownConv2D32FC1RK3, ownConv2D32FC3RK3;  // the SSE build only

}  // extern "C"

namespace zem {

// The arguments of a row driver.
struct DriverRows {
  const void* src;
  int srcStep;
  void* dst;
  int dstStep;
  int len;
  int height;
  OwnConvSlot* slot;
  const ZemImage* mask;
};

// The body of a row driver, for pixels of `channels` samples.
int driveRows(const DriverRows& rows, int channels, OwnLineKernel* plain, OwnLineKernel* masked);

// ---- Where the two builds differ ----

// ownSetConvFun for float kernels.
void chooseFloatKernels(OwnConvChain& chain);

// The driver for a lone float kernel of an unrolled shape, or null.
OwnRowDriver* floatDriverFor(int side, int channels);

// Whether the float line kernels that chooseFloatKernels picks skip the samples that a slot's
// maskRow leaves out, and so need it.
bool floatLinesReadMask();

}  // namespace zem
