// The FIR kernels of the MMX and SSE builds, and the forms in which they keep their taps.
#pragma once

#include "../dispatch.h"
#include "../sums.h"

extern "C" {

// The number of plain taps at the start of a row record: two and four are padded for one channel.
int GetRowExtUsrLength(int channels, int n);

int RowFirLen8u(int channels, int n);
int RowFirLen32s(int channels, int n);
int ColFirLen(int channels, int n);

// Three parts: the 32-bit taps, padded to an even number; twice the bias that undoes the centring
// of 16U samples; and the taps as 16-bit words. A column has its words in order. A row of one
// channel has, for each four samples, their words for each of four neighbouring outputs. A row of
// several has, for each two taps and each two channels, the words of two neighbouring pixels.
void* RowTaps8u(int channels, const int* callerTaps, int n);
void* ColTaps8u(int channels, const int* callerTaps, int n);

FirLineFunction RowFIR38u8uC1S, RowFIR58u8uC1S, RowFIRn8u8uC1S, RowFIR38u8uC3S, RowFIR38u8uC4S,
    RowFIRn8u8uC3S, RowFIRn8u8uC4S, RowFIRn8u8uC3Salpha, RowFIRn8u8uC4Salpha, ColFIR38u8uC1S,
    ColFIR58u8uC1S, ColFIRn8u8uC1S, nmsColFIR38u32sC1S, nmsColFIR58u32sC1S, nmsColFIRn8u32sC1S,
    RowFIR38s8sC1S, RowFIR58s8sC1S, RowFIRn8s8sC1S, RowFIR38s8sC3S, RowFIR38s8sC4S, RowFIRn8s8sC3S,
    RowFIRn8s8sC4S, RowFIRn8s8sC3Salpha, RowFIRn8s8sC4Salpha, ColFIR38s8sC1S, ColFIR58s8sC1S,
    ColFIRn8s8sC1S, nmsColFIR38s32sC1S, nmsColFIR58s32sC1S, nmsColFIRn8s32sC1S, RowFIR316u16uC1S,
    RowFIR516u16uC1S, RowFIRn16u16uC1S, RowFIR316u16uC3S, RowFIR316u16uC4S, RowFIRn16u16uC3S,
    RowFIRn16u16uC4S, RowFIRn16u16uC3Salpha, RowFIRn16u16uC4Salpha, ColFIR316u16uC1S,
    ColFIR516u16uC1S, ColFIRn16u16uC1S, nmsColFIR316u32sC1S, nmsColFIR516u32sC1S,
    nmsColFIRn16u32sC1S, RowFIR316s16sC1S, RowFIR516s16sC1S, RowFIRn16s16sC1S, RowFIR316s16sC3S,
    RowFIR316s16sC4S, RowFIRn16s16sC3S, RowFIRn16s16sC4S, RowFIRn16s16sC3Salpha,
    RowFIRn16s16sC4Salpha, ColFIR316s16sC1S, ColFIR516s16sC1S, ColFIRn16s16sC1S,
    nmsColFIR316s32sC1S, nmsColFIR516s32sC1S, nmsColFIRn16s32sC1S;

// ---- Floats; in the MMX build the taps are the plain ones alone ----

// The plain taps, padded to a multiple of four, and then: for a row of one channel, the layout
// above in floats; for a column, each tap four times. A row of several channels has just its taps.
void* RowTaps32f(int channels, const int* callerTaps, int n);
void* ColTaps32f(int channels, const int* callerTaps, int n);

// Only in the SSE build.
int RowFirLen32f(int channels, int n);
FirLineFunction RowFIR332f32fC1S, RowFIR532f32fC1S, RowFIRn32f32fC1S, RowFIRn32f32fCxS,
    RowFIRn32f32fCxSalpha, ColFIR332f32fC1S, ColFIRn32f32fC1S;

}  // extern "C"

namespace zem {

constexpr int roundedUp(int n, int multiple) { return (n + multiple - 1) / multiple * multiple; }

// The arguments of a FirLineFunction.
struct FirLine {
  const void* src;
  int srcOffset, srcStep, stride;
  void* dst;
  int dstOffset;
  const unsigned char* mask;
  int maskBit, count;
  const RCkernel& kernel;

  template <Sample Src, Sample Dst>
  FirRun<Src, Dst> run(ptrdiff_t tapStep, int samplesPerPixel) const {
    return {static_cast<const Src*>(src) + srcOffset, tapStep, static_cast<Dst*>(dst) + dstOffset,
            samplesPerPixel, count};
  }

  MaskView selected() const { return viewOfMask(mask, maskBit, 0); }
};

}  // namespace zem
