// The core routines behind the convolution of the MMX and SSE builds. After "own", the letters w, i
// and d stand for rows of 16-bit integers, 32-bit integers and floats. CnKm is an m x m kernel on
// pixels of n samples, and an M form writes only the samples that the slot's maskRow selects.
#pragma once

#include "convslot.h"

extern "C" {

void ownwSet(short value, short* dst, int n);

// The kernel's flavor says that its sums fit the work row.
OwnGeneralKernel owniwConvolve8UXR, owniwConvolve8SXR;
OwnGeneralKernel owniiConvolve8UXR, owniiConvolve8SXR, owniiConvolve16UXR, owniiConvolve16SXR;

// These round where the generic build does.
OwnGeneralKernel ownidConvolve8Uasm, ownidConvolve8Sasm, ownidConvolve16Uasm, ownidConvolve16Sasm,
    ownidConvolve32Sasm;

// From 32-bit sums straight to saturated bytes; the SZ forms shift them first.
OwnLineKernel owniiZConv8UC1K3XR, owniiZConv8UC1K3MXR, owniiSZConv8UC1K3XR, owniiSZConv8UC1K3MXR;
OwnLineKernel owniiZConv8UC3K3XR, owniiZConv8UC3K3MXR, owniiSZConv8UC3K3XR, owniiSZConv8UC3K3MXR;
OwnLineKernel owniiZConv8UC1K5XR, owniiZConv8UC1K5MXR, owniiSZConv8UC1K5XR, owniiSZConv8UC1K5MXR;
OwnLineKernel owniiZConv8UC3K5XR, owniiZConv8UC3K5MXR, owniiSZConv8UC3K5XR, owniiSZConv8UC3K5MXR;

// 1U gives the bytes 0 and 1.
OwnSatRow ownwSatRow1UXR, ownwSatRow8UXR, ownwSatRow8SXR;
OwnSatRow owniSatRow1UXR, owniSatRow8UXR, owniSatRow8SXR, owniSatRow16UXR, owniSatRow16SXR;

// ---- The SSE build only. Every product and sum is rounded to a float. ----

OwnGeneralKernel ownsdConvolve32FVAJ;
OwnLineKernel ownsdConv32FC1K3VAJ, ownsdConv32FC1K3MVAJ, ownsdConv32FC3K3VAJ, ownsdConv32FC3K3MVAJ;

// The same, for a destination row.
OwnLineKernel ownsdZConv32FC1K3VAJ, ownsdZConv32FC1K3MVAJ, ownsdZConv32FC3K3VAJ,
    ownsdZConv32FC3K3MVAJ;

}  // extern "C"
