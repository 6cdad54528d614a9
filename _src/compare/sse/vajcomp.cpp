// The exported row kernels that compare pixels of three channels. The library itself calls none.
#include "zem/compare_sse.h"

#include "vectorcompare.h"
#include "x87control.h"

using namespace zem;
using namespace zem::simd;

namespace {

// Unlike Greater, it holds for a NaN.
struct NotAtMost {
  // This negates b >= a: comparing zero with itself gives lanes of all ones, and the exclusive or
  // with them flips every bit. With b = 2, a = 3 holds and a = 2 does not. A NaN makes b >= a
  // false, so the flipped lane holds.
  Floats operator()(Floats a, Floats b) const {
    return greaterOrEqual(b, a) ^ equal(Floats::zero(), Floats::zero());
  }
};

struct Near {
  float eps;

  Floats operator()(Floats a, Floats b) const { return greater(Floats::splat(eps), abs(a - b)); }
};

// The kernels without a mask are told their first result bit as a byte with that bit set. Counting
// the leading zeros turns it into an index from the high end: 0x80 gives 0, 0x20 gives 2 and 0x01
// gives 7. The cast drops all but the low byte of the int.
BitRow startingAt(unsigned char* dst, int startBitMask) {
  return {dst, std::countl_zero(static_cast<uint8_t>(startBitMask))};
}

// The plane step is passed only by the two plane kernels at the end; for interleaved triples it
// stays 0.
template <Sample T>
RowSource<T> row(const void* samples, int planeStep = 0) {
  return {static_cast<const T*>(samples), planeStep};
}

// A source without samples: the pointer is null and the third member carries the value to compare
// with. The cast keeps the low eight bits of an int for the byte types, so 300 is compared as 44
// in uint8_t, and 200 as -56 in int8_t.
template <Sample T, class Value>
RowSource<T> constant(Value value) {
  return {nullptr, 0, static_cast<T>(value)};
}

}  // namespace

// Two bytes that are equal as unsigned numbers are equal as signed ones too, so this kernel serves
// both types.
void vajEq8_3(const void* src1, const void* src2, unsigned char* dst, int count, int startBitMask) {
  // The object lasts until the function returns and so spans the whole comparison. It needs its
  // name: an unnamed temporary would be destroyed before the comparison starts.
  const FullPrecision precision;
  compareTriples(Equal{}, row<uint8_t>(src1), row<uint8_t>(src2), count,
                 startingAt(dst, startBitMask));
}

// The masked kernels receive bit indices where the others receive a start bit mask, and pass them
// on unconverted. Result and mask have an index each, so the two rows may begin at different bits
// of their first bytes. The bit table only keeps its place in the signature; it has no name and is
// not read.
void vajEq8M3(const void* src1, const void* src2, unsigned char* dst, const unsigned char* mask,
              int count, const int* /*bitTable*/, int dstBitIndex, int maskBitIndex) {
  const FullPrecision precision;
  compareTriples(Equal{}, row<uint8_t>(src1), row<uint8_t>(src2), count, {dst, dstBitIndex},
                 {mask, maskBitIndex});
}

// No kernel here tests two rows for less. Since a < b is the same as b > a, a caller gets it by
// exchanging src1 and src2.
void vajGr8s3(const void* src1, const void* src2, unsigned char* dst, int count, int startBitMask) {
  const FullPrecision precision;
  compareTriples(Greater{}, row<int8_t>(src1), row<int8_t>(src2), count,
                 startingAt(dst, startBitMask));
}

void vajGr8s3M(const void* src1, const void* src2, unsigned char* dst, const unsigned char* mask,
               int count, const int* /*bitTable*/, int dstBitIndex, int maskBitIndex) {
  const FullPrecision precision;
  compareTriples(Greater{}, row<int8_t>(src1), row<int8_t>(src2), count, {dst, dstBitIndex},
                 {mask, maskBitIndex});
}

// Unlike equality, order depends on the sign: the byte 0xFF is 255 here and greater than 1, but -1
// in vajGr8s3 and not greater.
void vajGr8u3(const void* src1, const void* src2, unsigned char* dst, int count, int startBitMask) {
  const FullPrecision precision;
  compareTriples(Greater{}, row<uint8_t>(src1), row<uint8_t>(src2), count,
                 startingAt(dst, startBitMask));
}

void vajGr8u3M(const void* src1, const void* src2, unsigned char* dst, const unsigned char* mask,
               int count, const int* /*bitTable*/, int dstBitIndex, int maskBitIndex) {
  const FullPrecision precision;
  compareTriples(Greater{}, row<uint8_t>(src1), row<uint8_t>(src2), count, {dst, dstBitIndex},
                 {mask, maskBitIndex});
}

// Two rows of floats are compared with Greater, but a row and a constant with NotAtMost in
// vajGrS32f3, so the two kernels treat a NaN differently.
void vajGr32f3(const float* src1, const float* src2, unsigned char* dst, int count,
               int startBitMask) {
  const FullPrecision precision;
  compareTriples(Greater{}, row<float>(src1), row<float>(src2), count,
                 startingAt(dst, startBitMask));
}

void vajGr32f3M(const float* src1, const float* src2, unsigned char* dst, const unsigned char* mask,
                int count, const int* /*bitTable*/, int dstBitIndex, int maskBitIndex) {
  const FullPrecision precision;
  compareTriples(Greater{}, row<float>(src1), row<float>(src2), count, {dst, dstBitIndex},
                 {mask, maskBitIndex});
}

void vajEq32f3(const float* src1, const float* src2, unsigned char* dst, int count,
               int startBitMask) {
  const FullPrecision precision;
  compareTriples(Equal{}, row<float>(src1), row<float>(src2), count, startingAt(dst, startBitMask));
}

void vajEq32f3M(const float* src1, const float* src2, unsigned char* dst, const unsigned char* mask,
                int count, const int* /*bitTable*/, int dstBitIndex, int maskBitIndex) {
  const FullPrecision precision;
  compareTriples(Equal{}, row<float>(src1), row<float>(src2), count, {dst, dstBitIndex},
                 {mask, maskBitIndex});
}

// The tolerance travels inside the functor, so compareTriples is called just as for exact
// equality.
void vajEq32f3Eps(const float* src1, const float* src2, unsigned char* dst, int count,
                  int startBitMask, float eps) {
  const FullPrecision precision;
  compareTriples(Near{eps}, row<float>(src1), row<float>(src2), count,
                 startingAt(dst, startBitMask));
}

void vajEq32f3EpsM(const float* src1, const float* src2, unsigned char* dst,
                   const unsigned char* mask, int count, const int* /*bitTable*/, int dstBitIndex,
                   int maskBitIndex, float eps) {
  const FullPrecision precision;
  compareTriples(Near{eps}, row<float>(src1), row<float>(src2), count, {dst, dstBitIndex},
                 {mask, maskBitIndex});
}

// Signed samples can be compared here as well: a value of -1 becomes 255, which equals the byte
// 0xFF of a signed -1.
void vajEqS8_3(const void* src, int value, unsigned char* dst, int count, int startBitMask) {
  const FullPrecision precision;
  compareTriples(Equal{}, row<uint8_t>(src), constant<uint8_t>(value), count,
                 startingAt(dst, startBitMask));
}

void vajEqS8M3(const void* src, int value, unsigned char* dst, const unsigned char* mask, int count,
               const int* /*bitTable*/, int dstBitIndex, int maskBitIndex) {
  const FullPrecision precision;
  compareTriples(Equal{}, row<uint8_t>(src), constant<uint8_t>(value), count, {dst, dstBitIndex},
                 {mask, maskBitIndex});
}

void vajGrS8u3(const void* src, int value, unsigned char* dst, int count, int startBitMask) {
  const FullPrecision precision;
  compareTriples(Greater{}, row<uint8_t>(src), constant<uint8_t>(value), count,
                 startingAt(dst, startBitMask));
}

void vajGrS8u3M(const void* src, int value, unsigned char* dst, const unsigned char* mask,
                int count, const int* /*bitTable*/, int dstBitIndex, int maskBitIndex) {
  const FullPrecision precision;
  compareTriples(Greater{}, row<uint8_t>(src), constant<uint8_t>(value), count, {dst, dstBitIndex},
                 {mask, maskBitIndex});
}

// The constant is always the second operand, so a caller cannot exchange the sources as with two
// rows, and less needs a kernel of its own.
void vajLsS8u3(const void* src, int value, unsigned char* dst, int count, int startBitMask) {
  const FullPrecision precision;
  compareTriples(Less{}, row<uint8_t>(src), constant<uint8_t>(value), count,
                 startingAt(dst, startBitMask));
}

void vajLsS8u3M(const void* src, int value, unsigned char* dst, const unsigned char* mask,
                int count, const int* /*bitTable*/, int dstBitIndex, int maskBitIndex) {
  const FullPrecision precision;
  compareTriples(Less{}, row<uint8_t>(src), constant<uint8_t>(value), count, {dst, dstBitIndex},
                 {mask, maskBitIndex});
}

void vajGrS8s3(const void* src, int value, unsigned char* dst, int count, int startBitMask) {
  const FullPrecision precision;
  compareTriples(Greater{}, row<int8_t>(src), constant<int8_t>(value), count,
                 startingAt(dst, startBitMask));
}

void vajGrS8s3M(const void* src, int value, unsigned char* dst, const unsigned char* mask,
                int count, const int* /*bitTable*/, int dstBitIndex, int maskBitIndex) {
  const FullPrecision precision;
  compareTriples(Greater{}, row<int8_t>(src), constant<int8_t>(value), count, {dst, dstBitIndex},
                 {mask, maskBitIndex});
}

// The signed type matters for the samples too: with a value of 1, the byte 0x80 is -128 and less,
// whereas vajLsS8u3 reads it as 128.
void vajLsS8s3(const void* src, int value, unsigned char* dst, int count, int startBitMask) {
  const FullPrecision precision;
  compareTriples(Less{}, row<int8_t>(src), constant<int8_t>(value), count,
                 startingAt(dst, startBitMask));
}

void vajLsS8s3M(const void* src, int value, unsigned char* dst, const unsigned char* mask,
                int count, const int* /*bitTable*/, int dstBitIndex, int maskBitIndex) {
  const FullPrecision precision;
  compareTriples(Less{}, row<int8_t>(src), constant<int8_t>(value), count, {dst, dstBitIndex},
                 {mask, maskBitIndex});
}

// A NaN sample counts as greater than the value, because NotAtMost holds wherever value >= sample
// fails. Using Greater here would change the result for such pixels.
void vajGrS32f3(const float* src, float value, unsigned char* dst, int count, int startBitMask) {
  const FullPrecision precision;
  compareTriples(NotAtMost{}, row<float>(src), constant<float>(value), count,
                 startingAt(dst, startBitMask));
}

void vajGrS32f3M(const float* src, float value, unsigned char* dst, const unsigned char* mask,
                 int count, const int* /*bitTable*/, int dstBitIndex, int maskBitIndex) {
  const FullPrecision precision;
  compareTriples(NotAtMost{}, row<float>(src), constant<float>(value), count, {dst, dstBitIndex},
                 {mask, maskBitIndex});
}

void vajLsS32f3(const float* src, float value, unsigned char* dst, int count, int startBitMask) {
  const FullPrecision precision;
  compareTriples(Less{}, row<float>(src), constant<float>(value), count,
                 startingAt(dst, startBitMask));
}

void vajLsS32f3M(const float* src, float value, unsigned char* dst, const unsigned char* mask,
                 int count, const int* /*bitTable*/, int dstBitIndex, int maskBitIndex) {
  const FullPrecision precision;
  compareTriples(Less{}, row<float>(src), constant<float>(value), count, {dst, dstBitIndex},
                 {mask, maskBitIndex});
}

void vajEqS32f3(const float* src, float value, unsigned char* dst, int count, int startBitMask) {
  const FullPrecision precision;
  compareTriples(Equal{}, row<float>(src), constant<float>(value), count,
                 startingAt(dst, startBitMask));
}

void vajEqS32f3M(const float* src, float value, unsigned char* dst, const unsigned char* mask,
                 int count, const int* /*bitTable*/, int dstBitIndex, int maskBitIndex) {
  const FullPrecision precision;
  compareTriples(Equal{}, row<float>(src), constant<float>(value), count, {dst, dstBitIndex},
                 {mask, maskBitIndex});
}

// With a value of 10 and an eps of 0.5, samples between 9.5 and 10.5 are near, both ends excluded.
void vajEqS32f3Eps(const float* src, float value, unsigned char* dst, int count, int startBitMask,
                   float eps) {
  const FullPrecision precision;
  compareTriples(Near{eps}, row<float>(src), constant<float>(value), count,
                 startingAt(dst, startBitMask));
}

void vajEqS32f3EpsM(const float* src, float value, unsigned char* dst, const unsigned char* mask,
                    int count, const int* /*bitTable*/, int dstBitIndex, int maskBitIndex,
                    float eps) {
  const FullPrecision precision;
  compareTriples(Near{eps}, row<float>(src), constant<float>(value), count, {dst, dstBitIndex},
                 {mask, maskBitIndex});
}

// The three channels lie in separate planes, so each source brings its own step, and the two steps
// may differ. The literal 3 is the number of planes compared for one row of result bits. The byte
// table, like the bit tables above, is not read.
void vajEq32f3EpsPL(const float* src1, const float* src2, unsigned char* dst, int count,
                    int startBitMask, int planeStep1, int planeStep2, float eps,
                    const unsigned char* /*byteTable*/) {
  const FullPrecision precision;
  comparePlanes(Near{eps}, row<float>(src1, planeStep1), row<float>(src2, planeStep2), 3, count,
                startingAt(dst, startBitMask));
}

// Only the image needs a plane step; the one value is compared with the samples of all three
// planes.
void vajEqS32f3EpsPL(const float* src, float value, unsigned char* dst, int count, int startBitMask,
                     int planeStep, float eps, const unsigned char* /*byteTable*/) {
  const FullPrecision precision;
  comparePlanes(Near{eps}, row<float>(src, planeStep), constant<float>(value), 3, count,
                startingAt(dst, startBitMask));
}
