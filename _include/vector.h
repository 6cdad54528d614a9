// Integer vectors for the MMX and SSE builds: 128 bits wide in the SSE build on x86-64, and 64 bits
// everywhere else. A kernel is written once, for any kLanes.
//
// On i386, and for the 64-bit vectors of x86-64 as well, these live in the MMX registers, which are
// the x87's. Every Vec exists inside work that runMmx runs, which does no scalar floating-point
// work and calls no callback.
#pragma once

#include <array>
#include <cstring>

#include "bitrows.h"
#include "vectorrow.h"

#if !defined(_ZEM_XR)
#error "Only the MMX and SSE builds have integer vectors"
#elif defined(_ZEM_XR2) && defined(__x86_64__)
#include "vector128.h"
#else
#include "vector64.h"
#endif

namespace zem::simd {

constexpr int kVectorBytes = sizeof(raw::Register);

// No compiler keeps vector work on one side of an emms: within one function it may load a constant
// ahead of the code that uses it, on a path that never gets there, or reload a value after the
// emms. A call is the one fence that it honours. So the work runs in a function of its own that is
// never inlined, and a second one, which does nothing else, clears the state once the first has
// returned. Each takes the work's closure by address and passes back no vector, so no MMX register
// crosses either call. The work runs on a copy of the closure, which none of its stores can reach,
// so what it captures by value stays in registers.
namespace apart {

// noipa, GCC's alone, also keeps it from moving work across the call by other means.
#ifdef __clang__
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wunknown-attributes"
#endif
template <bool kFlatten, class Work>
requires(!kFlatten) [[gnu::noinline, gnu::noipa]] auto runWork(const Work& work) {
  Work own = work;  // which no store through the work's pointers can reach
  return own();
}
template <bool kFlatten, class Work>
requires kFlatten [[gnu::noinline, gnu::noipa, gnu::flatten]] auto runWork(const Work& work) {
  Work own = work;
  return own();
}

template <bool kFlatten, class Work>
[[gnu::noinline, gnu::noipa]] auto runWorkThenClear(const Work& work) {
  if constexpr (std::is_void_v<decltype(runWork<kFlatten>(work))>) {
    runWork<kFlatten>(work);
    raw::clearMmxState();
  } else {
    const auto result = runWork<kFlatten>(work);
    raw::clearMmxState();
    return result;
  }
}
#ifdef __clang__
#pragma clang diagnostic pop
#endif

}  // namespace apart

// Runs work(), which may use vectors, and leaves the MMX state clear. It returns what work()
// returns: nothing, or an integer or a pointer, never a vector, and never a float, which i386
// returns in an x87 register. Its closure holds no vector: a vector made before the call would be
// made outside the work. It is copied, so it captures by value what the work only reads. With
// kFlatten, every call within the work is inlined where it can be.
template <bool kFlatten = false, class Work>
auto runMmx(Work&& work) {
  using Result = decltype(work());
  static_assert(std::is_void_v<Result> || std::is_integral_v<Result> || std::is_pointer_v<Result>);
  if constexpr (raw::kInMmxRegisters) {
    return apart::runWorkThenClear<kFlatten>(work);
  } else {
    return work();
  }
}

template <class T>
concept Lane = Sample<T> && std::integral<T>;

// The signed type of twice the width.
template <Lane T>
using Doubled = std::conditional_t<sizeof(T) == 1, int16_t, int32_t>;

template <Lane T>
struct Vec {
  static constexpr int kLanes = kVectorBytes / sizeof(T);

  raw::Register bits;

  static Vec splat(T value) {
    using Unsigned = std::make_unsigned_t<T>;
    return {raw::splat32(
        static_cast<int>(0xFFFFFFFFU / kHighest<Unsigned> * static_cast<Unsigned>(value)))};
  }
  static Vec zero() { return splat(0); }

  // No address needs to be aligned. Lanes that are not loaded are 0.
  static Vec load(const T* from, Whole<kLanes> = {}) { return {raw::load(from)}; }
  static Vec load(const T* from, Whole<kLanes / 2>) { return {raw::loadHalf(from)}; }
  static Vec load(const T* from, int count) {
    return {raw::loadBytes(from, count * int{sizeof(T)})};
  }

  // 32-bit lanes put together in registers. A vector load of lanes that were just stored one by
  // one waits until the stores reach the cache, since a store hands its data on only to a load
  // that it covers.
  static Vec assemble(const T* lanes) requires(sizeof(T) == 4) {
    return {raw::words32(reinterpret_cast<const int32_t*>(lanes))};
  }

  void store(T* to, Whole<kLanes> = {}) const { raw::store(to, bits); }
  void store(T* to, Whole<kLanes / 2>) const { raw::storeHalf(to, bits); }
  void store(T* to, int count) const { raw::storeBytes(to, bits, count * int{sizeof(T)}); }

  std::array<T, kLanes> lanes() const {
    std::array<T, kLanes> all;
    store(all.data());
    return all;
  }

  // The same bits as other lanes.
  template <Lane U>
  Vec<U> as() const {
    return {bits};
  }
};

// A vector that a loop carries from one pass to the next, as the running sum of a reduction. Where
// the compiler would keep it between passes in general registers (raw::kCarriedInMemory), it waits
// in memory instead.
template <Lane T>
class Carried {
 public:
  Carried() = default;  // holds no value until one is assigned
  explicit Carried(Vec<T> value) requires(!raw::kCarriedInMemory) : held_{value} {}
  // Stored whole, not copied through general registers.
  explicit Carried(Vec<T> value) requires(raw::kCarriedInMemory) { *this = value; }
  Carried& operator=(Vec<T> value) {
    if constexpr (raw::kCarriedInMemory) {
      raw::store(&held_, value.bits);
    } else {
      held_ = value;
    }
    return *this;
  }
  Vec<T> get() const {
    if constexpr (raw::kCarriedInMemory) return {raw::load(&held_)};
    return held_;
  }

 private:
  Vec<T> held_;
};

// Applies the instruction for the lanes' width.
template <auto kFor8, auto kFor16, auto kFor32, Lane T>
Vec<T> byWidth(Vec<T> a, Vec<T> b) {
  if constexpr (sizeof(T) == 1) {
    return {kFor8(a.bits, b.bits)};
  } else if constexpr (sizeof(T) == 2) {
    return {kFor16(a.bits, b.bits)};
  } else {
    return {kFor32(a.bits, b.bits)};
  }
}

// ---- Bits and comparisons. A comparison sets all the bits of the lanes where it holds. ----

template <Lane T>
Vec<T> operator&(Vec<T> a, Vec<T> b) {
  return {raw::bitAnd(a.bits, b.bits)};
}
template <Lane T>
Vec<T> operator|(Vec<T> a, Vec<T> b) {
  return {raw::bitOr(a.bits, b.bits)};
}
template <Lane T>
Vec<T> operator^(Vec<T> a, Vec<T> b) {
  return {raw::bitXor(a.bits, b.bits)};
}
template <Lane T>
Vec<T> operator~(Vec<T> a) {
  return a ^ Vec<T>{raw::splat32(-1)};
}

template <Lane T>
Vec<T> select(Vec<T> where, Vec<T> then, Vec<T> otherwise) {
  return (where & then) | Vec<T>{raw::notAnd(where.bits, otherwise.bits)};
}

// Turns signed lanes into unsigned ones, or back, keeping their order.
template <Lane T>
auto flipSign(Vec<T> a) {
  using Signed = std::make_signed_t<T>;
  using Other = std::conditional_t<std::is_signed_v<T>, std::make_unsigned_t<T>, Signed>;
  return Vec<Other>{raw::bitXor(a.bits, Vec<Signed>::splat(kLowest<Signed>).bits)};
}

template <Lane T>
Vec<T> equal(Vec<T> a, Vec<T> b) {
  return byWidth<raw::equal8, raw::equal16, raw::equal32>(a, b);
}

template <Lane T>
Vec<T> greater(Vec<T> a, Vec<T> b) {
  if constexpr (std::is_signed_v<T>) {
    return byWidth<raw::greater8, raw::greater16, raw::greater32>(a, b);
  } else {
    return {greater(flipSign(a), flipSign(b)).bits};
  }
}

// Bit i is the top bit of byte i.
template <Lane T>
unsigned topBits(Vec<T> a) {
  return raw::topBits8(a.bits);
}

// Lane i is all ones if pixel i, of the first `count` of a mask row, is set.
template <Lane T>
Vec<T> expandBits(ConstBitRow mask, int count = Vec<T>::kLanes) {
  constexpr int kLanes = Vec<T>::kLanes;
  static constexpr auto kSelectors = [] {
    std::array<T, kLanes> selectors{};
    for (int i = 0; i < kLanes; ++i) selectors[i] = static_cast<T>(0x80 >> i % 8);
    return selectors;
  }();
  Vec<T> bits = Vec<T>::splat(static_cast<T>(readBits(mask, std::min(count, 8))));
  if constexpr (kLanes > 8) {
    const auto rest =
        Vec<T>::splat(static_cast<T>(count > 8 ? readBits(mask.at(8), count - 8) : 0));
    const raw::Register pairs = raw::low32(bits.bits, rest.bits);
    bits = {raw::low32(pairs, pairs)};
  }
  const Vec<T> selectors = Vec<T>::load(kSelectors.data());
  return equal(bits & selectors, selectors);
}

// Byte-masked stores, and those around the cache, are weakly ordered: another thread could see the
// stores that follow them first. A scope that issues some holds a StoreFence, which orders them
// before anything after it.
inline void storeFence() { raw::storeFence(); }
struct StoreFence {
  StoreFence() = default;
  StoreFence(const StoreFence&) = delete;
  StoreFence& operator=(const StoreFence&) = delete;
  ~StoreFence() { storeFence(); }
};

// Stores the lanes of `values`, of the first `count`, that are all ones in `selected`. The SSE
// build writes no other byte. The MMX build has no byte-masked store: it writes the others back as
// they were, so no other code may write them meanwhile.
template <Lane T, class Count>
void storeSelected(T* to, Vec<T> values, Vec<T> selected, Count count) {
  if constexpr (!raw::kSelectsBytes) {
    select(selected, values, Vec<T>::load(to, count)).store(to, count);
  } else if constexpr (std::is_same_v<Count, Whole<Vec<T>::kLanes>>) {
    const unsigned bits = topBits(selected);
    if (bits == 0) return;
    if (bits == (1U << kVectorBytes) - 1) return values.store(to);
    raw::storeSelected(to, values.bits, selected.bits);
  } else {
    const auto lanes = values.lanes();
    const auto where = selected.lanes();
    for (int k = 0; k < static_cast<int>(count); ++k) {
      if (where[k] != 0) to[k] = lanes[k];
    }
  }
}

// storeSelected through the cache. The SSE build writes no byte but those of the selected lanes: of
// a vector selected in part it stores each lane on its own, or into a spare sample where the lane
// is left out, so that no branch hangs on the mask. The lanes come out of the register's two
// halves in general registers: a load of part of a vector just stored waits for the store to reach
// the cache. A byte-masked store passes by the cache and costs many times this where most vectors
// are selected in part; nothing is weakly ordered here.
// The MMX build writes the others back as they were, as storeSelected does.
template <Lane T, class Count>
void storeSelectedLanes(T* to, Vec<T> values, Vec<T> selected, Count count) {
  constexpr int kLanes = Vec<T>::kLanes;
  if constexpr (!raw::kSelectsBytes) {
    storeSelected(to, values, selected, count);
  } else if constexpr (std::is_same_v<Count, Whole<kLanes>>) {
    const unsigned bits = topBits(selected);
    if (bits == 0) return;
    if (bits == (1U << kVectorBytes) - 1) return values.store(to);
    T spare;
    const auto put = [&](auto word, int first) {
      constexpr int kPerWord = sizeof(word) / sizeof(T);
      for (int j = 0; j < kPerWord; ++j) {
        const int k = first + j;
        T* const at = (bits >> (k * sizeof(T)) & 1) != 0 ? to + k : &spare;
        *at = static_cast<T>(word >> (8 * sizeof(T) * j));
      }
    };
    put(raw::lowWord(values.bits), 0);
    put(raw::highWord(values.bits), kLanes / 2);
  } else {
    storeSelected(to, values, selected, count);
  }
}

// ---- Arithmetic. The operators wrap. ----

template <Lane T>
Vec<T> operator+(Vec<T> a, Vec<T> b) {
  return byWidth<raw::add8, raw::add16, raw::add32>(a, b);
}

template <Lane T>
Vec<T> operator-(Vec<T> a, Vec<T> b) {
  return byWidth<raw::sub8, raw::sub16, raw::sub32>(a, b);
}

template <Lane T>
requires(sizeof(T) == 2) Vec<T>
operator*(Vec<T> a, Vec<T> b) { return {raw::mulLow16(a.bits, b.bits)}; }

// The upper 16 bits of the products.
inline Vec<int16_t> multiplyHigh(Vec<int16_t> a, Vec<int16_t> b) {
  return {raw::mulHigh16s(a.bits, b.bits)};
}
inline Vec<uint16_t> multiplyHigh(Vec<uint16_t> a, Vec<uint16_t> b) {
  return {raw::mulHigh16u(a.bits, b.bits)};
}

// a[2i] * b[2i] + a[2i + 1] * b[2i + 1].
inline Vec<int32_t> multiplyAddPairs(Vec<int16_t> a, Vec<int16_t> b) {
  return {raw::mulAdd16s(a.bits, b.bits)};
}

// The sum of |a - b| over each eight bytes, in the first of their two 32-bit lanes.
inline Vec<int32_t> sumDistances(Vec<uint8_t> a, Vec<uint8_t> b) {
  return {raw::sumDistances8u(a.bits, b.bits)};
}

// Shifts take a count below the lanes' width. Signed lanes keep their sign.
template <Lane T>
requires(sizeof(T) > 1) Vec<T>
operator<<(Vec<T> a, int count) {
  return {sizeof(T) == 2 ? raw::left16(a.bits, count) : raw::left32(a.bits, count)};
}

template <Lane T>
Vec<T> operator>>(Vec<T> a, int count) {
  if constexpr (std::is_same_v<T, uint8_t>) {
    return Vec<T>{raw::right16u(a.bits, count)} & Vec<T>::splat(0xFF >> count);
  } else if constexpr (std::is_same_v<T, int8_t>) {
    return {((flipSign(a) >> count) - Vec<uint8_t>::splat(0x80 >> count)).bits};
  } else if constexpr (std::is_signed_v<T>) {
    return {sizeof(T) == 2 ? raw::right16s(a.bits, count) : raw::right32s(a.bits, count)};
  } else {
    return {sizeof(T) == 2 ? raw::right16u(a.bits, count) : raw::right32u(a.bits, count)};
  }
}

// A 32-bit result that overflowed, as the top bit of `overflow` says, goes to the end on a's side.
inline Vec<int32_t> mendOverflow(Vec<int32_t> result, Vec<int32_t> overflow, Vec<int32_t> a) {
  return select(overflow >> 31, (a >> 31) ^ Vec<int32_t>::splat(kHighest<int32_t>), result);
}

template <Lane T>
Vec<T> addSaturated(Vec<T> a, Vec<T> b) {
  if constexpr (sizeof(T) == 4) {
    // A sum overflows where its sign differs from both of its terms'.
    const Vec<T> sum = a + b;
    return mendOverflow(sum, (a ^ sum) & (b ^ sum), a);
  } else if constexpr (std::is_signed_v<T>) {
    return byWidth<raw::addSat8s, raw::addSat16s, nullptr>(a, b);
  } else {
    return byWidth<raw::addSat8u, raw::addSat16u, nullptr>(a, b);
  }
}

template <Lane T>
Vec<T> subtractSaturated(Vec<T> a, Vec<T> b) {
  if constexpr (sizeof(T) == 4) {
    return mendOverflow(a - b, (a ^ b) & (a ^ (a - b)), a);
  } else if constexpr (std::is_signed_v<T>) {
    return byWidth<raw::subSat8s, raw::subSat16s, nullptr>(a, b);
  } else {
    return byWidth<raw::subSat8u, raw::subSat16u, nullptr>(a, b);
  }
}

// uint8_t and int16_t are the fast lanes for these two: flipSign a long chain once, outside it.
template <Lane T>
Vec<T> min(Vec<T> a, Vec<T> b) {
  if constexpr (sizeof(T) == 4) {
    return select(greater(a, b), b, a);
  } else if constexpr (std::is_same_v<T, uint8_t> || std::is_same_v<T, int16_t>) {
    return byWidth<raw::min8u, raw::min16s, nullptr>(a, b);
  } else if constexpr (std::is_same_v<T, uint16_t>) {
    return a - subtractSaturated(a, b);
  } else {
    return flipSign(min(flipSign(a), flipSign(b)));
  }
}

template <Lane T>
Vec<T> max(Vec<T> a, Vec<T> b) {
  if constexpr (sizeof(T) == 4) {
    return select(greater(a, b), a, b);
  } else if constexpr (std::is_same_v<T, uint8_t> || std::is_same_v<T, int16_t>) {
    return byWidth<raw::max8u, raw::max16s, nullptr>(a, b);
  } else if constexpr (std::is_same_v<T, uint16_t>) {
    return b + subtractSaturated(a, b);
  } else {
    return flipSign(max(flipSign(a), flipSign(b)));
  }
}

// Each lane plus those kStep, 2 * kStep, ... lanes below it: the running sums of kStep
// interleaved rows. Lanes below kStep stay as they are.
template <int kStep, Lane T>
requires(sizeof(T) == 4) Vec<T> runningSums(Vec<T> a) {
  if constexpr (kStep < Vec<T>::kLanes) {
    return runningSums<2 * kStep>(a + Vec<T>{raw::shiftUp<kStep * 4>(a.bits)});
  } else {
    return a;
  }
}

// The top kCount lanes, repeated across the vector; kCount divides kLanes.
template <int kCount, Lane T>
requires(sizeof(T) == 4) Vec<T> repeatTop(Vec<T> a) { return {raw::repeatTop32<kCount>(a.bits)}; }

template <Lane T>
int64_t sumLanes(Vec<T> a) {
  int64_t sum = 0;
  for (const T lane : a.lanes()) sum += lane;
  return sum;
}

// ---- Changes of width ----

// a0 b0 a1 b1 ... from the lower, or the upper, halves.
template <Lane T>
Vec<T> interleaveLow(Vec<T> a, Vec<T> b) {
  return byWidth<raw::low8, raw::low16, raw::low32>(a, b);
}

template <Lane T>
Vec<T> interleaveHigh(Vec<T> a, Vec<T> b) {
  return byWidth<raw::high8, raw::high16, raw::high32>(a, b);
}

// The bits that extend each lane to twice its width.
template <Lane T>
Vec<T> extension(Vec<T> a) {
  return std::is_signed_v<T> ? greater(Vec<T>::zero(), a) : Vec<T>::zero();
}

// The values of the lower, or the upper, half of the lanes.
template <Lane T>
requires(sizeof(T) < 4) Vec<Doubled<T>> widenLow(Vec<T> a) {
  return {interleaveLow(a, extension(a)).bits};
}

template <Lane T>
requires(sizeof(T) < 4) Vec<Doubled<T>> widenHigh(Vec<T> a) {
  return {interleaveHigh(a, extension(a)).bits};
}

// Half a vector of samples, as a whole one of twice the width. `count` is as for Vec::load.
template <Lane T, class Count = Whole<Vec<T>::kLanes / 2>>
Vec<Doubled<T>> loadWidened(const T* from, Count count = {}) {
  return widenLow(Vec<T>::load(from, count));
}

// The lanes of `low` and then those of `high`, saturated to T.
template <Lane T>
requires(sizeof(T) < 4) Vec<T> narrowSaturated(Vec<Doubled<T>> low, Vec<Doubled<T>> high) {
  if constexpr (std::is_same_v<T, uint16_t>) {
    // There is only a signed instruction.
    const auto centred = [](Vec<int32_t> a) {
      return (a & ~(a >> 31)) - Vec<int32_t>::splat(0x8000);
    };
    return flipSign(narrowSaturated<int16_t>(centred(low), centred(high)));
  } else if constexpr (std::is_same_v<T, uint8_t>) {
    return {raw::pack8u(low.bits, high.bits)};
  } else {
    return {sizeof(T) == 1 ? raw::pack8s(low.bits, high.bits) : raw::pack16s(low.bits, high.bits)};
  }
}

// Stores 16- or 32-bit lanes as samples of a type that is no wider, saturated. `count` is as for
// the store of `values` itself.
template <Lane T, Lane From, class Count = Whole<Vec<From>::kLanes>>
void storeSaturated(T* to, Vec<From> values, Count count = {}) {
  if constexpr (std::is_same_v<T, From>) {
    values.store(to, count);
  } else if constexpr (2 * sizeof(T) == sizeof(From)) {
    narrowSaturated<T>(values, values).store(to, count);
  } else {
    const Vec<int16_t> words = narrowSaturated<int16_t>(values, values);
    narrowSaturated<T>(words, words).store(to, static_cast<int>(count));
  }
}

}  // namespace zem::simd
