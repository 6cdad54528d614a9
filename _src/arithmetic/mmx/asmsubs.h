// The line kernels that compute s - v or, with Flip, v - s. linerows.h explains their forms; Min
// and Max name the bound that the results can reach.
#pragma once

#include "arithmetic.h"
#include "vectormap.h"
#include "vectorstores.h"

extern "C" {

// A packed constant repeats one lane in 64 bits. For unsigned samples it holds v (Min, FlipMin), -v
// (Max) or v less the highest sample (FlipMax). For signed ones `first` holds v limited to the
// type, and `second` the rest (OF) or the lowest sample (MinOF).
using OwnSubSPacked = void(const void* src, void* dst, int length, int value, uint64_t first);
using OwnSubSParts = void(const void* src, void* dst, int length, int value, uint64_t first,
                          uint64_t second);
using OwnSubSPackedMask = void(const void* src, void* dst, const unsigned char* mask, int maskBit,
                               int length, int value, uint64_t first);
using OwnSubSPartsMask = void(const void* src, void* dst, const unsigned char* mask, int maskBit,
                              int length, int value, uint64_t first, uint64_t second);

OwnSubSPacked ownSubS8ULineMin1, ownSubS8ULineMax1, ownSubS8ULineFlipMin1, ownSubS8ULineFlipMax1,
    ownSubS16ULineMin1, ownSubS16ULineMax1, ownSubS16ULineFlipMin1, ownSubS16ULineFlipMax1;
OwnSubSParts ownSubS8SLine1, ownSubS8SLineOF1, ownSubS8SLineMinOF1, ownSubS8SLineFlip1,
    ownSubS8SLineFlipOF1, ownSubS16SLine1, ownSubS16SLineOF1, ownSubS16SLineMinOF1,
    ownSubS16SLineFlip1, ownSubS16SLineFlipOF1;
OwnOne1 ownSubS8UOneMin1, ownSubS8UOneMax1, ownSubS8UOneFlipMin1, ownSubS8UOneFlipMax1,
    ownSubS8SOneMin1, ownSubS8SOneMax1, ownSubS8SOneFlipMin1, ownSubS8SOneFlipMax1,
    ownSubS16UOneMin1, ownSubS16UOneMax1, ownSubS16UOneFlipMin1, ownSubS16UOneFlipMax1,
    ownSubS16SOneMin1, ownSubS16SOneMax1, ownSubS16SOneFlipMin1, ownSubS16SOneFlipMax1,
    ownSubS32SOneMin1, ownSubS32SOneMax1, ownSubS32SOneFlipMin1, ownSubS32SOneFlipMax1;
OwnAlpha1 ownSubS8UAlphaMin1, ownSubS8UAlphaMax1, ownSubS8UAlphaFlipMin1, ownSubS8UAlphaFlipMax1,
    ownSubS8SAlphaMin1, ownSubS8SAlphaMax1, ownSubS8SAlphaFlipMin1, ownSubS8SAlphaFlipMax1,
    ownSubS16UAlphaMin1, ownSubS16UAlphaMax1, ownSubS16UAlphaFlipMin1, ownSubS16UAlphaFlipMax1,
    ownSubS16SAlphaMin1, ownSubS16SAlphaMax1, ownSubS16SAlphaFlipMin1, ownSubS16SAlphaFlipMax1,
    ownSubS32SAlphaMin1, ownSubS32SAlphaMax1, ownSubS32SAlphaFlipMin1, ownSubS32SAlphaFlipMax1;
OwnOneMask1 ownSubS8UOneMaskMin1, ownSubS8UOneMaskMax1, ownSubS8UOneMaskFlipMin1,
    ownSubS8UOneMaskFlipMax1, ownSubS8SOneMaskMin1, ownSubS8SOneMaskMax1, ownSubS8SOneMaskFlipMin1,
    ownSubS8SOneMaskFlipMax1, ownSubS16UOneMaskMin1, ownSubS16UOneMaskMax1,
    ownSubS16UOneMaskFlipMin1, ownSubS16UOneMaskFlipMax1, ownSubS16SOneMaskMin1,
    ownSubS16SOneMaskMax1, ownSubS16SOneMaskFlipMin1, ownSubS16SOneMaskFlipMax1,
    ownSubS32SOneMaskMin1, ownSubS32SOneMaskMax1, ownSubS32SOneMaskFlipMin1,
    ownSubS32SOneMaskFlipMax1;
OwnAlphaMask1 ownSubS8UAlphaMaskMin1, ownSubS8UAlphaMaskMax1, ownSubS8UAlphaMaskFlipMin1,
    ownSubS8UAlphaMaskFlipMax1, ownSubS8SAlphaMaskMin1, ownSubS8SAlphaMaskMax1,
    ownSubS8SAlphaMaskFlipMin1, ownSubS8SAlphaMaskFlipMax1, ownSubS16UAlphaMaskMin1,
    ownSubS16UAlphaMaskMax1, ownSubS16UAlphaMaskFlipMin1, ownSubS16UAlphaMaskFlipMax1,
    ownSubS16SAlphaMaskMin1, ownSubS16SAlphaMaskMax1, ownSubS16SAlphaMaskFlipMin1,
    ownSubS16SAlphaMaskFlipMax1, ownSubS32SAlphaMaskMin1, ownSubS32SAlphaMaskMax1,
    ownSubS32SAlphaMaskFlipMin1, ownSubS32SAlphaMaskFlipMax1;
OwnLineMask1 ownSubS16ULineMaskMin1, ownSubS16ULineMaskMax1, ownSubS16ULineMaskFlipMin1,
    ownSubS16ULineMaskFlipMax1, ownSubS16SLineMaskMin1, ownSubS16SLineMaskMax1,
    ownSubS16SLineMaskFlipMin1, ownSubS16SLineMaskFlipMax1, ownSubS32SLineMaskMin1,
    ownSubS32SLineMaskMax1, ownSubS32SLineMaskFlipMin1, ownSubS32SLineMaskFlipMax1;
OwnLine1 ownSubS32SLineMin1, ownSubS32SLineMax1, ownSubS32SLineFlipMin1, ownSubS32SLineFlipMax1;

#ifdef _ZEM_XR2
OwnSubSPackedMask ownSubS8ULineMaskMin1, ownSubS8ULineMaskMax1, ownSubS8ULineMaskFlipMin1,
    ownSubS8ULineMaskFlipMax1;
OwnSubSPartsMask ownSubS8SLineMask1, ownSubS8SLineMaskOF1, ownSubS8SLineMaskMinOF1,
    ownSubS8SLineMaskFlip1, ownSubS8SLineMaskFlipOF1;
#else
OwnLineMask1 ownSubS8ULineMaskMin1, ownSubS8ULineMaskMax1, ownSubS8ULineMaskFlipMin1,
    ownSubS8ULineMaskFlipMax1, ownSubS8SLineMaskMin1, ownSubS8SLineMaskMax1,
    ownSubS8SLineMaskFlipMin1, ownSubS8SLineMaskFlipMax1;
#endif

}  // extern "C"

namespace zem::simd {

// A constant that may not fit a lane, in two parts that do. Both move a sample toward the same
// bound, so two saturating steps give the exact result.
template <Lane T, bool kFlip>
struct SubtractInParts {
  int value;
  T first;
  T second;

  T operator()(T a) const { return SubtractConstant{value, kFlip}(a); }

  Vec<T> operator()(Vec<T> a) const {
    const auto part = Vec<T>::splat(first);
    const Vec<T> most = kFlip ? subtractSaturated(part, a) : subtractSaturated(a, part);
    if constexpr (sizeof(T) == 4) return most;
    const auto rest = Vec<T>::splat(second);
    return kFlip || std::is_unsigned_v<T> ? addSaturated(most, rest)
                                          : subtractSaturated(most, rest);
  }
};

template <Lane T, bool kFlip>
SubtractInParts<T, kFlip> subtractInParts(int value, uint64_t first, uint64_t second) {
  return {value, static_cast<T>(first), static_cast<T>(second)};
}

template <Lane T>
struct FillWith {
  T value;

  T operator()(T) const { return value; }
  Vec<T> operator()(Vec<T>) const { return Vec<T>::splat(value); }
};

// The SSE build fetches ahead in every kernel, and stores the unmasked rows of 8- and 16-bit
// samples around the cache. The MMX build, which must run on processors without those instructions,
// does neither.
#ifdef _ZEM_XR2
using SubtractFetch = FetchAhead;
#else
using SubtractFetch = NoFetch;
#endif

// The walk of the unmasked line kernels.
template <Lane T, class Op>
void subtractLine(Op op, const void* src, void* dst, int count) {
#ifdef _ZEM_XR2
  if constexpr (sizeof(T) < 4) {
    return streamLine(op, static_cast<const T*>(src), static_cast<T*>(dst), count);
  }
#endif
  mapLine<T, SubtractFetch>(op, src, src, dst, count);
}

}  // namespace zem::simd
