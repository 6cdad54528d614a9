// The 3 x 3 and 5 x 5 convolution of bytes whose sums need 32 bits.
#include "convbytes.h"
#include "convlines.h"

using namespace zem;
using simd::convolveBytes;

// Nine bytes of 255 under taps of 100 add up to 229500, far beyond 16 bits. The sum itself fits
// int32_t as long as the absolute values of the taps total at most 8421504, which is 2147483647 /
// 255. The shift and the mask row in the slot are not read here: the shift is a fixed 0 and the
// mask is null.
void owniiZConv8UC1K3XR(const void* src, int srcStep, void* dst, int len, const OwnConvSlot* slot) {
  convolveBytes<int32_t, 3, 1>(src, srcStep, static_cast<uint8_t*>(dst), len, slot->iValues, 0,
                               nullptr);
}

// The mask row is taken from the slot at each call, so the slot must already hold the one for this
// row of dst.
void owniiZConv8UC1K3MXR(const void* src, int srcStep, void* dst, int len,
                         const OwnConvSlot* slot) {
  convolveBytes<int32_t, 3, 1>(src, srcStep, static_cast<uint8_t*>(dst), len, slot->iValues, 0,
                               slot->maskRow);
}

// The shift is derived from the slot again at each call, so a change to the slot takes effect from
// the next row. The mask row is still ignored.
void owniiSZConv8UC1K3XR(const void* src, int srcStep, void* dst, int len,
                         const OwnConvSlot* slot) {
  convolveBytes<int32_t, 3, 1>(src, srcStep, static_cast<uint8_t*>(dst), len, slot->iValues,
                               shiftOf(*slot), nullptr);
}

// Both the shift and the mask row come from the slot, so both must be set before the call.
void owniiSZConv8UC1K3MXR(const void* src, int srcStep, void* dst, int len,
                          const OwnConvSlot* slot) {
  convolveBytes<int32_t, 3, 1>(src, srcStep, static_cast<uint8_t*>(dst), len, slot->iValues,
                               shiftOf(*slot), slot->maskRow);
}

// Only the last template argument differs from the C1 form. len is handed on as it came, with no
// factor of 3 applied here.
void owniiZConv8UC3K3XR(const void* src, int srcStep, void* dst, int len, const OwnConvSlot* slot) {
  convolveBytes<int32_t, 3, 3>(src, srcStep, static_cast<uint8_t*>(dst), len, slot->iValues, 0,
                               nullptr);
}

void owniiZConv8UC3K3MXR(const void* src, int srcStep, void* dst, int len,
                         const OwnConvSlot* slot) {
  convolveBytes<int32_t, 3, 3>(src, srcStep, static_cast<uint8_t*>(dst), len, slot->iValues, 0,
                               slot->maskRow);
}

void owniiSZConv8UC3K3XR(const void* src, int srcStep, void* dst, int len,
                         const OwnConvSlot* slot) {
  convolveBytes<int32_t, 3, 3>(src, srcStep, static_cast<uint8_t*>(dst), len, slot->iValues,
                               shiftOf(*slot), nullptr);
}

void owniiSZConv8UC3K3MXR(const void* src, int srcStep, void* dst, int len,
                          const OwnConvSlot* slot) {
  convolveBytes<int32_t, 3, 3>(src, srcStep, static_cast<uint8_t*>(dst), len, slot->iValues,
                               shiftOf(*slot), slot->maskRow);
}

// With 25 taps, 16 bits run out sooner: at 255 in each byte, taps of 6 already give 38250. The
// limit of 8421504 on the total of the absolute taps is the same as for nine.
void owniiZConv8UC1K5XR(const void* src, int srcStep, void* dst, int len, const OwnConvSlot* slot) {
  convolveBytes<int32_t, 5, 1>(src, srcStep, static_cast<uint8_t*>(dst), len, slot->iValues, 0,
                               nullptr);
}

void owniiZConv8UC1K5MXR(const void* src, int srcStep, void* dst, int len,
                         const OwnConvSlot* slot) {
  convolveBytes<int32_t, 5, 1>(src, srcStep, static_cast<uint8_t*>(dst), len, slot->iValues, 0,
                               slot->maskRow);
}

void owniiSZConv8UC1K5XR(const void* src, int srcStep, void* dst, int len,
                         const OwnConvSlot* slot) {
  convolveBytes<int32_t, 5, 1>(src, srcStep, static_cast<uint8_t*>(dst), len, slot->iValues,
                               shiftOf(*slot), nullptr);
}

void owniiSZConv8UC1K5MXR(const void* src, int srcStep, void* dst, int len,
                          const OwnConvSlot* slot) {
  convolveBytes<int32_t, 5, 1>(src, srcStep, static_cast<uint8_t*>(dst), len, slot->iValues,
                               shiftOf(*slot), slot->maskRow);
}

// The side and the last template argument are fixed at compile time, so a slot with nine taps must
// not reach this entry, which is built for 25.
void owniiZConv8UC3K5XR(const void* src, int srcStep, void* dst, int len, const OwnConvSlot* slot) {
  convolveBytes<int32_t, 5, 3>(src, srcStep, static_cast<uint8_t*>(dst), len, slot->iValues, 0,
                               nullptr);
}

void owniiZConv8UC3K5MXR(const void* src, int srcStep, void* dst, int len,
                         const OwnConvSlot* slot) {
  convolveBytes<int32_t, 5, 3>(src, srcStep, static_cast<uint8_t*>(dst), len, slot->iValues, 0,
                               slot->maskRow);
}

void owniiSZConv8UC3K5XR(const void* src, int srcStep, void* dst, int len,
                         const OwnConvSlot* slot) {
  convolveBytes<int32_t, 5, 3>(src, srcStep, static_cast<uint8_t*>(dst), len, slot->iValues,
                               shiftOf(*slot), nullptr);
}

// This form depends on the most state: taps, shift and mask row are all read from the slot on each
// call.
void owniiSZConv8UC3K5MXR(const void* src, int srcStep, void* dst, int len,
                          const OwnConvSlot* slot) {
  convolveBytes<int32_t, 5, 3>(src, srcStep, static_cast<uint8_t*>(dst), len, slot->iValues,
                               shiftOf(*slot), slot->maskRow);
}
