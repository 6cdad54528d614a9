// What the files of the Fourier transform share.
#pragma once

#include "fourier.h"

extern "C" {

// The next work buffer of the transform in progress, and the tables. All are cached until
// ownFftFreeWork, and null if they cannot be had.
float* ownFftGetBuffer_s(int count, OwnFftWork* work);
int* ownFftGetBuffer_i(int count, OwnFftWork* work);
const int* ownFftGetBitRev(int order);
const float* ownFftGetTwdTbl_cCore_Real(int order);
const short* ownFftGetTwdTbl_iCore(int order);
const float* ownDftGetTwdTbl_cCore(int length);
const short* ownDftGetTwdTbl_iCore(int length);
void ownFftFreeWork();

// These return 1, or -1 without memory, having written nothing.
OwnFftCore ownRealFft2D_Float_core, ownCcsFft2D_Float_core, ownRealFft2D_Int_core,
    ownCcsFft2D_Int_core;

}  // extern "C"

namespace zem {

void chooseFloatMovers(const ZemImage& src, const ZemImage& dst, OwnFftWork& work);
void chooseFixedMovers(const ZemImage& src, const ZemImage& dst, OwnFftWork& work);

}  // namespace zem
