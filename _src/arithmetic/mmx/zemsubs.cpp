// How the MMX and SSE builds choose the line kernel that subtracts a constant, and pack for it.
#include "../kernels.h"
#include "asmsubs.h"

namespace zem {
namespace {

// Subtracts a constant from a block, or the block from the constant when op.flip is set. The
// constant is first prepared for the depth: a Side tells at which end results can saturate, a
// SignedForm how a signed constant splits, and two words hold it repeated in each lane. Kernels
// that take the plain value get the block first, through runLineKernels. What they leave, the
// unpacked-constant gaps in kKernels, is walked row by row with the packed words. Side and
// SignedForm double as table columns, so their order is tied to the tables.
enum Side { kMin, kMax, kFlipMin, kFlipMax };
// Column order of kSignedLines and, under _ZEM_XR2, of kSigned in subtractMaskedBytes; change them
// together.
enum SignedForm { kFits, kTwoParts, kAllLowest, kFlipFits, kFlipTwoParts };

// The kernels without packed constants, by depthSlot - 1 and Side.
constexpr ConstantKernels kKernels[][4] = {
    {{nullptr, ownSubS8UOneMin1, ownSubS8UAlphaMin1, nullptr, ownSubS8UOneMaskMin1,
      ownSubS8UAlphaMaskMin1},
     {nullptr, ownSubS8UOneMax1, ownSubS8UAlphaMax1, nullptr, ownSubS8UOneMaskMax1,
      ownSubS8UAlphaMaskMax1},
     {nullptr, ownSubS8UOneFlipMin1, ownSubS8UAlphaFlipMin1, nullptr, ownSubS8UOneMaskFlipMin1,
      ownSubS8UAlphaMaskFlipMin1},
     {nullptr, ownSubS8UOneFlipMax1, ownSubS8UAlphaFlipMax1, nullptr, ownSubS8UOneMaskFlipMax1,
      ownSubS8UAlphaMaskFlipMax1}},
    {{nullptr, ownSubS8SOneMin1, ownSubS8SAlphaMin1, nullptr, ownSubS8SOneMaskMin1,
      ownSubS8SAlphaMaskMin1},
     {nullptr, ownSubS8SOneMax1, ownSubS8SAlphaMax1, nullptr, ownSubS8SOneMaskMax1,
      ownSubS8SAlphaMaskMax1},
     {nullptr, ownSubS8SOneFlipMin1, ownSubS8SAlphaFlipMin1, nullptr, ownSubS8SOneMaskFlipMin1,
      ownSubS8SAlphaMaskFlipMin1},
     {nullptr, ownSubS8SOneFlipMax1, ownSubS8SAlphaFlipMax1, nullptr, ownSubS8SOneMaskFlipMax1,
      ownSubS8SAlphaMaskFlipMax1}},
    {{nullptr, ownSubS16UOneMin1, ownSubS16UAlphaMin1, ownSubS16ULineMaskMin1,
      ownSubS16UOneMaskMin1, ownSubS16UAlphaMaskMin1},
     {nullptr, ownSubS16UOneMax1, ownSubS16UAlphaMax1, ownSubS16ULineMaskMax1,
      ownSubS16UOneMaskMax1, ownSubS16UAlphaMaskMax1},
     {nullptr, ownSubS16UOneFlipMin1, ownSubS16UAlphaFlipMin1, ownSubS16ULineMaskFlipMin1,
      ownSubS16UOneMaskFlipMin1, ownSubS16UAlphaMaskFlipMin1},
     {nullptr, ownSubS16UOneFlipMax1, ownSubS16UAlphaFlipMax1, ownSubS16ULineMaskFlipMax1,
      ownSubS16UOneMaskFlipMax1, ownSubS16UAlphaMaskFlipMax1}},
    {{nullptr, ownSubS16SOneMin1, ownSubS16SAlphaMin1, ownSubS16SLineMaskMin1,
      ownSubS16SOneMaskMin1, ownSubS16SAlphaMaskMin1},
     {nullptr, ownSubS16SOneMax1, ownSubS16SAlphaMax1, ownSubS16SLineMaskMax1,
      ownSubS16SOneMaskMax1, ownSubS16SAlphaMaskMax1},
     {nullptr, ownSubS16SOneFlipMin1, ownSubS16SAlphaFlipMin1, ownSubS16SLineMaskFlipMin1,
      ownSubS16SOneMaskFlipMin1, ownSubS16SAlphaMaskFlipMin1},
     {nullptr, ownSubS16SOneFlipMax1, ownSubS16SAlphaFlipMax1, ownSubS16SLineMaskFlipMax1,
      ownSubS16SOneMaskFlipMax1, ownSubS16SAlphaMaskFlipMax1}},
    {{ownSubS32SLineMin1, ownSubS32SOneMin1, ownSubS32SAlphaMin1, ownSubS32SLineMaskMin1,
      ownSubS32SOneMaskMin1, ownSubS32SAlphaMaskMin1},
     {ownSubS32SLineMax1, ownSubS32SOneMax1, ownSubS32SAlphaMax1, ownSubS32SLineMaskMax1,
      ownSubS32SOneMaskMax1, ownSubS32SAlphaMaskMax1},
     {ownSubS32SLineFlipMin1, ownSubS32SOneFlipMin1, ownSubS32SAlphaFlipMin1,
      ownSubS32SLineMaskFlipMin1, ownSubS32SOneMaskFlipMin1, ownSubS32SAlphaMaskFlipMin1},
     {ownSubS32SLineFlipMax1, ownSubS32SOneFlipMax1, ownSubS32SAlphaFlipMax1,
      ownSubS32SLineMaskFlipMax1, ownSubS32SOneMaskFlipMax1, ownSubS32SAlphaMaskFlipMax1}}};

// By sizeSlot, and Side or SignedForm.
constexpr OwnSubSPacked* kUnsignedLines[][4] = {
    {ownSubS8ULineMin1, ownSubS8ULineMax1, ownSubS8ULineFlipMin1, ownSubS8ULineFlipMax1},
    {ownSubS16ULineMin1, ownSubS16ULineMax1, ownSubS16ULineFlipMin1, ownSubS16ULineFlipMax1}};
// Has rows for 8 and 16 bits only; 32S has a full set in kKernels and needs none here.
constexpr OwnSubSParts* kSignedLines[][5] = {
    {ownSubS8SLine1, ownSubS8SLineOF1, ownSubS8SLineMinOF1, ownSubS8SLineFlip1,
     ownSubS8SLineFlipOF1},
    {ownSubS16SLine1, ownSubS16SLineOF1, ownSubS16SLineMinOF1, ownSubS16SLineFlip1,
     ownSubS16SLineFlipOF1}};

// A constant as the kernels for one depth take it.
struct Constant {
  int value;
  // Picks the column in kKernels for every depth, and in the unsigned packed tables.
  Side side;
  // Set for signed 8-bit and 16-bit depths; the other depths keep the default and do not read it.
  SignedForm form = kFits;
  // The part that fits the depth for signed samples, or the single packed operand for unsigned
  // ones.
  uint64_t first = 0;
  // What is left of a signed constant after the fitting part; stays 0 for unsigned depths.
  uint64_t second = 0;
};

Constant prepare(SubtractConstant op, int depth) {
  const int v = op.value;
  const int fitting = saturateToDepth(v, depth);
  // Tells whether constant minus sample can pass the top of the range. Signed 8-bit: 0 - (-128) =
  // 128 does, while -1 - (-128) = 127 still fits. Unsigned 8-bit: 300 - 255 = 45 cannot go below
  // 0, but 300 - 0 exceeds 255.
  const bool flipRises = isSigned(depth) ? v >= 0 : v > fitting;
  Constant constant{v, op.flip ? (flipRises ? kFlipMax : kFlipMin) : (v > 0 ? kMin : kMax)};
  // Must come before pack is built: shifting 1U by 32 bits is undefined. The 32S kernels take the
  // value itself.
  if (depth == ZEM_DEPTH_32S) return constant;

  const auto pack = [laneMask = (1U << bitsPerSample(depth)) - 1](int lane) {
    // All ones divided by the lane mask has a 1 in each lane: 0x0101010101010101 for 8 bits, so 5
    // packs to 0x0505050505050505. Masking first keeps the sign bits of a negative lane out of its
    // neighbours.
    return ~uint64_t{0} / laneMask * (lane & laneMask);
  };
  const int rest = v - fitting;
  if (!isSigned(depth)) {
    // Unsigned operands are packed as magnitudes: subtracting -5 packs 5 to be added, and a
    // flipped 300 at 8 bits packs the 45 above 255.
    constant.first = pack(constant.side == kMax ? -v : constant.side == kFlipMax ? rest : v);
    return constant;
  }
  // A rest that does not fit either wraps to the lowest sample, which is then every result.
  constant.first = pack(fitting);
  constant.second = pack(rest);
  if (op.flip) {
    constant.form = rest == 0 ? kFlipFits : kFlipTwoParts;
  } else if (rest != 0) {
    // For 8S, 200 splits into 127 and 73, and 254 into 127 and 127. 255 leaves 128, more than a
    // sample holds, and even 127 - 255 is -128, so all results are the lowest. The test v > 0
    // keeps -200 out: its rest -72 is above -128, yet it needs two parts.
    constant.form = rest > fitting && v > 0 ? kAllLowest : kTwoParts;
  }
  return constant;
}

// Signed rows are chosen by form and take both words; unsigned rows are chosen by side and take
// one.
void subtractLine(const LineRow& r, int depth, const Constant& c) {
  if (isSigned(depth))
    return kSignedLines[sizeSlot(depth)][c.form](r.a, r.dst, r.width, c.value, c.first, c.second);
  kUnsignedLines[sizeSlot(depth)][c.side](r.a, r.dst, r.width, c.value, c.first);
}

// Serves 8-bit rows only, since kKernels has masked line kernels for 16 and 32 bits. Shares its
// signature with subtractLine so that either can be the row function.
void subtractMaskedBytes(const LineRow& r, int depth, const Constant& c) {
#ifdef _ZEM_XR2
  static constexpr OwnSubSPackedMask* kUnsigned[] = {ownSubS8ULineMaskMin1, ownSubS8ULineMaskMax1,
                                                     ownSubS8ULineMaskFlipMin1,
                                                     ownSubS8ULineMaskFlipMax1};
  static constexpr OwnSubSPartsMask* kSigned[] = {ownSubS8SLineMask1, ownSubS8SLineMaskOF1,
                                                  ownSubS8SLineMaskMinOF1, ownSubS8SLineMaskFlip1,
                                                  ownSubS8SLineMaskFlipOF1};
  if (isSigned(depth))
    return kSigned[c.form](r.a, r.dst, r.mask, r.maskBit, r.width, c.value, c.first, c.second);
  kUnsigned[c.side](r.a, r.dst, r.mask, r.maskBit, r.width, c.value, c.first);
#else
  static constexpr OwnLineMask1* kUnsigned[] = {ownSubS8ULineMaskMin1, ownSubS8ULineMaskMax1,
                                                ownSubS8ULineMaskFlipMin1,
                                                ownSubS8ULineMaskFlipMax1};
  // This build's masked kernels take the plain value, so signed rows go by side here and not by
  // form.
  static constexpr OwnLineMask1* kSigned[] = {ownSubS8SLineMaskMin1, ownSubS8SLineMaskMax1,
                                              ownSubS8SLineMaskFlipMin1, ownSubS8SLineMaskFlipMax1};
  (isSigned(depth) ? kSigned : kUnsigned)[c.side](r.a, r.dst, r.mask, r.maskBit, r.width, c.value);
#endif
}

}  // namespace

void subtractConstantBlock(const Block& block, SubtractConstant op) {
  // Orders the SSE build's stores around the cache before the walk hands the block on.
  const simd::StoreFence fence;
  const Constant constant = prepare(op, block.depth);
  // Slot 0 has no row, hence the - 1; the rows end at 32S, so a float block must not come here.
  const ConstantKernels& kernels = kKernels[depthSlot(block.depth) - 1][constant.side];
  // A true result means the block is done; the row walk below would subtract a second time.
  if (runLineKernels(block, kernels, op.value, LengthUnit::kBytes)) return;
  const auto subtractRow = block.mask ? subtractMaskedBytes : subtractLine;
  forEachLineRow(block, [&](const LineRow& row) { subtractRow(row, block.depth, constant); });
}

}  // namespace zem
