// The core routines of the MMX and SSE builds for the integer path of compositing. They give the
// samples of the plain code. dst may be a source; a null alphaB stands for what alphaA leaves.
#pragma once

#include <cstdint>

namespace zem {

template <class T>
using ScaleByConstantLine = void(const T* src, T* dst, int value, int count);
template <class T>
using ScaleLine = void(const T* a, const T* b, T* dst, int count);
template <class T>
using ColourLine = void(const T* a, const T* alphaA, const T* b, const T* alphaB, T* dst, int count,
                        int premulAlpha);
template <class T>
using AlphaLine = void(const T* alphaA, const T* alphaB, T* dst, int count);

// Pixels of three colours and alpha. dst's alpha is left as it is unless withAlpha is set.
template <class T>
using PixelLine = void(int type, const T* a, const T* b, T* dst, int width, int premulAlpha,
                       int withAlpha);

}  // namespace zem

extern "C" {

zem::ScaleByConstantLine<uint8_t> ownMpySScale_XR_8U;
zem::ScaleLine<uint8_t> ownMpyScale_XR_8U;
zem::ColourLine<uint8_t> ownAlpha_I_OVER_XR_8U, ownAlpha_I_IN_XR_8U, ownAlpha_I_OUT_XR_8U,
    ownAlpha_I_ATOP_XR_8U, ownAlpha_I_XOR_XR_8U, ownAlpha_I_PLUS_XR_8U;
zem::AlphaLine<uint8_t> ownAlpha_A_OVER_XR_8U, ownAlpha_A_IN_XR_8U, ownAlpha_A_OUT_XR_8U,
    ownAlpha_A_ATOP_XR_8U, ownAlpha_A_XOR_XR_8U, ownAlpha_A_PLUS_XR_8U;

zem::ScaleByConstantLine<uint16_t> ownMpySScale_XR_16U;
zem::ScaleLine<uint16_t> ownMpyScale_XR_16U;
zem::ColourLine<uint16_t> ownAlpha_I_OVER_XR_16U, ownAlpha_I_IN_XR_16U, ownAlpha_I_OUT_XR_16U,
    ownAlpha_I_ATOP_XR_16U, ownAlpha_I_XOR_XR_16U, ownAlpha_I_PLUS_XR_16U;
zem::AlphaLine<uint16_t> ownAlpha_A_OVER_XR_16U, ownAlpha_A_IN_XR_16U, ownAlpha_A_OUT_XR_16U,
    ownAlpha_A_ATOP_XR_16U, ownAlpha_A_XOR_XR_16U, ownAlpha_A_PLUS_XR_16U;

zem::PixelLine<uint8_t> ownAlpha_Pixels_XR_8U;

}  // extern "C"
