// The float FIR kernels of the SSE build. Whole vectors are summed in single precision, and the
// outputs around them as in the generic build. Padding taps never take part.
#include "../mmx/simdfir.h"
#include "vectorfloat.h"

using namespace zem;
using simd::Floats;

namespace {

using Run = FirRun<float, float>;
// The code below relies on this being 4: filterInLanes splits the taps into four sums, and
// ColTaps32f stores each tap four times.
constexpr int kLanes = Floats::kLanes;

// The block starts with the plain taps in stored order. Only the first nTaps of them count, and
// the padding and tables after them must not be summed.
const float* tapsOf(const FirLine& line) { return static_cast<const float*>(line.kernel.taps); }

template <SumOrder kOrder>
void filterPlainly(const FirLine& line, Run run, ptrdiff_t first, ptrdiff_t end) {
  // Runs are counted from first, so the mask is moved by first and each run is shifted back by it.
  forEachRun(
      line.selected().at(first, 0).first, static_cast<int>(end - first),
      [&](int x, int length) { filterFloats<kOrder>(run.part(first + x, length), line.kernel); });
}

// sums(i) gives the outputs from i on; first..end is a whole number of vectors.
template <class Sums>
void filterVectors(const FirLine& line, Run run, ptrdiff_t first, ptrdiff_t end, Sums sums) {
  // Each store writes four floats, so a range that is not a whole number of vectors would write
  // past its end. The mask starts at first too, to stay in step with the outputs.
  filterSelected(run.part(first, end - first), 1, line.selected().at(first, 0), [&](Run part) {
    for (ptrdiff_t i = 0; i < part.count; i += kLanes)
      sums(part.part(i, kLanes)).store(part.dst + i);
  });
}

void filterThreeTaps(const FirLine& line) {
  filterPlainly<SumOrder::kAscending>(line, line.run<float, float>(sizeof(float), 1), 0,
                                      line.count);
}

// Each output is (L0 + L1) + (L2 + L3), where Lm sums the products of the samples that lie m past a
// multiple of four. For output o those are the taps that lie m - o past one.
template <SumOrder kOrderAtEnds>
void filterInLanes(const FirLine& line) {
  const Run run = line.run<float, float>(sizeof(float), 1);
  // The head is the number of outputs before the source reaches a vector boundary. An address 4
  // bytes past one gives (16 - 4) / 4 = 3, and an aligned one gives 0 through the second
  // remainder. A short line may be all head.
  const auto misalignment = reinterpret_cast<uintptr_t>(run.src) % sizeof(Floats);
  const auto head = std::min<ptrdiff_t>(
      run.count, (sizeof(Floats) - misalignment) % sizeof(Floats) / sizeof(float));
  // With 18 outputs and a head of 3, the 15 left hold 3 vectors, so the vectors cover outputs 3 to
  // 14 and the last 3 are summed plainly.
  const ptrdiff_t tail = run.count - (run.count - head) % kLanes;
  filterPlainly<kOrderAtEnds>(line, run, 0, head);
  filterVectors(line, run, head, tail, [taps = tapsOf(line), n = line.kernel.nTaps](Run at) {
    // Sums the products of taps first, first + 4 and so on for four neighbouring outputs at once.
    // With 5 taps, the sum from 0 takes taps 0 and 4 and the others take one tap each.
    const auto everyFourth = [&](int first) {
      Floats sum = Floats::zero();
      for (int k = first; k < n; k += kLanes)
        sum = sum + Floats::load(at.src + k) * Floats::splat(taps[k]);
      return sum;
    };
    // In output 0 the sums a, b, c, d are L0 to L3, and in output 1 they are L1, L2, L3, L0.
    // Outputs 2 and 3 only swap the two halves of these, which changes no rounding.
    const Floats a = everyFourth(0), b = everyFourth(1), c = everyFourth(2), d = everyFourth(3);
    // Takes lanes 0 and 2 from the even outputs' grouping and lanes 1 and 3 from the odd ones'.
    // The second shuffle puts them back in the order 0, 1, 2, 3. Another pairing of the sums would
    // round differently.
    const Floats evenThenOdd = simd::shuffle<0, 2, 1, 3>((a + b) + (c + d), (d + a) + (b + c));
    return simd::shuffle<0, 2, 1, 3>(evenThenOdd, evenThenOdd);
  });
  filterPlainly<kOrderAtEnds>(line, run, tail, run.count);
}

// In the order of the taps, skipping those after the first that are +0.
template <ProcessingKind kKind>
void filterPixels(const FirLine& line) {
  const Run pixels = line.run<float, float>(line.stride * ptrdiff_t{sizeof(float)}, line.stride);
  const float* const taps = tapsOf(line);
  // With alpha left out, one sample fewer of each pixel is selected: 3 of 4 for a stride of 4.
  filterSelected(pixels, line.stride - (kKind == kAllButAlpha), line.selected(), [&](Run run) {
    // The block's lane count is passed to loads and stores, so the samples left at the end are
    // summed in the same order as whole vectors.
    simd::forEachBlock<kLanes>(run.count, [&](ptrdiff_t i, auto lanes) {
      Floats sum = Floats::load(run.src + i, lanes) * Floats::splat(taps[0]);
      for (int k = 1; k < line.kernel.nTaps; ++k) {
        // The test is on the bits, so a tap of -0 still takes part, which a comparison with 0
        // would skip. A skipped tap also keeps an infinite or NaN sample under it out of the sum.
        // The first tap is multiplied even when it is 0.
        if (std::bit_cast<uint32_t>(taps[k]) != 0)
          sum = sum + Floats::load(run.tap(k) + i, lanes) * Floats::splat(taps[k]);
      }
      sum.store(run.dst + i, lanes);
    });
  });
}

template <SumOrder kOrderAtEnd>
void filterColumns(const FirLine& line) {
  constexpr int kBlock = 8;
  const Run run = line.run<float, float>(line.srcStep, 1);
  const int n = line.kernel.nTaps;
  // Vectors stop at a multiple of 8, not of 4: of 13 outputs, 8 go through vectors and 5 are
  // summed plainly. Taking one more vector could change how those outputs round.
  const ptrdiff_t tail = run.count - run.count % kBlock;
  // The fourfold taps follow the plain ones, whose number ColTaps32f rounds up to 4. With 3 taps,
  // the copies of tap k start at float 4 + 4 * k.
  filterVectors(line, run, 0, tail, [n, repeated = tapsOf(line) + roundedUp(n, kLanes)](Run at) {
    Floats sum = Floats::load(at.src) * Floats::load(repeated);
    for (ptrdiff_t k = 1; k < n; ++k)
      sum = sum + Floats::load(at.tap(k)) * Floats::load(repeated + k * kLanes);
    return sum;
  });
  filterPlainly<kOrderAtEnd>(line, run, tail, run.count);
}

}  // namespace

// One channel needs the places for the shifted copies that RowTaps32f writes, so 5 taps take 8
// places.
int RowFirLen32f(int channels, int n) { return channels == 1 ? RowFirLen8u(1, n) : n; }

// In this and the kernels below, the unnamed int is the destination's stride. LineFilter passes
// the same value as srcStride, so it can be ignored.
void RowFIR332f32fC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                      int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                      const RCkernel* rcKernel) {
  filterThreeTaps(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void RowFIR532f32fC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                      int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                      const RCkernel* rcKernel) {
  filterInLanes<SumOrder::kAscending>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void RowFIRn32f32fC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                      int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                      const RCkernel* rcKernel) {
  // The vectors are summed as for five taps. Only the order of additions in the outputs before and
  // after them differs.
  filterInLanes<SumOrder::kInterleaved>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void RowFIRn32f32fCxS(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                      int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                      const RCkernel* rcKernel) {
  filterPixels<kAllChannels>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void RowFIRn32f32fCxSalpha(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                           int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                           const RCkernel* rcKernel) {
  filterPixels<kAllButAlpha>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void ColFIR332f32fC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                      int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                      const RCkernel* rcKernel) {
  filterColumns<SumOrder::kAscending>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void ColFIRn32f32fC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                      int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                      const RCkernel* rcKernel) {
  // Differs from the kernel above only in the up to 7 outputs after the last block of 8.
  filterColumns<SumOrder::kInterleaved>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}
