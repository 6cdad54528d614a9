// The spectrum product and wavelet kernels of the MMX and SSE builds.
#include "../kernels.h"

#include "spectrumproduct.h"

namespace zem {
namespace {

// Multiplies spectra with vector kernels where the sample layout allows it, and picks the wavelet
// kernels for the build. The entry function checks sample size and layout, then runs one row loop
// for 8-bit or 16-bit samples, which hands each row to a plane or a pixel kernel.
template <Sample T, auto kPlane, auto kPixels>
void multiplyRows(const Block& pairs) {
  const bool planar = pairs.isPacked(1, sizeof(T));
  // Interleaved channels take a single pass, since the pixel kernel gets the channel count and
  // handles them together.
  for (int c = 0; c < (planar ? pairs.channels : 1); ++c) {
    for (int y = 0; y < pairs.size.height; ++y) {
      const auto row = [&](const View& view) { return view.channel(c).row<T>(y); };
      if (planar) {
        kPlane(row(pairs.a), row(pairs.b), row(pairs.dst), pairs.size.width);
      } else {
        kPixels(row(pairs.a), row(pairs.b), row(pairs.dst), pairs.a.stride<T>(),
                pairs.b.stride<T>(), pairs.dst.stride<T>(), pairs.size.width, pairs.channels);
      }
    }
  }
}

}  // namespace

bool multiplyRowsInVectors(const Block& pairs) {
  const int bytes = bytesPerSample(pairs.depth);
  const bool interleaved = pairs.a.channelStep == bytes && pairs.b.channelStep == bytes &&
                           pairs.dst.channelStep == bytes;
  // Decided before anything is written, so after false the caller can still process the untouched
  // block.
  if (bytes > 2 || !(interleaved || pairs.isPacked(1, bytes))) return false;
  (bytes == 1 ? multiplyRows<int8_t, Mpy2d_8Spl, Mpy2d_8Spix>
              : multiplyRows<int16_t, Mpy2d_16Spl, Mpy2d_16Spix>)(pairs);
  return true;
}

#ifdef _ZEM_XR2
const WaveletKernels kWaveletKernels{
    vajCvrtVector8Uto32F,   mmxCopyVector32F,      vajConvDown2Vector32F,       vajUp2ConvVector32F,
    vajUp2ConvAddVector32F, vajColumnDPSPacket32F, vajColumnDualDPSPacket32F8U, vajSfence};
#else
const WaveletKernels kWaveletKernels{
    asmCvrtVector8Uto32F,   mmxCopyVector32F,      asmConvDown2Vector32F,       asmUp2ConvVector32F,
    asmUp2ConvAddVector32F, asmColumnDPSPacket32F, asmColumnDualDPSPacket32F8U, [] {}};
#endif

}  // namespace zem
