// The passes of the fixed filters for 8-bit samples.
#include "vectorpasses.h"

using namespace zem::simd;

// Equal weights down three rows: samples of 10, 20 and 30 give 60. Three bytes can add up to 765,
// so the elements of work must be wider than a sample, and the void pointers keep the compiler
// from checking that the row pass reads the same element type.
void ownPrewCol3x3vM_8U(const void* src, void* work, int n, int srcStep) {
  columnPass<uint8_t, 1, 1, 1>(src, work, n, srcStep);
}

// The middle row counts twice, so 10, 20 and 30 give 10 + 40 + 30 = 80, and the peak is 4 * 255 =
// 1020.
void ownSoblCol3x3vM_8U(const void* src, void* work, int n, int srcStep) {
  columnPass<uint8_t, 1, 2, 1>(src, work, n, srcStep);
}

// Takes no weights: the difference between rows is common to both filters, which part only in the
// row pass, with 1 1 1 or 1 2 1 across.
void ownPrewSoblCol3x3hM_8U(const void* src, void* work, int n, int srcStep) {
  differencePass<uint8_t>(src, work, n, srcStep);
}

// Serves both filters, because their different smoothing was already done down the columns. Column
// sums of 80, 70 and 50 under 1, 0, -1 give 80 - 50 = 30.
void ownPrewSoblRow3x3vM_8U(const void* work, void* dst, int len, int s, int t) {
  rowPass<uint8_t, 1, 1, 0, -1>(work, dst, len, s, t);
}

void ownPrewRow3x3hM_8U(const void* work, void* dst, int len, int s, int t) {
  rowPass<uint8_t, 1, 1, 1, 1>(work, dst, len, s, t);
}

void ownSoblRow3x3hM_8U(const void* work, void* dst, int len, int s, int t) {
  rowPass<uint8_t, 1, 1, 2, 1>(work, dst, len, s, t);
}

// The leading 16 is the total weight of 1 2 1 down times 1 2 1 across, 4 * 4. A flat area of 255
// sums to 4080, and 4080 / 16 is 255 again, so the result fits a byte.
void ownGausRow3x3M_8U(const void* work, void* dst, int len, int s, int t) {
  rowPass<uint8_t, 16, 1, 2, 1>(work, dst, len, s, t);
}

// Needs the source row beside the column sums, where the centre sample is already merged with its
// neighbours. The 9 matches the nine ones of the box: in a flat area of 50 both sides come to 450
// and cancel.
void ownLaplRow3x3M_8U(const void* centre, const void* work, void* dst, int len, int s, int t) {
  centrePass<uint8_t, 9, 1, 1, 1, 1>(centre, work, dst, len, s, t);
}

// Here 17 exceeds the nine ones of the box by 8, the number after it. A flat area of 50 gives 850
// - 450 = 400, and 400 / 8 restores 50.
void ownShrpRow3x3M_8U(const void* centre, const void* work, void* dst, int len, int s, int t) {
  centrePass<uint8_t, 17, 8, 1, 1, 1>(centre, work, dst, len, s, t);
}

// Five equal weights, so a column sum can reach 5 * 255 = 1275.
void ownHipass5x5M_frst_8U(const void* src, void* work, int n, int srcStep) {
  columnPass<uint8_t, 1, 1, 1, 1, 1>(src, work, n, srcStep);
}

// Reads the source as well as the sums. Note that srcStep comes last, after s and t; all are ints,
// so swapped arguments would still compile.
void ownHipassRow5x5M_8U(const void* src, const void* sums, void* dst, int len, int s, int t,
                         int srcStep) {
  hipassRow<uint8_t>(src, sums, dst, len, s, t, srcStep);
}

void ownHipassCol5x5M_8U(const void* src, void* work, int n, int srcStep) {
  hipassColumn<uint8_t>(src, work, n, srcStep);
}

void ownLaplRow5x5M_8U(const void* src, void* outer, void* inner, void* middle, int n, int s) {
  laplacianRow<uint8_t>(src, outer, inner, middle, n, s);
}

// The five rows go on as one list, so their order in the call is their order in the window.
void ownLaplCol5x5M_8U(const void* p0, const void* p1, const void* p2, const void* p3,
                       const void* p4, void* dst, int len, int t) {
  laplacianColumn<uint8_t>({p0, p1, p2, p3, p4}, dst, len, t);
}

void ownGausRow5x5M_8U(const void* src, void* outer, void* inner, void* middle, int n, int s) {
  gaussianRow<uint8_t>(src, outer, inner, middle, n, s);
}

void ownGausCol5x5M_8U(const void* p0, const void* p1, const void* p2, const void* p3,
                       const void* p4, void* dst, int len, int t) {
  gaussianColumn<uint8_t>({p0, p1, p2, p3, p4}, dst, len, t);
}

// Signed samples must be widened with their sign: three of them sum to between -384 and 381.
void ownPrewCol3x3vM_8S(const void* src, void* work, int n, int srcStep) {
  columnPass<int8_t, 1, 1, 1>(src, work, n, srcStep);
}

void ownSoblCol3x3vM_8S(const void* src, void* work, int n, int srcStep) {
  columnPass<int8_t, 1, 2, 1>(src, work, n, srcStep);
}

void ownPrewSoblCol3x3hM_8S(const void* src, void* work, int n, int srcStep) {
  differencePass<int8_t>(src, work, n, srcStep);
}

void ownPrewSoblRow3x3vM_8S(const void* work, void* dst, int len, int s, int t) {
  rowPass<int8_t, 1, 1, 0, -1>(work, dst, len, s, t);
}

void ownPrewRow3x3hM_8S(const void* work, void* dst, int len, int s, int t) {
  rowPass<int8_t, 1, 1, 1, 1>(work, dst, len, s, t);
}

void ownSoblRow3x3hM_8S(const void* work, void* dst, int len, int s, int t) {
  rowPass<int8_t, 1, 1, 2, 1>(work, dst, len, s, t);
}

// The same 16 keeps signed results in range: 16 * -128 = -2048, which divides back to -128.
void ownGausRow3x3M_8S(const void* work, void* dst, int len, int s, int t) {
  rowPass<int8_t, 16, 1, 2, 1>(work, dst, len, s, t);
}

void ownLaplRow3x3M_8S(const void* centre, const void* work, void* dst, int len, int s, int t) {
  centrePass<int8_t, 9, 1, 1, 1, 1>(centre, work, dst, len, s, t);
}

void ownShrpRow3x3M_8S(const void* centre, const void* work, void* dst, int len, int s, int t) {
  centrePass<int8_t, 17, 8, 1, 1, 1>(centre, work, dst, len, s, t);
}

void ownHipass5x5M_frst_8S(const void* src, void* work, int n, int srcStep) {
  columnPass<int8_t, 1, 1, 1, 1, 1>(src, work, n, srcStep);
}

void ownHipassRow5x5M_8S(const void* src, const void* sums, void* dst, int len, int s, int t,
                         int srcStep) {
  hipassRow<int8_t>(src, sums, dst, len, s, t, srcStep);
}

void ownHipassCol5x5M_8S(const void* src, void* work, int n, int srcStep) {
  hipassColumn<int8_t>(src, work, n, srcStep);
}

void ownLaplRow5x5M_8S(const void* src, void* outer, void* inner, void* middle, int n, int s) {
  laplacianRow<int8_t>(src, outer, inner, middle, n, s);
}

void ownLaplCol5x5M_8S(const void* p0, const void* p1, const void* p2, const void* p3,
                       const void* p4, void* dst, int len, int t) {
  laplacianColumn<int8_t>({p0, p1, p2, p3, p4}, dst, len, t);
}

void ownGausRow5x5M_8S(const void* src, void* outer, void* inner, void* middle, int n, int s) {
  gaussianRow<int8_t>(src, outer, inner, middle, n, s);
}

void ownGausCol5x5M_8S(const void* p0, const void* p1, const void* p2, const void* p3,
                       const void* p4, void* dst, int len, int t) {
  gaussianColumn<int8_t>({p0, p1, p2, p3, p4}, dst, len, t);
}
