// Handing the rows of a block to line kernels.
#include "linerows.h"

namespace zem {
namespace {

// A missing kernel gives false before any row is touched, so the caller can still process the
// block in another way.
template <class Kernel, class Call>
bool runRows(const Block& block, Kernel* kernel, Call call) {
  if (kernel) forEachLineRow(block, call);
  return kernel != nullptr;
}

}  // namespace

bool runLineKernels(const Block& block, const TwoSourceKernels& k, LengthUnit unit) {
  const int bytes = bytesPerSample(block.depth);
  // Some line kernels count bytes and others samples: a row of 100 16-bit samples is passed as 200
  // or as 100.
  const int scale = unit == LengthUnit::kBytes ? bytes : 1;
  // The bytes that a pixel's processed channels take up, for example 6 for three 16-bit channels.
  const int used = block.channels * bytes;
  switch (formOf(block)) {
    case RowForm::kLine:
      return runRows(block, k.line,
                     [&](const LineRow& r) { k.line(r.a, r.b, r.dst, r.width * scale); });
    case RowForm::kOne:
      return runRows(block, k.one, [&](const LineRow& r) {
        k.one(r.a, r.b, r.dst, r.aStride, r.bStride, r.dstStride, r.width);
      });
    case RowForm::kAlpha:
      return runRows(block, k.alpha, [&](const LineRow& r) {
        // Alpha kernels step over the used samples themselves, so they get the gap that remains: a
        // stride of 8 with 6 bytes used leaves 2.
        k.alpha(r.a, r.b, r.dst, r.aStride - used, r.bStride - used, r.dstStride - used, r.width,
                r.nProc);
      });
    case RowForm::kLineMask:
      return runRows(block, k.lineMask, [&](const LineRow& r) {
        k.lineMask(r.a, r.b, r.dst, r.mask, r.maskBit, r.width * scale);
      });
    case RowForm::kOneMask:
      return runRows(block, k.oneMask, [&](const LineRow& r) {
        k.oneMask(r.a, r.b, r.dst, r.mask, r.aStride, r.bStride, r.dstStride, r.maskBit, r.width);
      });
    default:
      return runRows(block, k.alphaMask, [&](const LineRow& r) {
        // Here the strides stay whole, and the channel count travels as the offset of the last
        // processed sample: 6 - 2 = 4 for three 16-bit channels.
        k.alphaMask(r.a, r.b, r.dst, r.mask, r.aStride, r.bStride, r.dstStride, r.maskBit,
                    used - bytes, r.width);
      });
  }
}

// maskedUnit affects only the masked line form; the plain line kernel gets its width in pixels.
// The constant goes last in each call.
bool runLineKernels(const Block& block, const ConstantKernels& k, int value,
                    LengthUnit maskedUnit) {
  const int bytes = bytesPerSample(block.depth);
  const int scale = maskedUnit == LengthUnit::kBytes ? bytes : 1;
  const int used = block.channels * bytes;
  switch (formOf(block)) {
    case RowForm::kLine:
      return runRows(block, k.line, [&](const LineRow& r) { k.line(r.a, r.dst, r.width, value); });
    case RowForm::kOne:
      return runRows(block, k.one, [&](const LineRow& r) {
        k.one(r.a, r.dst, r.aStride, r.dstStride, r.width, value);
      });
    case RowForm::kAlpha:
      return runRows(block, k.alpha, [&](const LineRow& r) {
        k.alpha(r.a, r.dst, r.aStride - used, r.dstStride - used, r.width, r.nProc, value);
      });
    case RowForm::kLineMask:
      return runRows(block, k.lineMask, [&](const LineRow& r) {
        k.lineMask(r.a, r.dst, r.mask, r.maskBit, r.width * scale, value);
      });
    case RowForm::kOneMask:
      return runRows(block, k.oneMask, [&](const LineRow& r) {
        k.oneMask(r.a, r.dst, r.mask, r.aStride, r.dstStride, r.maskBit, r.width, value);
      });
    default:
      return runRows(block, k.alphaMask, [&](const LineRow& r) {
        k.alphaMask(r.a, r.dst, r.mask, r.aStride, r.dstStride, r.maskBit, used - bytes, r.width,
                    value);
      });
  }
}

}  // namespace zem
