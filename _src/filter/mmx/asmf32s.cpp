// The passes of the fixed filters for 32-bit samples. In the MMX build they are scalar code.
#include "vectorpasses.h"

using namespace zem::simd;

namespace {

// The passes that write outputs Out, 32-bit samples or ReadBack of them.
template <class Out>
void prewittSobelRowV(const void* work, void* dst, int len, int s, int t) {
  // The first number is the divisor, the rest are the weights along the row. Prewitt and Sobel
  // differ here in their column weights alone, so one row pass serves both: column sums of 30, 50
  // and 90 give 30 - 90 = -60.
  rowPass<Out, 1, 1, 0, -1>(work, dst, len, s, t);
}

template <class Out>
void prewittRowH(const void* work, void* dst, int len, int s, int t) {
  rowPass<Out, 1, 1, 1, 1>(work, dst, len, s, t);
}

template <class Out>
void sobelRowH(const void* work, void* dst, int len, int s, int t) {
  rowPass<Out, 1, 1, 2, 1>(work, dst, len, s, t);
}

// The column sums must already carry the weights 1, 2, 1. All nine weights then add up to 16, the
// divisor, so a flat area keeps its value: samples of 10 give column sums of 40, a row sum of 160
// and a result of 10.
template <class Out>
void gaussianRow3x3(const void* work, void* dst, int len, int s, int t) {
  rowPass<Out, 16, 1, 2, 1>(work, dst, len, s, t);
}

// The centre sample needs a pointer of its own, since the work row holds sums from which it cannot
// be recovered. In a flat area of 10 the result is 9 * 10 - 90 = 0.
template <class Out>
void laplacianRow3x3(const void* centre, const void* work, void* dst, int len, int s, int t) {
  centrePass<Out, 9, 1, 1, 1, 1>(centre, work, dst, len, s, t);
}

// The divisor is 17 - 9, which keeps flat areas as they are: (170 - 90) / 8 = 10. A centre of 18
// among tens becomes (306 - 98) / 8 = 26.
template <class Out>
void sharpenRow3x3(const void* centre, const void* work, void* dst, int len, int s, int t) {
  centrePass<Out, 17, 8, 1, 1, 1>(centre, work, dst, len, s, t);
}

// The rows of kLaplacian5 add up to -12, 0 and 24, and the first two count twice, so a flat area
// gives -24 + 0 + 24 = 0.
template <class Out>
void laplacianJoin(const void* p0, const void* p1, const void* p2, const void* p3, const void* p4,
                   void* dst, int len, int t) {
  laplacianColumn<Out>({p0, p1, p2, p3, p4}, dst, len, t);
}

// The rows of kGaussian5 add up to 30, 128 and 255; 2 * 30 + 2 * 128 + 255 is 571, its divisor.
template <class Out>
void gaussianJoin(const void* p0, const void* p1, const void* p2, const void* p3, const void* p4,
                  void* dst, int len, int t) {
  gaussianColumn<Out>({p0, p1, p2, p3, p4}, dst, len, t);
}

// The entries are matched to the members by position. Several have the same signature, so two that
// changed places would still compile and run the wrong filter.
template <zem::Sample T>
constexpr zem::OutputPasses kReadBackPasses{
    prewittSobelRowV<ReadBack<T>>, prewittRowH<ReadBack<T>>,     sobelRowH<ReadBack<T>>,
    gaussianRow3x3<ReadBack<T>>,   laplacianRow3x3<ReadBack<T>>, sharpenRow3x3<ReadBack<T>>,
    hipassRow<ReadBack<T>>,        laplacianJoin<ReadBack<T>>,   gaussianJoin<ReadBack<T>>};

}  // namespace

// The column passes are not in these tables: they write work rows, whose form does not depend on
// Out.
const zem::OutputPasses zem::ownReadBackPasses32S = kReadBackPasses<int32_t>;
const zem::OutputPasses zem::ownReadBackPasses32F = kReadBackPasses<float>;

void ownPrewCol3x3vS_32S(const void* src, void* work, int n, int srcStep) {
  columnPass<int32_t, 1, 1, 1>(src, work, n, srcStep);
}

// The 3 x 3 Gaussian has these column weights too.
void ownSoblCol3x3vS_32S(const void* src, void* work, int n, int srcStep) {
  columnPass<int32_t, 1, 2, 1>(src, work, n, srcStep);
}

// Both horizontal filters start from this difference, with column weights -1, 0, 1; their row
// passes then tell them apart, by 1, 1, 1 or 1, 2, 1.
void ownPrewSobCol3x3hS_32S(const void* src, void* work, int n, int srcStep) {
  differencePass<int32_t>(src, work, n, srcStep);
}

void ownPrewSobRow3x3vS_32S(const void* work, void* dst, int len, int s, int t) {
  prewittSobelRowV<int32_t>(work, dst, len, s, t);
}

void ownPrewRow3x3hS_32S(const void* work, void* dst, int len, int s, int t) {
  prewittRowH<int32_t>(work, dst, len, s, t);
}

void ownSoblRow3x3hS_32S(const void* work, void* dst, int len, int s, int t) {
  sobelRowH<int32_t>(work, dst, len, s, t);
}

void ownGausRow3x3S_32S(const void* work, void* dst, int len, int s, int t) {
  gaussianRow3x3<int32_t>(work, dst, len, s, t);
}

void ownLaplRow3x3_S32(const void* centre, const void* work, void* dst, int len, int s, int t) {
  laplacianRow3x3<int32_t>(centre, work, dst, len, s, t);
}

void ownShrpRow3x3_S32(const void* centre, const void* work, void* dst, int len, int s, int t) {
  sharpenRow3x3<int32_t>(centre, work, dst, len, s, t);
}

// All 25 weights of the window are 1, so plain column sums are enough.
void ownHipass5x5M_frst_32S(const void* src, void* work, int n, int srcStep) {
  columnPass<int32_t, 1, 1, 1, 1, 1>(src, work, n, srcStep);
}

// Takes the source as well as the sums, because the result is 25 times the centre sample less the
// window's sum.
void ownHipassRow5x5M_32S(const void* src, const void* sums, void* dst, int len, int s, int t,
                          int srcStep) {
  hipassRow<int32_t>(src, sums, dst, len, s, t, srcStep);
}

void ownHipassCol5x5M_32S(const void* src, void* work, int n, int srcStep) {
  hipassColumn<int32_t>(src, work, n, srcStep);
}

// Three rows of sums are enough for five window rows, as the last two mirror the first two.
void ownLaplRow5x5S_32S(const void* src, void* outer, void* inner, void* middle, int n, int s) {
  laplacianRow<int32_t>(src, outer, inner, middle, n, s);
}

void ownLaplCol5x5S_32S(const void* p0, const void* p1, const void* p2, const void* p3,
                        const void* p4, void* dst, int len, int t) {
  laplacianJoin<int32_t>(p0, p1, p2, p3, p4, dst, len, t);
}

// The 5 x 5 weights are no product of a row and a column (7 / 2 is not 31 / 7), so each distinct
// row is summed with its own weights first, and the division waits for the join.
void ownGausRow5x5S_32S(const void* src, void* outer, void* inner, void* middle, int n, int s) {
  gaussianRow<int32_t>(src, outer, inner, middle, n, s);
}

void ownGausCol5x5S_32S(const void* p0, const void* p1, const void* p2, const void* p3,
                        const void* p4, void* dst, int len, int t) {
  gaussianJoin<int32_t>(p0, p1, p2, p3, p4, dst, len, t);
}

// The float passes share the row templates above, but column weights are written out in each
// function: a change to them must be made for both types.
void ownPrewCol3x3v_32F(const void* src, void* work, int n, int srcStep) {
  columnPass<float, 1, 1, 1>(src, work, n, srcStep);
}

void ownSoblCol3x3v_32F(const void* src, void* work, int n, int srcStep) {
  columnPass<float, 1, 2, 1>(src, work, n, srcStep);
}

void ownPrewSoblCol3x3h_32F(const void* src, void* work, int n, int srcStep) {
  differencePass<float>(src, work, n, srcStep);
}

void ownPrewSoblRow3x3v_32F(const void* work, void* dst, int len, int s, int t) {
  prewittSobelRowV<float>(work, dst, len, s, t);
}

void ownPrewRow3x3h_32F(const void* work, void* dst, int len, int s, int t) {
  prewittRowH<float>(work, dst, len, s, t);
}

void ownSoblRow3x3h_32F(const void* work, void* dst, int len, int s, int t) {
  sobelRowH<float>(work, dst, len, s, t);
}

void ownGausRow3x3_32F(const void* work, void* dst, int len, int s, int t) {
  gaussianRow3x3<float>(work, dst, len, s, t);
}

void ownLaplRow3x3_F32(const void* centre, const void* work, void* dst, int len, int s, int t) {
  laplacianRow3x3<float>(centre, work, dst, len, s, t);
}

void ownShrpRow3x3_F32(const void* centre, const void* work, void* dst, int len, int s, int t) {
  sharpenRow3x3<float>(centre, work, dst, len, s, t);
}

// Five weights make this a pass over five rows; the 3 x 3 filters give three.
void ownHipass5x5M_frst_32F(const void* src, void* work, int n, int srcStep) {
  columnPass<float, 1, 1, 1, 1, 1>(src, work, n, srcStep);
}

void ownHipassRow5x5M_32F(const void* src, const void* sums, void* dst, int len, int s, int t,
                          int srcStep) {
  hipassRow<float>(src, sums, dst, len, s, t, srcStep);
}

void ownHipassCol5x5M_32F(const void* src, void* work, int n, int srcStep) {
  hipassColumn<float>(src, work, n, srcStep);
}

void ownLaplRow5x5S_32F(const void* src, void* outer, void* inner, void* middle, int n, int s) {
  laplacianRow<float>(src, outer, inner, middle, n, s);
}

// The rows come in window order, p2 being the middle one.
void ownLaplCol5x5S_32F(const void* p0, const void* p1, const void* p2, const void* p3,
                        const void* p4, void* dst, int len, int t) {
  laplacianJoin<float>(p0, p1, p2, p3, p4, dst, len, t);
}

void ownGausRow5x5S_32F(const void* src, void* outer, void* inner, void* middle, int n, int s) {
  gaussianRow<float>(src, outer, inner, middle, n, s);
}

void ownGausCol5x5S_32F(const void* p0, const void* p1, const void* p2, const void* p3,
                        const void* p4, void* dst, int len, int t) {
  gaussianJoin<float>(p0, p1, p2, p3, p4, dst, len, t);
}
