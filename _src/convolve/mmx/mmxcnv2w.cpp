// The 3 x 3 and 5 x 5 convolution of bytes whose sums fit 16 bits.
#include "convbytes.h"
#include "integerchain.h"

using namespace zem;
using simd::convolveBytes;

// ---- Into a work row ----

void owniwConv8UC1K3XR(const void* src, int srcStep, void* dst, int len, const OwnConvSlot* slot) {
  // The cast of dst picks what is stored: here the 16-bit sums themselves, two bytes per sample,
  // so the row needs twice the bytes of an 8-bit row of the same length. A shift of 0 leaves the
  // sums unscaled.
  convolveBytes<int16_t, 3, 1>(src, srcStep, static_cast<int16_t*>(dst), len, slot->iValues, 0,
                               nullptr);
}

// Finds the mask in the slot and not among its parameters, so slot->maskRow has to belong to the
// row being written before each call. The unmasked twin passes nullptr and ignores whatever
// maskRow holds.
void owniwConv8UC1K3MXR(const void* src, int srcStep, void* dst, int len, const OwnConvSlot* slot) {
  convolveBytes<int16_t, 3, 1>(src, srcStep, static_cast<int16_t*>(dst), len, slot->iValues, 0,
                               slot->maskRow);
}

void owniwConv8UC3K3XR(const void* src, int srcStep, void* dst, int len, const OwnConvSlot* slot) {
  // The last template argument is the count of interleaved channels; with 3 of them, the
  // horizontal neighbours of a sample lie three samples away instead of one.
  convolveBytes<int16_t, 3, 3>(src, srcStep, static_cast<int16_t*>(dst), len, slot->iValues, 0,
                               nullptr);
}

void owniwConv8UC3K3MXR(const void* src, int srcStep, void* dst, int len, const OwnConvSlot* slot) {
  convolveBytes<int16_t, 3, 3>(src, srcStep, static_cast<int16_t*>(dst), len, slot->iValues, 0,
                               slot->maskRow);
}

// ---- Into a destination row ----

void owniwZConv8UC1K3XR(const void* src, int srcStep, void* dst, int len, const OwnConvSlot* slot) {
  // A byte row makes convolveBytes narrow the sums on the way out. With no shift this suits
  // weights that need no scaling: if they add up to 1, a flat area of 100 stays 100.
  convolveBytes<int16_t, 3, 1>(src, srcStep, static_cast<uint8_t*>(dst), len, slot->iValues, 0,
                               nullptr);
}

void owniwZConv8UC1K3MXR(const void* src, int srcStep, void* dst, int len,
                         const OwnConvSlot* slot) {
  convolveBytes<int16_t, 3, 1>(src, srcStep, static_cast<uint8_t*>(dst), len, slot->iValues, 0,
                               slot->maskRow);
}

// Brings larger integer weights back to the byte range by the slot's shift. With 1 2 1, 2 4 2, 1 2
// 1 the weights add up to 16, so a flat area of 100 sums to 1600, and a shift of 4 gives 100
// again.
void owniwSZConv8UC1K3XR(const void* src, int srcStep, void* dst, int len,
                         const OwnConvSlot* slot) {
  convolveBytes<int16_t, 3, 1>(src, srcStep, static_cast<uint8_t*>(dst), len, slot->iValues,
                               shiftOf(*slot), nullptr);
}

void owniwSZConv8UC1K3MXR(const void* src, int srcStep, void* dst, int len,
                          const OwnConvSlot* slot) {
  convolveBytes<int16_t, 3, 1>(src, srcStep, static_cast<uint8_t*>(dst), len, slot->iValues,
                               shiftOf(*slot), slot->maskRow);
}

void owniwZConv8UC3K3XR(const void* src, int srcStep, void* dst, int len, const OwnConvSlot* slot) {
  // int16_t holds up to 32767, and the weights are not tested here, so the choice of this function
  // has to ensure the range. Nine weights of 14 give at most 9 * 14 * 255 = 32130; nine of 15
  // could reach 34425.
  convolveBytes<int16_t, 3, 3>(src, srcStep, static_cast<uint8_t*>(dst), len, slot->iValues, 0,
                               nullptr);
}

void owniwZConv8UC3K3MXR(const void* src, int srcStep, void* dst, int len,
                         const OwnConvSlot* slot) {
  convolveBytes<int16_t, 3, 3>(src, srcStep, static_cast<uint8_t*>(dst), len, slot->iValues, 0,
                               slot->maskRow);
}

void owniwSZConv8UC3K3XR(const void* src, int srcStep, void* dst, int len,
                         const OwnConvSlot* slot) {
  convolveBytes<int16_t, 3, 3>(src, srcStep, static_cast<uint8_t*>(dst), len, slot->iValues,
                               shiftOf(*slot), nullptr);
}

void owniwSZConv8UC3K3MXR(const void* src, int srcStep, void* dst, int len,
                          const OwnConvSlot* slot) {
  convolveBytes<int16_t, 3, 3>(src, srcStep, static_cast<uint8_t*>(dst), len, slot->iValues,
                               shiftOf(*slot), slot->maskRow);
}

void owniwZConv8UC1K5XR(const void* src, int srcStep, void* dst, int len, const OwnConvSlot* slot) {
  // Twenty-five products share the same 16 bits, which leaves less room per weight: with 5
  // throughout, white gives 25 * 5 * 255 = 31875; with 6 it would give 38250 and no longer fit.
  convolveBytes<int16_t, 5, 1>(src, srcStep, static_cast<uint8_t*>(dst), len, slot->iValues, 0,
                               nullptr);
}

void owniwZConv8UC1K5MXR(const void* src, int srcStep, void* dst, int len,
                         const OwnConvSlot* slot) {
  convolveBytes<int16_t, 5, 1>(src, srcStep, static_cast<uint8_t*>(dst), len, slot->iValues, 0,
                               slot->maskRow);
}

void owniwSZConv8UC1K5XR(const void* src, int srcStep, void* dst, int len,
                         const OwnConvSlot* slot) {
  convolveBytes<int16_t, 5, 1>(src, srcStep, static_cast<uint8_t*>(dst), len, slot->iValues,
                               shiftOf(*slot), nullptr);
}

void owniwSZConv8UC1K5MXR(const void* src, int srcStep, void* dst, int len,
                          const OwnConvSlot* slot) {
  convolveBytes<int16_t, 5, 1>(src, srcStep, static_cast<uint8_t*>(dst), len, slot->iValues,
                               shiftOf(*slot), slot->maskRow);
}

void owniwZConv8UC3K5XR(const void* src, int srcStep, void* dst, int len, const OwnConvSlot* slot) {
  convolveBytes<int16_t, 5, 3>(src, srcStep, static_cast<uint8_t*>(dst), len, slot->iValues, 0,
                               nullptr);
}

void owniwZConv8UC3K5MXR(const void* src, int srcStep, void* dst, int len,
                         const OwnConvSlot* slot) {
  convolveBytes<int16_t, 5, 3>(src, srcStep, static_cast<uint8_t*>(dst), len, slot->iValues, 0,
                               slot->maskRow);
}

void owniwSZConv8UC3K5XR(const void* src, int srcStep, void* dst, int len,
                         const OwnConvSlot* slot) {
  convolveBytes<int16_t, 5, 3>(src, srcStep, static_cast<uint8_t*>(dst), len, slot->iValues,
                               shiftOf(*slot), nullptr);
}

void owniwSZConv8UC3K5MXR(const void* src, int srcStep, void* dst, int len,
                          const OwnConvSlot* slot) {
  // The 16-bit limit applies to the sum before the shift: weights that add up to 128 reach 32640
  // on white, which still fits, and a shift of 7 then gives 255.
  convolveBytes<int16_t, 5, 3>(src, srcStep, static_cast<uint8_t*>(dst), len, slot->iValues,
                               shiftOf(*slot), slot->maskRow);
}
