// The instructions behind vector.h on the 128-bit registers of x86-64.
#pragma once

#include <emmintrin.h>

#include <cstdint>
#include <cstring>

namespace zem::simd::raw {

using Register = __m128i;

// Nothing here uses the MMX registers.
constexpr bool kInMmxRegisters = false;
constexpr bool kCarriedInMemory = false;
inline void clearMmxState() {}

inline Register load(const void* from) {
  return _mm_loadu_si128(static_cast<const Register*>(from));
}
inline Register loadHalf(const void* from) { return _mm_loadu_si64(from); }
inline void store(void* to, Register value) { _mm_storeu_si128(static_cast<Register*>(to), value); }
inline void storeHalf(void* to, Register value) { _mm_storeu_si64(to, value); }
// The first `bytes` bytes at `from` in the low bytes, the others 0, read in pieces of 8, 4, 2 and 1
// bytes straight into registers: a whole load of bytes just stored one by one would wait for them
// to reach the cache. Reads no other byte.
[[gnu::always_inline]] inline Register loadBytes(const void* from, int bytes) {
  if (bytes >= int{sizeof(Register)}) return load(from);
  const auto* at = static_cast<const unsigned char*>(from) + (bytes & 8);
  uint64_t rest = 0;
  int shift = 0;
  if (bytes & 4) {
    uint32_t word;
    std::memcpy(&word, at, sizeof word);
    rest = word, at += 4, shift = 32;
  }
  if (bytes & 2) {
    uint16_t half;
    std::memcpy(&half, at, sizeof half);
    rest |= uint64_t{half} << shift, at += 2, shift += 16;
  }
  if (bytes & 1) rest |= uint64_t{*at} << shift;
  const Register high = _mm_cvtsi64_si128(static_cast<long long>(rest));
  if ((bytes & 8) == 0) return high;
  return _mm_unpacklo_epi64(loadHalf(from), high);
}
// The low `bytes` bytes of `value` to `to`, in the same pieces. Writes no other byte.
[[gnu::always_inline]] inline void storeBytes(void* to, Register value, int bytes) {
  if (bytes >= int{sizeof(Register)}) return store(to, value);
  auto* at = static_cast<unsigned char*>(to);
  if (bytes & 8) {
    storeHalf(at, value);
    value = _mm_unpackhi_epi64(value, value), at += 8;
  }
  auto rest = static_cast<uint64_t>(_mm_cvtsi128_si64(value));
  if (bytes & 4) {
    const auto word = static_cast<uint32_t>(rest);
    std::memcpy(at, &word, sizeof word);
    rest >>= 32, at += 4;
  }
  if (bytes & 2) {
    const auto half = static_cast<uint16_t>(rest);
    std::memcpy(at, &half, sizeof half);
    rest >>= 16, at += 2;
  }
  if (bytes & 1) *at = static_cast<unsigned char>(rest);
}
// The low and the high half of the register, moved to a general register.
inline uint64_t lowWord(Register value) { return static_cast<uint64_t>(_mm_cvtsi128_si64(value)); }
inline uint64_t highWord(Register value) { return lowWord(_mm_unpackhi_epi64(value, value)); }
inline Register splat32(int value) { return _mm_set1_epi32(value); }
inline Register words32(const int32_t* words) {
  return _mm_setr_epi32(words[0], words[1], words[2], words[3]);
}

inline Register add8(Register a, Register b) { return _mm_add_epi8(a, b); }
inline Register add16(Register a, Register b) { return _mm_add_epi16(a, b); }
inline Register add32(Register a, Register b) { return _mm_add_epi32(a, b); }
inline Register sub8(Register a, Register b) { return _mm_sub_epi8(a, b); }
inline Register sub16(Register a, Register b) { return _mm_sub_epi16(a, b); }
inline Register sub32(Register a, Register b) { return _mm_sub_epi32(a, b); }
inline Register addSat8s(Register a, Register b) { return _mm_adds_epi8(a, b); }
inline Register addSat8u(Register a, Register b) { return _mm_adds_epu8(a, b); }
inline Register addSat16s(Register a, Register b) { return _mm_adds_epi16(a, b); }
inline Register addSat16u(Register a, Register b) { return _mm_adds_epu16(a, b); }
inline Register subSat8s(Register a, Register b) { return _mm_subs_epi8(a, b); }
inline Register subSat8u(Register a, Register b) { return _mm_subs_epu8(a, b); }
inline Register subSat16s(Register a, Register b) { return _mm_subs_epi16(a, b); }
inline Register subSat16u(Register a, Register b) { return _mm_subs_epu16(a, b); }
inline Register mulLow16(Register a, Register b) { return _mm_mullo_epi16(a, b); }
inline Register mulHigh16s(Register a, Register b) { return _mm_mulhi_epi16(a, b); }
inline Register mulAdd16s(Register a, Register b) { return _mm_madd_epi16(a, b); }
inline Register bitAnd(Register a, Register b) { return _mm_and_si128(a, b); }
inline Register bitOr(Register a, Register b) { return _mm_or_si128(a, b); }
inline Register bitXor(Register a, Register b) { return _mm_xor_si128(a, b); }
inline Register notAnd(Register a, Register b) { return _mm_andnot_si128(a, b); }
inline Register equal8(Register a, Register b) { return _mm_cmpeq_epi8(a, b); }
inline Register equal16(Register a, Register b) { return _mm_cmpeq_epi16(a, b); }
inline Register equal32(Register a, Register b) { return _mm_cmpeq_epi32(a, b); }
inline Register greater8(Register a, Register b) { return _mm_cmpgt_epi8(a, b); }
inline Register greater16(Register a, Register b) { return _mm_cmpgt_epi16(a, b); }
inline Register greater32(Register a, Register b) { return _mm_cmpgt_epi32(a, b); }
inline Register low8(Register a, Register b) { return _mm_unpacklo_epi8(a, b); }
inline Register low16(Register a, Register b) { return _mm_unpacklo_epi16(a, b); }
inline Register low32(Register a, Register b) { return _mm_unpacklo_epi32(a, b); }
inline Register high8(Register a, Register b) { return _mm_unpackhi_epi8(a, b); }
inline Register high16(Register a, Register b) { return _mm_unpackhi_epi16(a, b); }
inline Register high32(Register a, Register b) { return _mm_unpackhi_epi32(a, b); }
inline Register pack8s(Register a, Register b) { return _mm_packs_epi16(a, b); }
inline Register pack8u(Register a, Register b) { return _mm_packus_epi16(a, b); }
inline Register pack16s(Register a, Register b) { return _mm_packs_epi32(a, b); }
inline Register left16(Register a, int count) { return _mm_slli_epi16(a, count); }
inline Register left32(Register a, int count) { return _mm_slli_epi32(a, count); }
inline Register right16u(Register a, int count) { return _mm_srli_epi16(a, count); }
inline Register right32u(Register a, int count) { return _mm_srli_epi32(a, count); }
inline Register right16s(Register a, int count) { return _mm_srai_epi16(a, count); }
inline Register right32s(Register a, int count) { return _mm_srai_epi32(a, count); }
constexpr bool kFastMinMax = true;  // of bytes and of signed words, in one instruction
inline Register min8u(Register a, Register b) { return _mm_min_epu8(a, b); }
inline Register max8u(Register a, Register b) { return _mm_max_epu8(a, b); }
inline Register min16s(Register a, Register b) { return _mm_min_epi16(a, b); }
inline Register max16s(Register a, Register b) { return _mm_max_epi16(a, b); }
// The whole register moved up by kBytes bytes, with zeros entering.
template <int kBytes>
Register shiftUp(Register a) {
  return _mm_slli_si128(a, kBytes);
}
// The top kCount 32-bit lanes, repeated across the register.
template <int kCount>
Register repeatTop32(Register a) {
  if constexpr (kCount == 1) return _mm_shuffle_epi32(a, 0xFF);
  if constexpr (kCount == 2) return _mm_shuffle_epi32(a, 0xEE);
  if constexpr (kCount == 4) return a;
}
constexpr bool kUnsignedMultiplyHigh = true;  // one instruction
inline Register mulHigh16u(Register a, Register b) { return _mm_mulhi_epu16(a, b); }
inline Register sumDistances8u(Register a, Register b) { return _mm_sad_epu8(a, b); }
constexpr bool kTopBitsInOne = true;  // one instruction
inline unsigned topBits8(Register a) { return _mm_movemask_epi8(a); }

// Writes the bytes of `value` whose byte in `selected` has its top bit set, and no other byte.
constexpr bool kSelectsBytes = true;
inline void storeSelected(void* to, Register value, Register selected) {
  _mm_maskmoveu_si128(value, selected, static_cast<char*>(to));
}

// Stores around the cache, at any address: halves where it is not aligned to 16 bytes. A scope that
// issues some holds a StoreFence (vector.h).
inline void stream(void* to, Register value) {
  if (reinterpret_cast<uintptr_t>(to) % sizeof(Register) == 0) {
    return _mm_stream_si128(static_cast<Register*>(to), value);
  }
  auto* const halves = static_cast<long long*>(to);
  _mm_stream_si64(halves, _mm_cvtsi128_si64(value));
  _mm_stream_si64(halves + 1, _mm_cvtsi128_si64(_mm_unpackhi_epi64(value, value)));
}
inline void storeFence() { _mm_sfence(); }
inline void prefetchOnce(const void* at) {
  _mm_prefetch(static_cast<const char*>(at), _MM_HINT_NTA);
}
inline void prefetchToCache(const void* at) {
  _mm_prefetch(static_cast<const char*>(at), _MM_HINT_T0);
}

}  // namespace zem::simd::raw
