// The arithmetic kernels of the MMX and SSE builds. A form without a line kernel stays plain code.
#include "../kernels.h"

#include "arithmeticlines.h"
#include "vectormap.h"

namespace zem {
namespace {

// Adds, subtracts, multiplies, squares and shifts the samples of a Block and takes float absolute
// values, mostly by handing the block to line kernels. Each table holds one set of kernels per
// sample depth, indexed by depthSlot, and a null member marks a form that has none. The two-source
// operations and the square fall back to mapAnyDepth with a per-sample operator; the shift has no
// such fallback. Squares pick their kernel here, from packing and mask, while the other tables go
// through runLineKernels. The float sets are filled only under _ZEM_XR2, so the same tables serve
// both builds.
struct SquareKernels {
  OwnSqrLine* line = nullptr;
  OwnSqrOne* one = nullptr;
  OwnSqrAlpha* alpha = nullptr;
  OwnSqrLineMask* lineMask = nullptr;
  OwnSqrOneMask* oneMask = nullptr;
  OwnSqrAlphaMask* alphaMask = nullptr;
};

#ifdef _ZEM_XR2

// The two-source float sets name no mask kernels, so those members stay null.
constexpr TwoSourceKernels kFloatAdd{ownAdd32FLine1, ownAdd32FOne1, ownAdd32FAlpha1};
constexpr TwoSourceKernels kFloatSub{ownSub32FLine1, ownSub32FOne1, ownSub32FAlpha1};
constexpr TwoSourceKernels kFloatMul{ownMul32FLine1, ownMul32FOne1, ownMul32FAlpha1};
constexpr SquareKernels kFloatSquare{ownSqr32FLine3,     ownSqr32FOne2,     ownSqr32FAlpha3,
                                     ownSqr32FLineMask3, ownSqr32FOneMask2, ownSqr32FAlphaMask2};

// Clears every sign.
struct AbsBits {
  // Turns -0.0 into 0.0 and drops the sign of a NaN too: 0xFFC00000 becomes 0x7FC00000. The vector
  // form has to give the same bits, as both serve one map.
  uint32_t operator()(uint32_t bits) const { return bits & ~kFloatSign; }
  simd::Vec<uint32_t> operator()(simd::Vec<uint32_t> bits) const {
    return bits & simd::Vec<uint32_t>::splat(~kFloatSign);
  }
};

#else

// Empty sets keep the float slot of each table in place; for squares the null line sends
// squareBlock to plain code.
constexpr TwoSourceKernels kFloatAdd, kFloatSub, kFloatMul;
constexpr SquareKernels kFloatSquare;

// Negates what is < 0.
struct AbsBits {
  uint32_t operator()(uint32_t bits) const {
    // Read as unsigned, a pattern above the sign bit alone is negative and not -0.0, so 0xBF800000
    // (-1.0) becomes 0x3F800000. 0x80000000 (-0.0) is not above it and stays, and a NaN keeps its
    // sign.
    return bits > kFloatSign && !isNanBits(bits) ? bits ^ kFloatSign : bits;
  }
};

#endif

// By depthSlot.
constexpr TwoSourceKernels kAddKernels[] = {
    {},
    {ownAdd8ULine1, ownAdd8UOne1, ownAdd8UAlpha1, ownAdd8ULineMask1, ownAdd8UOneMask1,
     ownAdd8UAlphaMask1},
    {ownAdd8SLine1, ownAdd8SOne1, ownAdd8SAlpha1, ownAdd8SLineMask1, ownAdd8SOneMask1,
     ownAdd8SAlphaMask1},
    {ownAdd16ULine1, ownAdd16UOne1, ownAdd16UAlpha1},
    {ownAdd16SLine1, ownAdd16SOne1, ownAdd16SAlpha1},
    {ownAdd32SLine1, ownAdd32SOne1, ownAdd32SAlpha1},
    kFloatAdd};
constexpr TwoSourceKernels kSubKernels[] = {
    {},
    {ownSub8ULine1, ownSub8UOne1, ownSub8UAlpha1, ownSub8ULineMask1, ownSub8UOneMask1,
     ownSub8UAlphaMask1},
    {ownSub8SLine1, ownSub8SOne1, ownSub8SAlpha1, ownSub8SLineMask1, ownSub8SOneMask1,
     ownSub8SAlphaMask1},
    {ownSub16ULine1, ownSub16UOne1, ownSub16UAlpha1},
    {ownSub16SLine1, ownSub16SOne1, ownSub16SAlpha1},
    {ownSub32SLine1, ownSub32SOne1, ownSub32SAlpha1},
    kFloatSub};
// The 16-bit and 32-bit integer sets are empty, and 8S has a line kernel but none for the other
// forms.
constexpr TwoSourceKernels kMulKernels[] = {
    {}, {ownMul8ULine1, ownMul8UOne1, ownMul8UAlpha1}, {ownMul8SLine1}, {}, {}, {}, kFloatMul};
// Ends at the 32S slot: a float depth has no entry here and must not reach shiftBlock.
constexpr ConstantKernels kShiftKernels[] = {
    {},
    {ownRShS8ULine1, ownRShS8UOne1, ownRShS8UAlpha1, ownRShS8ULineMask1, ownRShS8UOneMask1,
     ownRShS8UAlphaMask1},
    {ownRShS8SLine1, ownRShS8SOne1, ownRShS8SAlpha1, ownRShS8SLineMask1, ownRShS8SOneMask1,
     ownRShS8SAlphaMask1},
    {ownRShS16ULine1, ownRShS16UOne1, ownRShS16UAlpha1, ownRShS16ULineMask1, ownRShS16UOneMask1,
     ownRShS16UAlphaMask1},
    {ownRShS16SLine1, ownRShS16SOne1, ownRShS16SAlpha1, ownRShS16SLineMask1, ownRShS16SOneMask1,
     ownRShS16SAlphaMask1},
    {ownRShS32SLine1, ownRShS32SOne1, ownRShS32SAlpha1, ownRShS32SLineMask1, ownRShS32SOneMask1,
     ownRShS32SAlphaMask1}};
// A set is either empty or complete, which lets squareBlock test the line member alone.
constexpr SquareKernels kSquareKernels[] = {
    {},
    {ownSqr8ULine3, ownSqr8UOne2, ownSqr8UAlpha3, ownSqr8ULineMask3, ownSqr8UOneMask2,
     ownSqr8UAlphaMask2},
    {ownSqr8SLine3, ownSqr8SOne2, ownSqr8SAlpha3, ownSqr8SLineMask3, ownSqr8SOneMask2,
     ownSqr8SAlphaMask2},
    {ownSqr16ULine3, ownSqr16UOne2, ownSqr16UAlpha3, ownSqr16ULineMask3, ownSqr16UOneMask2,
     ownSqr16UAlphaMask2},
    {ownSqr16SLine3, ownSqr16SOne2, ownSqr16SAlpha3, ownSqr16SLineMask3, ownSqr16SOneMask2,
     ownSqr16SAlphaMask2},
    {ownSqr32SLine3, ownSqr32SOne2, ownSqr32SAlpha3, ownSqr32SLineMask3, ownSqr32SOneMask2,
     ownSqr32SAlphaMask2},
    kFloatSquare};

template <class Op>
void combine(const Block& block, const TwoSourceKernels* table, Op op) {
  if (!runLineKernels(block, table[depthSlot(block.depth)], LengthUnit::kSamples))
    mapAnyDepth(block, op);
}

// These kernels take skips, the samples between the end of one row and the start of the next. With
// 16-bit samples, 3 interleaved channels, width 10 and a row step of 64 bytes, the stride is 3 and
// the skip 64 / 2 - 10 * 3 = 2.
void squareUnmasked(const Block& block, const SquareKernels& k) {
  const auto [width, height] = block.size;
  const View& src = block.a;
  const View& dst = block.dst;
  const int bytes = bytesPerSample(block.depth);
  const auto stride = [&](const View& view) { return view.pixelStep / bytes; };
  const auto rowSkip = [&](const View& view) {
    return view.rowStep / bytes - block.size.width * stride(view);
  };
  const auto planeSkip = [&](const View& view) {
    return (view.channelStep - block.size.height * view.rowStep) / bytes;
  };
  const int nProc = block.channels;
  if (block.isPacked(1, bytes)) {
    k.line(src.data, dst.data, width, height, nProc, rowSkip(src), rowSkip(dst), planeSkip(src),
           planeSkip(dst));
  } else if (block.isPacked(nProc, bytes)) {
    // Gapless interleaved pixels run as one plane of width * nProc samples, so no plane skip
    // applies.
    k.line(src.data, dst.data, width * nProc, height, 1, rowSkip(src), rowSkip(dst), 0, 0);
  } else if (nProc == 1) {
    k.one(src.data, dst.data, width, height, stride(src), stride(dst), rowSkip(src), rowSkip(dst));
  } else {
    // Processes nProc samples of each pixel and steps over the rest: 3 channels in a 4-sample
    // pixel give a skip of 1.
    k.alpha(src.data, dst.data, nProc, width, height, stride(src) - nProc, stride(dst) - nProc,
            rowSkip(src), rowSkip(dst));
  }
}

// Where integer vectors live in the MMX registers, each row is a run of vectors of its own, entered
// and left through two calls and an emms: on a row shorter than two vectors that costs more than
// the whole row does sample by sample.
bool isShortForVectors(const Block& block) {
  if constexpr (!simd::raw::kInMmxRegisters) return false;
  if (block.depth == ZEM_DEPTH_32F) return false;
  const int bytes = bytesPerSample(block.depth);
  // Interleaved channels count together only when nothing lies between them; otherwise a row
  // counts one sample per pixel.
  const int rowSamples =
      block.size.width * (block.isPacked(block.channels, bytes) ? block.channels : 1);
  // With 8-byte vectors the limit is 16 bytes: five packed 3-channel 8-bit pixels (15 bytes) are
  // short, six (18 bytes) are not.
  return rowSamples * bytes < 2 * simd::kVectorBytes;
}

// Unlike squareUnmasked, passes row and pixel steps in bytes. The block must have a mask, because
// the default case takes whatever form is left as the masked alpha form.
void squareMasked(const Block& block, const SquareKernels& k) {
  const auto [width, height] = block.size;
  const View& src = block.a;
  const View& dst = block.dst;
  const auto [mask, maskStep] = block.mask;
  switch (formOf(block)) {
    case RowForm::kLineMask:
      return k.lineMask(src.data, dst.data, mask.bytes, mask.bit, width, height, block.channels,
                        src.rowStep, dst.rowStep, maskStep, src.channelStep - height * src.rowStep,
                        dst.channelStep - height * dst.rowStep);
    case RowForm::kOneMask:
      return k.oneMask(src.data, dst.data, mask.bytes, mask.bit, width, height, src.pixelStep,
                       dst.pixelStep, src.rowStep, dst.rowStep, maskStep);
    default:
      // The channel argument is the byte offset of the last processed sample in a pixel: 3
      // channels of 16 bits give 4.
      return k.alphaMask(src.data, dst.data, mask.bytes, mask.bit, width, height,
                         (block.channels - 1) * bytesPerSample(block.depth), src.pixelStep,
                         dst.pixelStep, src.rowStep, dst.rowStep, maskStep);
  }
}

}  // namespace

void addBlock(const Block& block) { combine(block, kAddKernels, Add{}); }
void subtractBlock(const Block& block) { combine(block, kSubKernels, Subtract{}); }
void multiplyBlock(const Block& block) { combine(block, kMulKernels, Multiply{}); }

void squareBlock(const Block& block) {
  const SquareKernels& kernels = kSquareKernels[depthSlot(block.depth)];
  // The unmasked kernels count row steps in samples.
  const int bytes = bytesPerSample(block.depth);
  // A step of 30 bytes with 4-byte samples would divide to 7 and lose 2 bytes on each row, so such
  // blocks go to plain code.
  const bool wholeSteps = block.a.rowStep % bytes == 0 && block.dst.rowStep % bytes == 0;
  if (!kernels.line || !wholeSteps || (!block.mask && isShortForVectors(block))) {
    return mapAnyDepth(block, Square{});
  }
  block.mask ? squareMasked(block, kernels) : squareUnmasked(block, kernels);
}

// Maps the floats as 32-bit words; exponent and mantissa bits pass through unchanged and nothing
// is rounded.
void absFloatBlock(const Block& block) { simd::VectorMap<uint32_t, AbsBits>{{}}(block); }

// Ignores the result that combine uses to choose plain code, so the table has to keep all six
// forms for each integer depth.
void shiftBlock(const Block& block, ShiftRight op) {
  runLineKernels(block, kShiftKernels[depthSlot(block.depth)], op.count, LengthUnit::kSamples);
}

}  // namespace zem
