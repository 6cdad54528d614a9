// The instructions behind vector.h on 64-bit registers: MMX and, in the SSE build, its additions.
#pragma once

#include <mmintrin.h>
#ifdef _ZEM_XR2
#include <xmmintrin.h>
#endif

#include <cstdint>
#include <cstring>

namespace zem::simd::raw {

using Register = __m64;

constexpr bool kInMmxRegisters = true;
inline void clearMmxState() { _mm_empty(); }

#if defined(__clang__) && !defined(__x86_64__)
// On i386 clang reads a copied __m64 into two general registers and moves it over through the
// stack, where the vector load waits for both halves, and writes one back the same way. No
// intrinsic moves a register's bytes from or to memory.
inline Register load(const void* from) {
  Register value;
  asm("movq %1, %0" : "=y"(value) : "m"(*static_cast<const Register*>(from)));
  return value;
}
inline void store(void* to, Register value) {
  asm("movq %1, %0" : "=m"(*static_cast<Register*>(to)) : "y"(value));
}
// It builds a register from 32 bits on the stack, beside 32 zero bits, and its load of both
// stores waits for them to reach the cache.
using Half [[gnu::may_alias]] = int;
inline Register loadHalf(const void* from) {
  Register value;
  asm("movd %1, %0" : "=y"(value) : "m"(*static_cast<const Half*>(from)));
  return value;
}
inline void storeHalf(void* to, Register value) {
  asm("movd %1, %0" : "=m"(*static_cast<Half*>(to)) : "y"(value));
}
// So too from a general register.
inline Register fromWord(uint32_t word) {
  Register value;
  asm("movd %1, %0" : "=y"(value) : "r"(word));
  return value;
}
// Nor does it keep a register that a loop carries from one pass to the next: so such a register
// waits in memory, read and written whole.
constexpr bool kCarriedInMemory = true;
#else
constexpr bool kCarriedInMemory = false;
inline Register load(const void* from) {
  Register value;
  std::memcpy(&value, from, sizeof value);
  return value;
}
inline void store(void* to, Register value) { std::memcpy(to, &value, sizeof value); }
#if defined(_ZEM_XR2) && !defined(__x86_64__)
// Given SSE on i386, GCC reads 32 bits into an SSE register and moves them over through the stack,
// where the vector load waits for the store: a fifth of the time of some kernels.
using Half [[gnu::may_alias]] = int;
inline Register loadHalf(const void* from) {
  Register value;
  asm("movd %1, %0" : "=y"(value) : "m"(*static_cast<const Half*>(from)));
  return value;
}
#else
inline Register loadHalf(const void* from) {
  int half;
  std::memcpy(&half, from, sizeof half);
  return _mm_cvtsi32_si64(half);
}
#endif
inline void storeHalf(void* to, Register value) {
  const int half = _mm_cvtsi64_si32(value);
  std::memcpy(to, &half, sizeof half);
}
inline Register fromWord(uint32_t word) { return _mm_cvtsi32_si64(static_cast<int>(word)); }
#endif
// The first `bytes` bytes at `from` in the low bytes, the others 0, read in pieces of 4, 2 and 1
// bytes straight into registers: a whole load of bytes just stored one by one would wait for them
// to reach the cache. Reads no other byte.
[[gnu::always_inline]] inline Register loadBytes(const void* from, int bytes) {
  if constexpr (kCarriedInMemory) {
    // A register that several paths lead to would pass through general registers and the stack:
    // the pieces meet in general registers, and move over once.
    const auto* at = static_cast<const unsigned char*>(from);
    const auto word = [](const unsigned char* bytes) {
      uint32_t value;
      std::memcpy(&value, bytes, sizeof value);
      return value;
    };
    uint32_t low = 0, high = 0;
    if (bytes >= int{sizeof(Register)}) {
      low = word(at), high = word(at + 4);
    } else {
      uint32_t rest = 0;
      const unsigned char* end = at + (bytes & 4);
      if (bytes & 2) rest = uint32_t{end[0]} | uint32_t{end[1]} << 8, end += 2;
      if (bytes & 1) rest |= uint32_t{*end} << (bytes & 2) * 8;
      if (bytes & 4) {
        low = word(at), high = rest;
      } else {
        low = rest;
      }
    }
    return _mm_unpacklo_pi32(fromWord(low), fromWord(high));
  }
  if (bytes >= int{sizeof(Register)}) return load(from);
  const auto* at = static_cast<const unsigned char*>(from) + (bytes & 4);
  uint32_t rest = 0;
  int shift = 0;
  if (bytes & 2) {
    uint16_t half;
    std::memcpy(&half, at, sizeof half);
    rest = half, at += 2, shift = 16;
  }
  if (bytes & 1) rest |= uint32_t{*at} << shift;
  const Register high = _mm_cvtsi32_si64(static_cast<int>(rest));
  if ((bytes & 4) == 0) return high;
  return _mm_unpacklo_pi32(loadHalf(from), high);
}
// The low `bytes` bytes of `value` to `to`, in the same pieces. Writes no other byte.
[[gnu::always_inline]] inline void storeBytes(void* to, Register value, int bytes) {
  if (bytes >= int{sizeof(Register)}) return store(to, value);
  auto* at = static_cast<unsigned char*>(to);
  if (bytes & 4) {
    storeHalf(at, value);
    value = _mm_unpackhi_pi32(value, value), at += 4;
  }
  auto rest = static_cast<uint32_t>(_mm_cvtsi64_si32(value));
  if (bytes & 2) {
    const auto half = static_cast<uint16_t>(rest);
    std::memcpy(at, &half, sizeof half);
    rest >>= 16, at += 2;
  }
  if (bytes & 1) *at = static_cast<unsigned char>(rest);
}
// The low and the high half of the register, moved to a general register.
inline uint32_t lowWord(Register value) { return static_cast<uint32_t>(_mm_cvtsi64_si32(value)); }
inline uint32_t highWord(Register value) { return lowWord(_mm_unpackhi_pi32(value, value)); }
inline Register splat32(int value) { return _mm_set1_pi32(value); }
inline Register words32(const int32_t* words) { return _mm_setr_pi32(words[0], words[1]); }

inline Register add8(Register a, Register b) { return _mm_add_pi8(a, b); }
inline Register add16(Register a, Register b) { return _mm_add_pi16(a, b); }
inline Register add32(Register a, Register b) { return _mm_add_pi32(a, b); }
inline Register sub8(Register a, Register b) { return _mm_sub_pi8(a, b); }
inline Register sub16(Register a, Register b) { return _mm_sub_pi16(a, b); }
inline Register sub32(Register a, Register b) { return _mm_sub_pi32(a, b); }
inline Register addSat8s(Register a, Register b) { return _mm_adds_pi8(a, b); }
inline Register addSat8u(Register a, Register b) { return _mm_adds_pu8(a, b); }
inline Register addSat16s(Register a, Register b) { return _mm_adds_pi16(a, b); }
inline Register addSat16u(Register a, Register b) { return _mm_adds_pu16(a, b); }
inline Register subSat8s(Register a, Register b) { return _mm_subs_pi8(a, b); }
inline Register subSat8u(Register a, Register b) { return _mm_subs_pu8(a, b); }
inline Register subSat16s(Register a, Register b) { return _mm_subs_pi16(a, b); }
inline Register subSat16u(Register a, Register b) { return _mm_subs_pu16(a, b); }
inline Register mulLow16(Register a, Register b) { return _mm_mullo_pi16(a, b); }
inline Register mulHigh16s(Register a, Register b) { return _mm_mulhi_pi16(a, b); }
inline Register mulAdd16s(Register a, Register b) { return _mm_madd_pi16(a, b); }
inline Register bitAnd(Register a, Register b) { return _mm_and_si64(a, b); }
inline Register bitOr(Register a, Register b) { return _mm_or_si64(a, b); }
inline Register bitXor(Register a, Register b) { return _mm_xor_si64(a, b); }
inline Register notAnd(Register a, Register b) { return _mm_andnot_si64(a, b); }
inline Register equal8(Register a, Register b) { return _mm_cmpeq_pi8(a, b); }
inline Register equal16(Register a, Register b) { return _mm_cmpeq_pi16(a, b); }
inline Register equal32(Register a, Register b) { return _mm_cmpeq_pi32(a, b); }
inline Register greater8(Register a, Register b) { return _mm_cmpgt_pi8(a, b); }
inline Register greater16(Register a, Register b) { return _mm_cmpgt_pi16(a, b); }
inline Register greater32(Register a, Register b) { return _mm_cmpgt_pi32(a, b); }
inline Register low8(Register a, Register b) { return _mm_unpacklo_pi8(a, b); }
inline Register low16(Register a, Register b) { return _mm_unpacklo_pi16(a, b); }
inline Register low32(Register a, Register b) { return _mm_unpacklo_pi32(a, b); }
inline Register high8(Register a, Register b) { return _mm_unpackhi_pi8(a, b); }
inline Register high16(Register a, Register b) { return _mm_unpackhi_pi16(a, b); }
inline Register high32(Register a, Register b) { return _mm_unpackhi_pi32(a, b); }
inline Register pack8s(Register a, Register b) { return _mm_packs_pi16(a, b); }
inline Register pack8u(Register a, Register b) { return _mm_packs_pu16(a, b); }
inline Register pack16s(Register a, Register b) { return _mm_packs_pi32(a, b); }
inline Register left16(Register a, int count) { return _mm_slli_pi16(a, count); }
inline Register left32(Register a, int count) { return _mm_slli_pi32(a, count); }
inline Register right16u(Register a, int count) { return _mm_srli_pi16(a, count); }
inline Register right32u(Register a, int count) { return _mm_srli_pi32(a, count); }
inline Register right16s(Register a, int count) { return _mm_srai_pi16(a, count); }
inline Register right32s(Register a, int count) { return _mm_srai_pi32(a, count); }
template <int kBytes>
Register shiftUp(Register a) {
  return _mm_slli_si64(a, 8 * kBytes);
}
template <int kCount>
Register repeatTop32(Register a) {
  if constexpr (kCount == 1) return _mm_unpackhi_pi32(a, a);
  if constexpr (kCount == 2) return a;
}

#ifdef _ZEM_XR2

constexpr bool kFastMinMax = true;  // of bytes and of signed words, in one instruction
inline Register min8u(Register a, Register b) { return _mm_min_pu8(a, b); }
inline Register max8u(Register a, Register b) { return _mm_max_pu8(a, b); }
inline Register min16s(Register a, Register b) { return _mm_min_pi16(a, b); }
inline Register max16s(Register a, Register b) { return _mm_max_pi16(a, b); }
constexpr bool kUnsignedMultiplyHigh = true;  // one instruction
inline Register mulHigh16u(Register a, Register b) { return _mm_mulhi_pu16(a, b); }
inline Register sumDistances8u(Register a, Register b) { return _mm_sad_pu8(a, b); }
constexpr bool kTopBitsInOne = true;  // one instruction
inline unsigned topBits8(Register a) { return _mm_movemask_pi8(a); }

// Writes the bytes of `value` whose byte in `selected` has its top bit set, and no other byte.
constexpr bool kSelectsBytes = true;
inline void storeSelected(void* to, Register value, Register selected) {
  _mm_maskmove_si64(value, selected, static_cast<char*>(to));
}

// Stores around the cache. A scope that issues some holds a StoreFence (vector.h).
inline void stream(void* to, Register value) { _mm_stream_pi(static_cast<Register*>(to), value); }
inline void storeFence() { _mm_sfence(); }
inline void prefetchOnce(const void* at) {
  _mm_prefetch(static_cast<const char*>(at), _MM_HINT_NTA);
}
inline void prefetchToCache(const void* at) {
  _mm_prefetch(static_cast<const char*>(at), _MM_HINT_T0);
}

#else  // The same results from MMX alone.

// Merges into what `to` holds, so the unselected bytes are written back with their old values.
constexpr bool kSelectsBytes = false;
inline void storeSelected(void* to, Register value, Register selected) {
  store(to, bitOr(bitAnd(selected, value), notAnd(selected, load(to))));
}
// Every store goes through the cache, so there is nothing to order.
inline void storeFence() {}

constexpr bool kFastMinMax = false;  // several instructions
inline Register min8u(Register a, Register b) { return sub8(a, subSat8u(a, b)); }
inline Register max8u(Register a, Register b) { return add8(b, subSat8u(a, b)); }
inline Register min16s(Register a, Register b) {
  return bitXor(a, bitAnd(bitXor(a, b), greater16(a, b)));
}
inline Register max16s(Register a, Register b) {
  return bitXor(b, bitAnd(bitXor(a, b), greater16(a, b)));
}

// Read as signed, a factor with its top bit set is 2^16 too small.
constexpr bool kUnsignedMultiplyHigh = false;  // several instructions
inline Register mulHigh16u(Register a, Register b) {
  return add16(mulHigh16s(a, b), add16(bitAnd(right16s(a, 15), b), bitAnd(right16s(b, 15), a)));
}

inline Register sumDistances8u(Register a, Register b) {
  const Register zero = splat32(0);
  const Register distances = bitOr(subSat8u(a, b), subSat8u(b, a));
  const Register halves =
      mulAdd16s(add16(low8(distances, zero), high8(distances, zero)), splat32(0x10001));
  return add32(low32(halves, zero), high32(halves, zero));
}

constexpr bool kTopBitsInOne = false;  // several instructions
inline unsigned topBits8(Register a) {
  const Register zero = splat32(0);
  const Register weights = _mm_set_pi8(-128, 64, 32, 16, 8, 4, 2, 1);
  return _mm_cvtsi64_si32(sumDistances8u(bitAnd(greater8(zero, a), weights), zero));
}

#endif

}  // namespace zem::simd::raw
