// The correlation kernels by name, and their table.
#include "correlation.h"
#include "x87control.h"

using namespace zem;

namespace {

// Zero can serve as the marker because no pixel has zero samples. Kernels instantiated with it
// rely on nChannels being at least 1: a count of 0 would put neighbouring pixels at the same
// address and leave no channel to correlate.
constexpr int kAnyStride = 0;  // pixels of nChannels samples

// The kernels differ only in depth, in the samples of a pixel (kStride, or nChannels with
// kAnyStride) and in what they correlate: one channel, or with kAll every channel but alpha.
template <int kDepth, int kStride, bool kAll>
void correlateLines(const void* tplData, int tplStep, int tplWidth, int tplHeight,
                    const void* srcData, int srcStep, void* dstData, int dstStep, int width,
                    int height, int nChannels, const unsigned char* maskRow, int maskX,
                    int maskStep, float* colEnergy, const float* tplEnergy, int alphaChannel) {
  // Held in a named local so that it lasts until correlateInBuild has returned; a temporary would
  // be gone at the semicolon, before the first sum. energyOf holds one in the same way while it
  // sums the squares of a block, so windows and energies are formed under the same setting.
  const FullPrecision precision;
  // A kernel with a fixed stride never looks at nChannels, so the choice of kernel has to fit the
  // image. The three-sample kernel on four-sample pixels would fall one sample further behind with
  // each pixel and mix the channels.
  const int stride = kStride == kAnyStride ? nChannels : kStride;
  // The views are built from untyped pointers, so distances are given in bytes and the sample type
  // is settled later from the depth. Being ptrdiff_t, it also widens the products below: five
  // channels of 16 bits give 5 * 2 = 10 bytes from pixel to pixel.
  const ptrdiff_t bytes = bytesPerSample(kDepth);
  // The braces fill CorrBlock in the order of its fields, and src and dst have the same type, so
  // swapping them would still compile. Template, source and destination share one pixel distance
  // and sample size and differ only in row step; all three must therefore have the same layout and
  // depth. The second size counts outputs, not source pixels: 100 outputs with a template 8 wide
  // span 100 + 8 - 1 = 107 source columns, and colEnergy needs room for 107 floats.
  const CorrBlock block{viewOfBytes(tplData, stride * bytes, bytes, tplStep),
                        {tplWidth, tplHeight},
                        viewOfBytes(srcData, stride * bytes, bytes, srcStep),
                        viewOfBytes(dstData, stride * bytes, bytes, dstStep),
                        {width, height},
                        viewOfMask(maskRow, maskX, maskStep),
                        colEnergy,
                        tplEnergy};
  // Only the sign of alphaChannel counts, not its value. What is left out is the last channel, so
  // alpha has to come last: a stride of 4 gives 4 - 1 = 3 channels with alpha and 4 without.
  // Without kAll the count is 1 and alphaChannel has no effect. No channel offset is added here,
  // so the data pointers and tplEnergy must already be at the channel wanted.
  correlateInBuild(kDepth, block, kAll ? stride - (alphaChannel > 0) : 1, kAll);
}

}  // namespace

// The kernels share one parameter list because corrEntry holds them as a single pointer type. The
// unnamed float* is part of that list but is not used; the working row is colEnergy. Each depth
// has eight consecutive entries in the table, four for one channel and four for whole pixels, and
// this kernel opens its group at index 8.
void AloneNormXCorr8uC1(const void* tplData, int tplStep, int tplWidth, int tplHeight,
                        const void* srcData, int srcStep, void* dstData, int dstStep, int width,
                        int height, int nChannels, const unsigned char* maskRow, int maskX,
                        int maskStep, float* colEnergy, float*, const float* tplEnergy,
                        int alphaChannel) {
  // With a stride of 1 neighbouring samples are neighbouring pixels. nChannels is handed on only
  // because the shared template takes it.
  correlateLines<ZEM_DEPTH_8U, 1, false>(tplData, tplStep, tplWidth, tplHeight, srcData, srcStep,
                                         dstData, dstStep, width, height, nChannels, maskRow, maskX,
                                         maskStep, colEnergy, tplEnergy, alphaChannel);
}

// To correlate the second of three channels, the template, source and destination pointers must
// each be one byte past the start of their first pixel, and tplEnergy must point at the second
// energy. From there the views take one byte in three.
void AloneNormXCorr8uC3(const void* tplData, int tplStep, int tplWidth, int tplHeight,
                        const void* srcData, int srcStep, void* dstData, int dstStep, int width,
                        int height, int nChannels, const unsigned char* maskRow, int maskX,
                        int maskStep, float* colEnergy, float*, const float* tplEnergy,
                        int alphaChannel) {
  correlateLines<ZEM_DEPTH_8U, 3, false>(tplData, tplStep, tplWidth, tplHeight, srcData, srcStep,
                                         dstData, dstStep, width, height, nChannels, maskRow, maskX,
                                         maskStep, colEnergy, tplEnergy, alphaChannel);
}

// An alpha channel gets no special treatment here: if the pointers select the fourth sample, it is
// correlated like the others.
void AloneNormXCorr8uC4(const void* tplData, int tplStep, int tplWidth, int tplHeight,
                        const void* srcData, int srcStep, void* dstData, int dstStep, int width,
                        int height, int nChannels, const unsigned char* maskRow, int maskX,
                        int maskStep, float* colEnergy, float*, const float* tplEnergy,
                        int alphaChannel) {
  correlateLines<ZEM_DEPTH_8U, 4, false>(tplData, tplStep, tplWidth, tplHeight, srcData, srcStep,
                                         dstData, dstStep, width, height, nChannels, maskRow, maskX,
                                         maskStep, colEnergy, tplEnergy, alphaChannel);
}

// Covers the strides that have no kernel of their own, such as pixels of two channels. Given
// nChannels of 3 or 4 it builds the same views as the kernels for those sizes, so it can stand in
// for them.
void AloneNormXCorr8uCX(const void* tplData, int tplStep, int tplWidth, int tplHeight,
                        const void* srcData, int srcStep, void* dstData, int dstStep, int width,
                        int height, int nChannels, const unsigned char* maskRow, int maskX,
                        int maskStep, float* colEnergy, float*, const float* tplEnergy,
                        int alphaChannel) {
  correlateLines<ZEM_DEPTH_8U, kAnyStride, false>(
      tplData, tplStep, tplWidth, tplHeight, srcData, srcStep, dstData, dstStep, width, height,
      nChannels, maskRow, maskX, maskStep, colEnergy, tplEnergy, alphaChannel);
}

// The pointers must be at the first channel of a pixel here, and tplEnergy needs one value for
// each channel correlated: three, or two when alphaChannel is positive. The entry before this one
// in corrEntry is null, because for pixels of one sample the one-channel kernel already does the
// whole job.
void NormXCorr8uC3(const void* tplData, int tplStep, int tplWidth, int tplHeight,
                   const void* srcData, int srcStep, void* dstData, int dstStep, int width,
                   int height, int nChannels, const unsigned char* maskRow, int maskX, int maskStep,
                   float* colEnergy, float*, const float* tplEnergy, int alphaChannel) {
  // The last template argument has two effects: it widens the channel count, and it reaches
  // correlateInBuild as wholePixels, the promise that the template still has all the source's
  // channels.
  correlateLines<ZEM_DEPTH_8U, 3, true>(tplData, tplStep, tplWidth, tplHeight, srcData, srcStep,
                                        dstData, dstStep, width, height, nChannels, maskRow, maskX,
                                        maskStep, colEnergy, tplEnergy, alphaChannel);
}

// Leaving out alpha changes the number of channels but not the distance between pixels. With
// alpha, three energies are needed, and the views still advance four bytes, stepping over the
// fourth sample.
void NormXCorr8uC4(const void* tplData, int tplStep, int tplWidth, int tplHeight,
                   const void* srcData, int srcStep, void* dstData, int dstStep, int width,
                   int height, int nChannels, const unsigned char* maskRow, int maskX, int maskStep,
                   float* colEnergy, float*, const float* tplEnergy, int alphaChannel) {
  correlateLines<ZEM_DEPTH_8U, 4, true>(tplData, tplStep, tplWidth, tplHeight, srcData, srcStep,
                                        dstData, dstStep, width, height, nChannels, maskRow, maskX,
                                        maskStep, colEnergy, tplEnergy, alphaChannel);
}

// Two channels of which one is alpha leave 2 - 1 = 1 to correlate. wholePixels is still true then,
// because it follows the kernel chosen and not the resulting count.
void NormXCorr8uCX(const void* tplData, int tplStep, int tplWidth, int tplHeight,
                   const void* srcData, int srcStep, void* dstData, int dstStep, int width,
                   int height, int nChannels, const unsigned char* maskRow, int maskX, int maskStep,
                   float* colEnergy, float*, const float* tplEnergy, int alphaChannel) {
  // nChannels is used twice on this path, as the distance between pixels and as the count from
  // which alpha is subtracted.
  correlateLines<ZEM_DEPTH_8U, kAnyStride, true>(
      tplData, tplStep, tplWidth, tplHeight, srcData, srcStep, dstData, dstStep, width, height,
      nChannels, maskRow, maskX, maskStep, colEnergy, tplEnergy, alphaChannel);
}

// The views are the same as for unsigned bytes, since the sample size is equal; only the depth
// passed on tells the two apart. A byte of 0xFF counts as -1 here and as 255 in the 8U kernel, so
// a wrong table group would give wrong results without an error.
void AloneNormXCorr8sC1(const void* tplData, int tplStep, int tplWidth, int tplHeight,
                        const void* srcData, int srcStep, void* dstData, int dstStep, int width,
                        int height, int nChannels, const unsigned char* maskRow, int maskX,
                        int maskStep, float* colEnergy, float*, const float* tplEnergy,
                        int alphaChannel) {
  correlateLines<ZEM_DEPTH_8S, 1, false>(tplData, tplStep, tplWidth, tplHeight, srcData, srcStep,
                                         dstData, dstStep, width, height, nChannels, maskRow, maskX,
                                         maskStep, colEnergy, tplEnergy, alphaChannel);
}

// The mask has one position for each output pixel, not for each sample, so maskX is not multiplied
// by the stride of three.
void AloneNormXCorr8sC3(const void* tplData, int tplStep, int tplWidth, int tplHeight,
                        const void* srcData, int srcStep, void* dstData, int dstStep, int width,
                        int height, int nChannels, const unsigned char* maskRow, int maskX,
                        int maskStep, float* colEnergy, float*, const float* tplEnergy,
                        int alphaChannel) {
  correlateLines<ZEM_DEPTH_8S, 3, false>(tplData, tplStep, tplWidth, tplHeight, srcData, srcStep,
                                         dstData, dstStep, width, height, nChannels, maskRow, maskX,
                                         maskStep, colEnergy, tplEnergy, alphaChannel);
}

// In correlate a coefficient is scaled by the highest value of the type, here 127. A perfect
// inverse match of -1 thus becomes -127, and not the lowest value, -128.
void AloneNormXCorr8sC4(const void* tplData, int tplStep, int tplWidth, int tplHeight,
                        const void* srcData, int srcStep, void* dstData, int dstStep, int width,
                        int height, int nChannels, const unsigned char* maskRow, int maskX,
                        int maskStep, float* colEnergy, float*, const float* tplEnergy,
                        int alphaChannel) {
  correlateLines<ZEM_DEPTH_8S, 4, false>(tplData, tplStep, tplWidth, tplHeight, srcData, srcStep,
                                         dstData, dstStep, width, height, nChannels, maskRow, maskX,
                                         maskStep, colEnergy, tplEnergy, alphaChannel);
}

// For the fifth of six channels the pointers start 4 bytes into the pixel and the views then
// advance 6 bytes at a time.
void AloneNormXCorr8sCX(const void* tplData, int tplStep, int tplWidth, int tplHeight,
                        const void* srcData, int srcStep, void* dstData, int dstStep, int width,
                        int height, int nChannels, const unsigned char* maskRow, int maskX,
                        int maskStep, float* colEnergy, float*, const float* tplEnergy,
                        int alphaChannel) {
  correlateLines<ZEM_DEPTH_8S, kAnyStride, false>(
      tplData, tplStep, tplWidth, tplHeight, srcData, srcStep, dstData, dstStep, width, height,
      nChannels, maskRow, maskX, maskStep, colEnergy, tplEnergy, alphaChannel);
}

// CorrBlock::channel hands the same colEnergy to each channel, so the buffer is scratch space for
// one channel at a time and does not grow with their number. For 64 outputs and a template 9 wide,
// 64 + 9 - 1 = 72 floats are enough for all three.
void NormXCorr8sC3(const void* tplData, int tplStep, int tplWidth, int tplHeight,
                   const void* srcData, int srcStep, void* dstData, int dstStep, int width,
                   int height, int nChannels, const unsigned char* maskRow, int maskX, int maskStep,
                   float* colEnergy, float*, const float* tplEnergy, int alphaChannel) {
  correlateLines<ZEM_DEPTH_8S, 3, true>(tplData, tplStep, tplWidth, tplHeight, srcData, srcStep,
                                        dstData, dstStep, width, height, nChannels, maskRow, maskX,
                                        maskStep, colEnergy, tplEnergy, alphaChannel);
}

// tplEnergy, unlike colEnergy, moves on by one float with each channel. Its values must be in
// channel order, or a channel would be normalised by the energy of another.
void NormXCorr8sC4(const void* tplData, int tplStep, int tplWidth, int tplHeight,
                   const void* srcData, int srcStep, void* dstData, int dstStep, int width,
                   int height, int nChannels, const unsigned char* maskRow, int maskX, int maskStep,
                   float* colEnergy, float*, const float* tplEnergy, int alphaChannel) {
  correlateLines<ZEM_DEPTH_8S, 4, true>(tplData, tplStep, tplWidth, tplHeight, srcData, srcStep,
                                        dstData, dstStep, width, height, nChannels, maskRow, maskX,
                                        maskStep, colEnergy, tplEnergy, alphaChannel);
}

// With nChannels of 1 and a positive alphaChannel the count would be 1 - 1 = 0, so a single
// channel that is to be correlated must come with alphaChannel at 0 or below.
void NormXCorr8sCX(const void* tplData, int tplStep, int tplWidth, int tplHeight,
                   const void* srcData, int srcStep, void* dstData, int dstStep, int width,
                   int height, int nChannels, const unsigned char* maskRow, int maskX, int maskStep,
                   float* colEnergy, float*, const float* tplEnergy, int alphaChannel) {
  correlateLines<ZEM_DEPTH_8S, kAnyStride, true>(
      tplData, tplStep, tplWidth, tplHeight, srcData, srcStep, dstData, dstStep, width, height,
      nChannels, maskRow, maskX, maskStep, colEnergy, tplEnergy, alphaChannel);
}

// The energy expected in tplEnergy is the plain sum of squares, neither averaged nor rooted. In
// correlate, a template of 3 and 4 has energy 9 + 16 = 25; over an identical window the cross term
// is 25 and the norm sqrt(25 * 25) = 25, so the coefficient is 1 and the output 65535.
void AloneNormXCorr16uC1(const void* tplData, int tplStep, int tplWidth, int tplHeight,
                         const void* srcData, int srcStep, void* dstData, int dstStep, int width,
                         int height, int nChannels, const unsigned char* maskRow, int maskX,
                         int maskStep, float* colEnergy, float*, const float* tplEnergy,
                         int alphaChannel) {
  correlateLines<ZEM_DEPTH_16U, 1, false>(tplData, tplStep, tplWidth, tplHeight, srcData, srcStep,
                                          dstData, dstStep, width, height, nChannels, maskRow,
                                          maskX, maskStep, colEnergy, tplEnergy, alphaChannel);
}

// The data pointers are untyped, so a channel offset has to be added in bytes: the third channel
// starts 2 * 2 = 4 bytes into a pixel of 6. The offset into tplEnergy, by contrast, is counted in
// floats.
void AloneNormXCorr16uC3(const void* tplData, int tplStep, int tplWidth, int tplHeight,
                         const void* srcData, int srcStep, void* dstData, int dstStep, int width,
                         int height, int nChannels, const unsigned char* maskRow, int maskX,
                         int maskStep, float* colEnergy, float*, const float* tplEnergy,
                         int alphaChannel) {
  correlateLines<ZEM_DEPTH_16U, 3, false>(tplData, tplStep, tplWidth, tplHeight, srcData, srcStep,
                                          dstData, dstStep, width, height, nChannels, maskRow,
                                          maskX, maskStep, colEnergy, tplEnergy, alphaChannel);
}

// Pixels are 4 * 2 = 8 bytes apart. This is index 26 of corrEntry: three groups of eight lie
// before this depth, and the four-sample kernel is third in its group.
void AloneNormXCorr16uC4(const void* tplData, int tplStep, int tplWidth, int tplHeight,
                         const void* srcData, int srcStep, void* dstData, int dstStep, int width,
                         int height, int nChannels, const unsigned char* maskRow, int maskX,
                         int maskStep, float* colEnergy, float*, const float* tplEnergy,
                         int alphaChannel) {
  correlateLines<ZEM_DEPTH_16U, 4, false>(tplData, tplStep, tplWidth, tplHeight, srcData, srcStep,
                                          dstData, dstStep, width, height, nChannels, maskRow,
                                          maskX, maskStep, colEnergy, tplEnergy, alphaChannel);
}

// The sample size still comes from the depth and only the number of samples from nChannels, so
// seven channels give a distance of 14 bytes.
void AloneNormXCorr16uCX(const void* tplData, int tplStep, int tplWidth, int tplHeight,
                         const void* srcData, int srcStep, void* dstData, int dstStep, int width,
                         int height, int nChannels, const unsigned char* maskRow, int maskX,
                         int maskStep, float* colEnergy, float*, const float* tplEnergy,
                         int alphaChannel) {
  correlateLines<ZEM_DEPTH_16U, kAnyStride, false>(
      tplData, tplStep, tplWidth, tplHeight, srcData, srcStep, dstData, dstStep, width, height,
      nChannels, maskRow, maskX, maskStep, colEnergy, tplEnergy, alphaChannel);
}

// One product of two such samples can reach 65535 * 65535 = 4294836225, which is beyond int32_t.
// That is why correlate adds 16-bit products straight into 64-bit sums, whereas for bytes it
// gathers them in 32 bits first.
void NormXCorr16uC3(const void* tplData, int tplStep, int tplWidth, int tplHeight,
                    const void* srcData, int srcStep, void* dstData, int dstStep, int width,
                    int height, int nChannels, const unsigned char* maskRow, int maskX,
                    int maskStep, float* colEnergy, float*, const float* tplEnergy,
                    int alphaChannel) {
  correlateLines<ZEM_DEPTH_16U, 3, true>(tplData, tplStep, tplWidth, tplHeight, srcData, srcStep,
                                         dstData, dstStep, width, height, nChannels, maskRow, maskX,
                                         maskStep, colEnergy, tplEnergy, alphaChannel);
}

// Without alpha, tplEnergy is read up to its fourth value; with alpha only three are needed. The
// caller has to fill it by the same rule that line kernels use for the count.
void NormXCorr16uC4(const void* tplData, int tplStep, int tplWidth, int tplHeight,
                    const void* srcData, int srcStep, void* dstData, int dstStep, int width,
                    int height, int nChannels, const unsigned char* maskRow, int maskX,
                    int maskStep, float* colEnergy, float*, const float* tplEnergy,
                    int alphaChannel) {
  correlateLines<ZEM_DEPTH_16U, 4, true>(tplData, tplStep, tplWidth, tplHeight, srcData, srcStep,
                                         dstData, dstStep, width, height, nChannels, maskRow, maskX,
                                         maskStep, colEnergy, tplEnergy, alphaChannel);
}

// A large nChannels costs no extra working memory, but it does lengthen the list of energies that
// has to be supplied.
void NormXCorr16uCX(const void* tplData, int tplStep, int tplWidth, int tplHeight,
                    const void* srcData, int srcStep, void* dstData, int dstStep, int width,
                    int height, int nChannels, const unsigned char* maskRow, int maskX,
                    int maskStep, float* colEnergy, float*, const float* tplEnergy,
                    int alphaChannel) {
  correlateLines<ZEM_DEPTH_16U, kAnyStride, true>(
      tplData, tplStep, tplWidth, tplHeight, srcData, srcStep, dstData, dstStep, width, height,
      nChannels, maskRow, maskX, maskStep, colEnergy, tplEnergy, alphaChannel);
}

// The group for this depth starts at index 32 of corrEntry. It differs from the unsigned one only
// in the depth constant, which decides whether the bits 0x8000 mean -32768 or 32768.
void AloneNormXCorr16sC1(const void* tplData, int tplStep, int tplWidth, int tplHeight,
                         const void* srcData, int srcStep, void* dstData, int dstStep, int width,
                         int height, int nChannels, const unsigned char* maskRow, int maskX,
                         int maskStep, float* colEnergy, float*, const float* tplEnergy,
                         int alphaChannel) {
  correlateLines<ZEM_DEPTH_16S, 1, false>(tplData, tplStep, tplWidth, tplHeight, srcData, srcStep,
                                          dstData, dstStep, width, height, nChannels, maskRow,
                                          maskX, maskStep, colEnergy, tplEnergy, alphaChannel);
}

// In correlate, outputs that the mask leaves out are not written, so their former contents stay.
// The same holds for the other two samples of each selected pixel, as just one channel is visited.
void AloneNormXCorr16sC3(const void* tplData, int tplStep, int tplWidth, int tplHeight,
                         const void* srcData, int srcStep, void* dstData, int dstStep, int width,
                         int height, int nChannels, const unsigned char* maskRow, int maskX,
                         int maskStep, float* colEnergy, float*, const float* tplEnergy,
                         int alphaChannel) {
  correlateLines<ZEM_DEPTH_16S, 3, false>(tplData, tplStep, tplWidth, tplHeight, srcData, srcStep,
                                          dstData, dstStep, width, height, nChannels, maskRow,
                                          maskX, maskStep, colEnergy, tplEnergy, alphaChannel);
}

// A window of zeros has no energy. In correlate the norm is then not above FLT_MIN and is replaced
// by 1, so the cross term of 0 gives an output of 0 and not a division by zero.
void AloneNormXCorr16sC4(const void* tplData, int tplStep, int tplWidth, int tplHeight,
                         const void* srcData, int srcStep, void* dstData, int dstStep, int width,
                         int height, int nChannels, const unsigned char* maskRow, int maskX,
                         int maskStep, float* colEnergy, float*, const float* tplEnergy,
                         int alphaChannel) {
  correlateLines<ZEM_DEPTH_16S, 4, false>(tplData, tplStep, tplWidth, tplHeight, srcData, srcStep,
                                          dstData, dstStep, width, height, nChannels, maskRow,
                                          maskX, maskStep, colEnergy, tplEnergy, alphaChannel);
}

// The number of channels is not checked against the images here; the row steps and nChannels have
// to describe the same layout.
void AloneNormXCorr16sCX(const void* tplData, int tplStep, int tplWidth, int tplHeight,
                         const void* srcData, int srcStep, void* dstData, int dstStep, int width,
                         int height, int nChannels, const unsigned char* maskRow, int maskX,
                         int maskStep, float* colEnergy, float*, const float* tplEnergy,
                         int alphaChannel) {
  correlateLines<ZEM_DEPTH_16S, kAnyStride, false>(
      tplData, tplStep, tplWidth, tplHeight, srcData, srcStep, dstData, dstStep, width, height,
      nChannels, maskRow, maskX, maskStep, colEnergy, tplEnergy, alphaChannel);
}

// In correlate the channels are done one after another, each over all rows, so the mask is walked
// again for each of the three.
void NormXCorr16sC3(const void* tplData, int tplStep, int tplWidth, int tplHeight,
                    const void* srcData, int srcStep, void* dstData, int dstStep, int width,
                    int height, int nChannels, const unsigned char* maskRow, int maskX,
                    int maskStep, float* colEnergy, float*, const float* tplEnergy,
                    int alphaChannel) {
  correlateLines<ZEM_DEPTH_16S, 3, true>(tplData, tplStep, tplWidth, tplHeight, srcData, srcStep,
                                         dstData, dstStep, width, height, nChannels, maskRow, maskX,
                                         maskStep, colEnergy, tplEnergy, alphaChannel);
}

// The result for a channel does not depend on its neighbours: each has its own cross term, column
// energies and template energy. Choosing this kernel over four single runs changes what is
// covered, not how a coefficient is defined.
void NormXCorr16sC4(const void* tplData, int tplStep, int tplWidth, int tplHeight,
                    const void* srcData, int srcStep, void* dstData, int dstStep, int width,
                    int height, int nChannels, const unsigned char* maskRow, int maskX,
                    int maskStep, float* colEnergy, float*, const float* tplEnergy,
                    int alphaChannel) {
  correlateLines<ZEM_DEPTH_16S, 4, true>(tplData, tplStep, tplWidth, tplHeight, srcData, srcStep,
                                         dstData, dstStep, width, height, nChannels, maskRow, maskX,
                                         maskStep, colEnergy, tplEnergy, alphaChannel);
}

// This entry, at index 39, ends the 16-bit groups; the 32-bit samples start at 40.
void NormXCorr16sCX(const void* tplData, int tplStep, int tplWidth, int tplHeight,
                    const void* srcData, int srcStep, void* dstData, int dstStep, int width,
                    int height, int nChannels, const unsigned char* maskRow, int maskX,
                    int maskStep, float* colEnergy, float*, const float* tplEnergy,
                    int alphaChannel) {
  correlateLines<ZEM_DEPTH_16S, kAnyStride, true>(
      tplData, tplStep, tplWidth, tplHeight, srcData, srcStep, dstData, dstStep, width, height,
      nChannels, maskRow, maskX, maskStep, colEnergy, tplEnergy, alphaChannel);
}

// A product of two 32-bit samples can reach 2^62, more than the 53 bits of a double can hold
// exactly. correlate therefore sums this depth in long double, which makes the precision set up in
// correlateLines matter here.
void AloneNormXCorr32sC1(const void* tplData, int tplStep, int tplWidth, int tplHeight,
                         const void* srcData, int srcStep, void* dstData, int dstStep, int width,
                         int height, int nChannels, const unsigned char* maskRow, int maskX,
                         int maskStep, float* colEnergy, float*, const float* tplEnergy,
                         int alphaChannel) {
  correlateLines<ZEM_DEPTH_32S, 1, false>(tplData, tplStep, tplWidth, tplHeight, srcData, srcStep,
                                          dstData, dstStep, width, height, nChannels, maskRow,
                                          maskX, maskStep, colEnergy, tplEnergy, alphaChannel);
}

// Pixels are 3 * 4 = 12 bytes apart, and the second channel starts at byte 4.
void AloneNormXCorr32sC3(const void* tplData, int tplStep, int tplWidth, int tplHeight,
                         const void* srcData, int srcStep, void* dstData, int dstStep, int width,
                         int height, int nChannels, const unsigned char* maskRow, int maskX,
                         int maskStep, float* colEnergy, float*, const float* tplEnergy,
                         int alphaChannel) {
  correlateLines<ZEM_DEPTH_32S, 3, false>(tplData, tplStep, tplWidth, tplHeight, srcData, srcStep,
                                          dstData, dstStep, width, height, nChannels, maskRow,
                                          maskX, maskStep, colEnergy, tplEnergy, alphaChannel);
}

// A coefficient of 1 becomes 2147483520 in correlate, not 2147483647: the nearest float to the
// latter is 2147483648, which int32_t cannot hold.
void AloneNormXCorr32sC4(const void* tplData, int tplStep, int tplWidth, int tplHeight,
                         const void* srcData, int srcStep, void* dstData, int dstStep, int width,
                         int height, int nChannels, const unsigned char* maskRow, int maskX,
                         int maskStep, float* colEnergy, float*, const float* tplEnergy,
                         int alphaChannel) {
  correlateLines<ZEM_DEPTH_32S, 4, false>(tplData, tplStep, tplWidth, tplHeight, srcData, srcStep,
                                          dstData, dstStep, width, height, nChannels, maskRow,
                                          maskX, maskStep, colEnergy, tplEnergy, alphaChannel);
}

// For two channels the distance is 2 * 4 = 8 bytes, the same as for one pair of floats; the depth
// alone decides how those bytes are read.
void AloneNormXCorr32sCX(const void* tplData, int tplStep, int tplWidth, int tplHeight,
                         const void* srcData, int srcStep, void* dstData, int dstStep, int width,
                         int height, int nChannels, const unsigned char* maskRow, int maskX,
                         int maskStep, float* colEnergy, float*, const float* tplEnergy,
                         int alphaChannel) {
  correlateLines<ZEM_DEPTH_32S, kAnyStride, false>(
      tplData, tplStep, tplWidth, tplHeight, srcData, srcStep, dstData, dstStep, width, height,
      nChannels, maskRow, maskX, maskStep, colEnergy, tplEnergy, alphaChannel);
}

// The column energies are floats for this depth too. In correlate they are rounded after each row,
// so their sum can fall slightly short and lift a coefficient above 1; the result is clamped
// before it is stored.
void NormXCorr32sC3(const void* tplData, int tplStep, int tplWidth, int tplHeight,
                    const void* srcData, int srcStep, void* dstData, int dstStep, int width,
                    int height, int nChannels, const unsigned char* maskRow, int maskX,
                    int maskStep, float* colEnergy, float*, const float* tplEnergy,
                    int alphaChannel) {
  correlateLines<ZEM_DEPTH_32S, 3, true>(tplData, tplStep, tplWidth, tplHeight, srcData, srcStep,
                                         dstData, dstStep, width, height, nChannels, maskRow, maskX,
                                         maskStep, colEnergy, tplEnergy, alphaChannel);
}

// Pixels are 16 bytes apart, with alpha in the last four when alphaChannel is positive.
void NormXCorr32sC4(const void* tplData, int tplStep, int tplWidth, int tplHeight,
                    const void* srcData, int srcStep, void* dstData, int dstStep, int width,
                    int height, int nChannels, const unsigned char* maskRow, int maskX,
                    int maskStep, float* colEnergy, float*, const float* tplEnergy,
                    int alphaChannel) {
  correlateLines<ZEM_DEPTH_32S, 4, true>(tplData, tplStep, tplWidth, tplHeight, srcData, srcStep,
                                         dstData, dstStep, width, height, nChannels, maskRow, maskX,
                                         maskStep, colEnergy, tplEnergy, alphaChannel);
}

// Index 47 of corrEntry. As in the other depths, this variable-stride kernel comes last in its
// group.
void NormXCorr32sCX(const void* tplData, int tplStep, int tplWidth, int tplHeight,
                    const void* srcData, int srcStep, void* dstData, int dstStep, int width,
                    int height, int nChannels, const unsigned char* maskRow, int maskX,
                    int maskStep, float* colEnergy, float*, const float* tplEnergy,
                    int alphaChannel) {
  correlateLines<ZEM_DEPTH_32S, kAnyStride, true>(
      tplData, tplStep, tplWidth, tplHeight, srcData, srcStep, dstData, dstStep, width, height,
      nChannels, maskRow, maskX, maskStep, colEnergy, tplEnergy, alphaChannel);
}

// Samples are four bytes as in the 32S kernels, so the views cannot reveal a mix-up of the two
// depths. The bits of 1.0f read as an integer would be 1065353216.
void AloneNormXCorr32fC1(const void* tplData, int tplStep, int tplWidth, int tplHeight,
                         const void* srcData, int srcStep, void* dstData, int dstStep, int width,
                         int height, int nChannels, const unsigned char* maskRow, int maskX,
                         int maskStep, float* colEnergy, float*, const float* tplEnergy,
                         int alphaChannel) {
  correlateLines<ZEM_DEPTH_32F, 1, false>(tplData, tplStep, tplWidth, tplHeight, srcData, srcStep,
                                          dstData, dstStep, width, height, nChannels, maskRow,
                                          maskX, maskStep, colEnergy, tplEnergy, alphaChannel);
}

// Source and destination are both float here, so the destination is stepped by the same 12 bytes
// as the source.
void AloneNormXCorr32fC3(const void* tplData, int tplStep, int tplWidth, int tplHeight,
                         const void* srcData, int srcStep, void* dstData, int dstStep, int width,
                         int height, int nChannels, const unsigned char* maskRow, int maskX,
                         int maskStep, float* colEnergy, float*, const float* tplEnergy,
                         int alphaChannel) {
  correlateLines<ZEM_DEPTH_32F, 3, false>(tplData, tplStep, tplWidth, tplHeight, srcData, srcStep,
                                          dstData, dstStep, width, height, nChannels, maskRow,
                                          maskX, maskStep, colEnergy, tplEnergy, alphaChannel);
}

// An energy list of one value is enough, as only the channel at the pointers is correlated.
void AloneNormXCorr32fC4(const void* tplData, int tplStep, int tplWidth, int tplHeight,
                         const void* srcData, int srcStep, void* dstData, int dstStep, int width,
                         int height, int nChannels, const unsigned char* maskRow, int maskX,
                         int maskStep, float* colEnergy, float*, const float* tplEnergy,
                         int alphaChannel) {
  correlateLines<ZEM_DEPTH_32F, 4, false>(tplData, tplStep, tplWidth, tplHeight, srcData, srcStep,
                                          dstData, dstStep, width, height, nChannels, maskRow,
                                          maskX, maskStep, colEnergy, tplEnergy, alphaChannel);
}

// The views take their distance from nChannels, so a float image of nine channels is stepped by 9
// * 4 = 36 bytes.
void AloneNormXCorr32fCX(const void* tplData, int tplStep, int tplWidth, int tplHeight,
                         const void* srcData, int srcStep, void* dstData, int dstStep, int width,
                         int height, int nChannels, const unsigned char* maskRow, int maskX,
                         int maskStep, float* colEnergy, float*, const float* tplEnergy,
                         int alphaChannel) {
  correlateLines<ZEM_DEPTH_32F, kAnyStride, false>(
      tplData, tplStep, tplWidth, tplHeight, srcData, srcStep, dstData, dstStep, width, height,
      nChannels, maskRow, maskX, maskStep, colEnergy, tplEnergy, alphaChannel);
}

// The squares of float samples are not exact sums as those of small integers are, so in correlate
// the order of adding, row by row, is part of the result.
void NormXCorr32fC3(const void* tplData, int tplStep, int tplWidth, int tplHeight,
                    const void* srcData, int srcStep, void* dstData, int dstStep, int width,
                    int height, int nChannels, const unsigned char* maskRow, int maskX,
                    int maskStep, float* colEnergy, float*, const float* tplEnergy,
                    int alphaChannel) {
  correlateLines<ZEM_DEPTH_32F, 3, true>(tplData, tplStep, tplWidth, tplHeight, srcData, srcStep,
                                         dstData, dstStep, width, height, nChannels, maskRow, maskX,
                                         maskStep, colEnergy, tplEnergy, alphaChannel);
}

// At index 54: six groups of eight make 48, whole pixels add 4, and the four-sample kernel is at
// offset 2.
void NormXCorr32fC4(const void* tplData, int tplStep, int tplWidth, int tplHeight,
                    const void* srcData, int srcStep, void* dstData, int dstStep, int width,
                    int height, int nChannels, const unsigned char* maskRow, int maskX,
                    int maskStep, float* colEnergy, float*, const float* tplEnergy,
                    int alphaChannel) {
  correlateLines<ZEM_DEPTH_32F, 4, true>(tplData, tplStep, tplWidth, tplHeight, srcData, srcStep,
                                         dstData, dstStep, width, height, nChannels, maskRow, maskX,
                                         maskStep, colEnergy, tplEnergy, alphaChannel);
}

// Last in the table, at index 55. A further depth would need a complete group of eight after it,
// including the null for whole pixels of one sample, or the indices would no longer line up.
void NormXCorr32fCX(const void* tplData, int tplStep, int tplWidth, int tplHeight,
                    const void* srcData, int srcStep, void* dstData, int dstStep, int width,
                    int height, int nChannels, const unsigned char* maskRow, int maskX,
                    int maskStep, float* colEnergy, float*, const float* tplEnergy,
                    int alphaChannel) {
  correlateLines<ZEM_DEPTH_32F, kAnyStride, true>(
      tplData, tplStep, tplWidth, tplHeight, srcData, srcStep, dstData, dstStep, width, height,
      nChannels, maskRow, maskX, maskStep, colEnergy, tplEnergy, alphaChannel);
}

// clang-format off
const CorrLineKernel corrEntry[56] = {
    nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr,
    AloneNormXCorr8uC1, AloneNormXCorr8uC3, AloneNormXCorr8uC4, AloneNormXCorr8uCX,
    nullptr, NormXCorr8uC3, NormXCorr8uC4, NormXCorr8uCX,
    AloneNormXCorr8sC1, AloneNormXCorr8sC3, AloneNormXCorr8sC4, AloneNormXCorr8sCX,
    nullptr, NormXCorr8sC3, NormXCorr8sC4, NormXCorr8sCX,
    AloneNormXCorr16uC1, AloneNormXCorr16uC3, AloneNormXCorr16uC4, AloneNormXCorr16uCX,
    nullptr, NormXCorr16uC3, NormXCorr16uC4, NormXCorr16uCX,
    AloneNormXCorr16sC1, AloneNormXCorr16sC3, AloneNormXCorr16sC4, AloneNormXCorr16sCX,
    nullptr, NormXCorr16sC3, NormXCorr16sC4, NormXCorr16sCX,
    AloneNormXCorr32sC1, AloneNormXCorr32sC3, AloneNormXCorr32sC4, AloneNormXCorr32sCX,
    nullptr, NormXCorr32sC3, NormXCorr32sC4, NormXCorr32sCX,
    AloneNormXCorr32fC1, AloneNormXCorr32fC3, AloneNormXCorr32fC4, AloneNormXCorr32fCX,
    nullptr, NormXCorr32fC3, NormXCorr32fC4, NormXCorr32fCX,
};
// clang-format on
