// The integer FIR kernels of the MMX and SSE builds by name. One body serves any number of taps.
#include "integers.h"

using namespace zem;

// Gives each integer FIR kernel a plain, non-template name by fixing the template arguments of one
// shared driver, filterLine. Every function pairs a filter body (RowFIR, ColFIR or nmsColFIR) with
// a matching row or column routine and hands over its arguments in order, so no pixel work, mask
// test or range check happens here. All the functions have the same parameter list, and the
// unnamed int after dstOffset is accepted and dropped. The buffers arrive as void pointers, so the
// chosen name alone decides how their bytes are read. Nothing is kept between calls.
void RowFIR38u8uC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                    int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                    const RCkernel* rcKernel) {
  // The element type and the channel mode each appear twice, once for the filter body and once for
  // filterRow. The two must agree in every row kernel, because nothing in the argument list would
  // tell filterLine that they differ.
  filterLine<RowFIR<uint8_t, uint8_t, 1, kAlone, 3>, filterRow<uint8_t, kAlone>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

// Differs from the three tap form only in the last RowFIR argument, 5 in place of 3. That count is
// part of the type, so this is a separate instantiation, and a kernel passed through rcKernel has
// to have the length promised by the name.
void RowFIR58u8uC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                    int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                    const RCkernel* rcKernel) {
  filterLine<RowFIR<uint8_t, uint8_t, 1, kAlone, 5>, filterRow<uint8_t, kAlone>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

// With the fifth RowFIR argument left off, no tap count is pinned at compile time, so this form is
// the one for lengths that have no kernel of their own. The one channel and kAlone stay as in the
// fixed forms.
void RowFIRn8u8uC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                    int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                    const RCkernel* rcKernel) {
  // The three ints srcOffset, srcStep and srcStride stand side by side and share a type, so
  // swapping two of them would still compile. Keep their order the same as in the signature when
  // editing this call.
  filterLine<RowFIR<uint8_t, uint8_t, 1, kAlone>, filterRow<uint8_t, kAlone>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

// The 3 in the name is the tap count, while the 3 in the template list is the channel count. No
// tap count is given for colour rows, which makes this the same instantiation as RowFIRn8u8uC3S; a
// change to the general body reaches both names.
void RowFIR38u8uC3S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                    int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                    const RCkernel* rcKernel) {
  filterLine<RowFIR<uint8_t, uint8_t, 3, kAllChannels>, filterRow<uint8_t, kAllChannels>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

// The four channel partner of the function above: only the channel argument moves from 3 to 4. It
// shares its instantiation with RowFIRn8u8uC4S, so three taps get no special body here either.
void RowFIR38u8uC4S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                    int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                    const RCkernel* rcKernel) {
  filterLine<RowFIR<uint8_t, uint8_t, 4, kAllChannels>, filterRow<uint8_t, kAllChannels>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

// Serves any tap count on three interleaved channels. Multichannel rows use kAllChannels or
// kAllButAlpha, whereas kAlone goes only with a channel count of 1, so the count and the mode have
// to be changed together.
void RowFIRn8u8uC3S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                    int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                    const RCkernel* rcKernel) {
  filterLine<RowFIR<uint8_t, uint8_t, 3, kAllChannels>, filterRow<uint8_t, kAllChannels>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

void RowFIRn8u8uC4S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                    int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                    const RCkernel* rcKernel) {
  filterLine<RowFIR<uint8_t, uint8_t, 4, kAllChannels>, filterRow<uint8_t, kAllChannels>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

// Swaps kAllChannels for kAllButAlpha in both template lists and keeps the channel count at 3.
// Changing the mode in just one of them would pair a filter body and a row routine that disagree
// about which channels take part.
void RowFIRn8u8uC3Salpha(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                         int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                         const RCkernel* rcKernel) {
  filterLine<RowFIR<uint8_t, uint8_t, 3, kAllButAlpha>, filterRow<uint8_t, kAllButAlpha>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

// Here the count stays 4 although the mode is kAllButAlpha: the argument gives the channels of the
// pixel layout, and the mode separately says which of them are meant. Lowering it to 3 would
// select the instantiation of RowFIRn8u8uC3Salpha instead.
void RowFIRn8u8uC4Salpha(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                         int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                         const RCkernel* rcKernel) {
  filterLine<RowFIR<uint8_t, uint8_t, 4, kAllButAlpha>, filterRow<uint8_t, kAllButAlpha>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

// Column kernels go through filterColumns, which takes two element types and no channel count or
// mode. Both are uint8_t here, as input and result have the same depth.
void ColFIR38u8uC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                    int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                    const RCkernel* rcKernel) {
  // The false comes before the tap count in the ColFIR argument list, so it has to be written out
  // for the 3 to be reached. Every column kernel in this group of functions passes the same value.
  filterLine<ColFIR<uint8_t, false, 3>, filterColumns<uint8_t, uint8_t>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

// Unlike the row kernels, which have a five tap instantiation for one channel, columns pin only
// the count of 3. Five taps therefore run through the same instantiation as ColFIRn8u8uC1S.
void ColFIR58u8uC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                    int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                    const RCkernel* rcKernel) {
  filterLine<ColFIR<uint8_t, false>, filterColumns<uint8_t, uint8_t>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

void ColFIRn8u8uC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                    int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                    const RCkernel* rcKernel) {
  filterLine<ColFIR<uint8_t, false>, filterColumns<uint8_t, uint8_t>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

// The second filterColumns type becomes int32_t while the source stays uint8_t, so dst must be a
// buffer of 32 bit signed values. The width matters for raw sums: three samples of 255 already add
// up to 765, which a byte cannot hold, and a negative weight can take a sum below zero.
void nmsColFIR38u32sC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                        int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                        const RCkernel* rcKernel) {
  filterLine<nmsColFIR<uint8_t, false, 3>, filterColumns<uint8_t, int32_t>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

// Shares its instantiation with the any-length form that follows, so the five in the name is a
// promise about the kernel in rcKernel and not something the template arguments enforce.
void nmsColFIR58u32sC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                        int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                        const RCkernel* rcKernel) {
  filterLine<nmsColFIR<uint8_t, false>, filterColumns<uint8_t, int32_t>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

// nmsColFIR is given the source type only; the int32_t result type is named just in filterColumns.
// Changing the output depth therefore means changing the second argument there and the type of
// buffer that callers pass as dst.
void nmsColFIRn8u32sC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                        int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                        const RCkernel* rcKernel) {
  filterLine<nmsColFIR<uint8_t, false>, filterColumns<uint8_t, int32_t>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

// Starts the signed 8 bit set, which repeats the unsigned one with int8_t in each type position.
// The choice matters because src is untyped: the byte 200 read as uint8_t is 200, but read as
// int8_t it is -56, so calling the wrong set gives wrong sums without any compile error.
void RowFIR38s8sC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                    int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                    const RCkernel* rcKernel) {
  filterLine<RowFIR<int8_t, int8_t, 1, kAlone, 3>, filterRow<int8_t, kAlone>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

// Five taps on a single signed channel have a fixed instantiation of their own, as in the unsigned
// set. The 5 must stay in step with the name, since callers choose by name and never see the
// template arguments.
void RowFIR58s8sC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                    int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                    const RCkernel* rcKernel) {
  filterLine<RowFIR<int8_t, int8_t, 1, kAlone, 5>, filterRow<int8_t, kAlone>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

void RowFIRn8s8sC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                    int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                    const RCkernel* rcKernel) {
  filterLine<RowFIR<int8_t, int8_t, 1, kAlone>, filterRow<int8_t, kAlone>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

// Resolves to the same template arguments as RowFIRn8s8sC3S. Should three taps ever need a body of
// their own here, the tap count would go in as the fifth RowFIR argument, after kAllChannels.
void RowFIR38s8sC3S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                    int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                    const RCkernel* rcKernel) {
  filterLine<RowFIR<int8_t, int8_t, 3, kAllChannels>, filterRow<int8_t, kAllChannels>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

void RowFIR38s8sC4S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                    int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                    const RCkernel* rcKernel) {
  filterLine<RowFIR<int8_t, int8_t, 4, kAllChannels>, filterRow<int8_t, kAllChannels>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

// A count, mask or offset is not examined before the call, so a count of zero or less reaches
// filterLine exactly as the caller gave it.
void RowFIRn8s8sC3S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                    int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                    const RCkernel* rcKernel) {
  filterLine<RowFIR<int8_t, int8_t, 3, kAllChannels>, filterRow<int8_t, kAllChannels>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

void RowFIRn8s8sC4S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                    int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                    const RCkernel* rcKernel) {
  filterLine<RowFIR<int8_t, int8_t, 4, kAllChannels>, filterRow<int8_t, kAllChannels>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

// Three channels with kAllButAlpha, at any tap count. The alpha forms exist only under the n
// names, so short kernels with this mode come through here as well.
void RowFIRn8s8sC3Salpha(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                         int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                         const RCkernel* rcKernel) {
  filterLine<RowFIR<int8_t, int8_t, 3, kAllButAlpha>, filterRow<int8_t, kAllButAlpha>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

void RowFIRn8s8sC4Salpha(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                         int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                         const RCkernel* rcKernel) {
  filterLine<RowFIR<int8_t, int8_t, 4, kAllButAlpha>, filterRow<int8_t, kAllButAlpha>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

// The three tap column body for signed bytes, the only fixed length among the int8_t columns.
// Source and result are both int8_t, so the result can hold no more than -128 to 127.
void ColFIR38s8sC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                    int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                    const RCkernel* rcKernel) {
  filterLine<ColFIR<int8_t, false, 3>, filterColumns<int8_t, int8_t>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

// Same template arguments as ColFIRn8s8sC1S, so the two names behave alike for any given kernel.
void ColFIR58s8sC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                    int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                    const RCkernel* rcKernel) {
  filterLine<ColFIR<int8_t, false>, filterColumns<int8_t, int8_t>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

void ColFIRn8s8sC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                    int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                    const RCkernel* rcKernel) {
  filterLine<ColFIR<int8_t, false>, filterColumns<int8_t, int8_t>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

// Signed input widened to a signed 32 bit result. Three samples of -128 add up to -384, outside
// int8_t but far within int32_t.
void nmsColFIR38s32sC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                        int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                        const RCkernel* rcKernel) {
  filterLine<nmsColFIR<int8_t, false, 3>, filterColumns<int8_t, int32_t>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

// Leaves out the tap count just as the unsigned version does, so an edit to the general nmsColFIR
// body affects both this and nmsColFIRn8s32sC1S.
void nmsColFIR58s32sC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                        int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                        const RCkernel* rcKernel) {
  filterLine<nmsColFIR<int8_t, false>, filterColumns<int8_t, int32_t>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

void nmsColFIRn8s32sC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                        int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                        const RCkernel* rcKernel) {
  filterLine<nmsColFIR<int8_t, false>, filterColumns<int8_t, int32_t>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

// Starts the unsigned 16 bit set. In these names 316 reads as 3 taps and 16 bits, as the template
// arguments 3 and uint16_t show; 516 splits in the same way into 5 and 16.
void RowFIR316u16uC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                      int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                      const RCkernel* rcKernel) {
  filterLine<RowFIR<uint16_t, uint16_t, 1, kAlone, 3>, filterRow<uint16_t, kAlone>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

void RowFIR516u16uC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                      int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                      const RCkernel* rcKernel) {
  filterLine<RowFIR<uint16_t, uint16_t, 1, kAlone, 5>, filterRow<uint16_t, kAlone>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

// The general single channel form for 16 bit samples. The pointers still come in as void, so both
// buffers must really hold uint16_t elements, two bytes each.
void RowFIRn16u16uC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                      int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                      const RCkernel* rcKernel) {
  filterLine<RowFIR<uint16_t, uint16_t, 1, kAlone>, filterRow<uint16_t, kAlone>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

// Three uint16_t channels make a packed pixel of 6 bytes, against 3 bytes in the 8 bit set. The 3
// passed to RowFIR counts channels, not bytes, so it is the same for both depths.
void RowFIR316u16uC3S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                      int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                      const RCkernel* rcKernel) {
  filterLine<RowFIR<uint16_t, uint16_t, 3, kAllChannels>, filterRow<uint16_t, kAllChannels>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

void RowFIR316u16uC4S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                      int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                      const RCkernel* rcKernel) {
  filterLine<RowFIR<uint16_t, uint16_t, 4, kAllChannels>, filterRow<uint16_t, kAllChannels>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

void RowFIRn16u16uC3S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                      int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                      const RCkernel* rcKernel) {
  filterLine<RowFIR<uint16_t, uint16_t, 3, kAllChannels>, filterRow<uint16_t, kAllChannels>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

void RowFIRn16u16uC4S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                      int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                      const RCkernel* rcKernel) {
  filterLine<RowFIR<uint16_t, uint16_t, 4, kAllChannels>, filterRow<uint16_t, kAllChannels>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

// The mode is the only difference from RowFIRn16u16uC3S. It appears in both template lists, and
// the two entries have to move together.
void RowFIRn16u16uC3Salpha(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                           int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                           const RCkernel* rcKernel) {
  filterLine<RowFIR<uint16_t, uint16_t, 3, kAllButAlpha>, filterRow<uint16_t, kAllButAlpha>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

void RowFIRn16u16uC4Salpha(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                           int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                           const RCkernel* rcKernel) {
  filterLine<RowFIR<uint16_t, uint16_t, 4, kAllButAlpha>, filterRow<uint16_t, kAllButAlpha>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

// Source and result types are both uint16_t, so filterColumns sees no change of depth; the nms
// forms below are the ones that widen.
void ColFIR316u16uC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                      int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                      const RCkernel* rcKernel) {
  filterLine<ColFIR<uint16_t, false, 3>, filterColumns<uint16_t, uint16_t>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

void ColFIR516u16uC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                      int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                      const RCkernel* rcKernel) {
  filterLine<ColFIR<uint16_t, false>, filterColumns<uint16_t, uint16_t>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

void ColFIRn16u16uC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                      int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                      const RCkernel* rcKernel) {
  filterLine<ColFIR<uint16_t, false>, filterColumns<uint16_t, uint16_t>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

// Although the source is unsigned, the result type is int32_t, not uint32_t. Three samples of
// 65535 add up to 196605, too much for 16 bits, and the sign leaves room for sums made negative by
// negative weights.
void nmsColFIR316u32sC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                         int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                         const RCkernel* rcKernel) {
  filterLine<nmsColFIR<uint16_t, false, 3>, filterColumns<uint16_t, int32_t>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

// Uses the general body, whose template arguments equal those of nmsColFIRn16u32sC1S.
void nmsColFIR516u32sC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                         int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                         const RCkernel* rcKernel) {
  filterLine<nmsColFIR<uint16_t, false>, filterColumns<uint16_t, int32_t>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

void nmsColFIRn16u32sC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                         int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                         const RCkernel* rcKernel) {
  filterLine<nmsColFIR<uint16_t, false>, filterColumns<uint16_t, int32_t>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

// Starts the signed 16 bit set, laid out like the unsigned one. The same two bytes mean different
// samples in each: a stored 40000 is read as -25536 through int16_t, so the name must match the
// sign of the data.
void RowFIR316s16sC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                      int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                      const RCkernel* rcKernel) {
  filterLine<RowFIR<int16_t, int16_t, 1, kAlone, 3>, filterRow<int16_t, kAlone>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

void RowFIR516s16sC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                      int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                      const RCkernel* rcKernel) {
  filterLine<RowFIR<int16_t, int16_t, 1, kAlone, 5>, filterRow<int16_t, kAlone>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

// Covers single channel lengths other than the fixed 3 and 5. A kernel of those lengths can also
// be passed here, since no count is built into this instantiation.
void RowFIRn16s16sC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                      int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                      const RCkernel* rcKernel) {
  filterLine<RowFIR<int16_t, int16_t, 1, kAlone>, filterRow<int16_t, kAlone>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

void RowFIR316s16sC3S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                      int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                      const RCkernel* rcKernel) {
  filterLine<RowFIR<int16_t, int16_t, 3, kAllChannels>, filterRow<int16_t, kAllChannels>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

// Equal in template arguments to RowFIRn16s16sC4S: three tap rows are specialised for one channel
// only, at all four element types.
void RowFIR316s16sC4S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                      int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                      const RCkernel* rcKernel) {
  filterLine<RowFIR<int16_t, int16_t, 4, kAllChannels>, filterRow<int16_t, kAllChannels>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

void RowFIRn16s16sC3S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                      int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                      const RCkernel* rcKernel) {
  filterLine<RowFIR<int16_t, int16_t, 3, kAllChannels>, filterRow<int16_t, kAllChannels>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

void RowFIRn16s16sC4S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                      int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                      const RCkernel* rcKernel) {
  filterLine<RowFIR<int16_t, int16_t, 4, kAllChannels>, filterRow<int16_t, kAllChannels>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

void RowFIRn16s16sC3Salpha(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                           int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                           const RCkernel* rcKernel) {
  filterLine<RowFIR<int16_t, int16_t, 3, kAllButAlpha>, filterRow<int16_t, kAllButAlpha>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

// Four int16_t channels with kAllButAlpha in both places. As with the 8 bit form, the channel
// count describes the whole pixel and does not shrink because of the mode.
void RowFIRn16s16sC4Salpha(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                           int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                           const RCkernel* rcKernel) {
  filterLine<RowFIR<int16_t, int16_t, 4, kAllButAlpha>, filterRow<int16_t, kAllButAlpha>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

// Pins three taps for signed 16 bit columns; the other two ColFIR names of this type share one
// general instantiation.
void ColFIR316s16sC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                      int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                      const RCkernel* rcKernel) {
  filterLine<ColFIR<int16_t, false, 3>, filterColumns<int16_t, int16_t>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

void ColFIR516s16sC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                      int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                      const RCkernel* rcKernel) {
  filterLine<ColFIR<int16_t, false>, filterColumns<int16_t, int16_t>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

void ColFIRn16s16sC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                      int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                      const RCkernel* rcKernel) {
  filterLine<ColFIR<int16_t, false>, filterColumns<int16_t, int16_t>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

// Takes int16_t in and int32_t out, so dst needs four bytes for each element against two in src.
// Three samples of -32768 add up to -98304, which only the wider type can hold.
void nmsColFIR316s32sC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                         int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                         const RCkernel* rcKernel) {
  filterLine<nmsColFIR<int16_t, false, 3>, filterColumns<int16_t, int32_t>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

void nmsColFIR516s32sC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                         int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                         const RCkernel* rcKernel) {
  filterLine<nmsColFIR<int16_t, false>, filterColumns<int16_t, int32_t>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}

// The any-length widening column kernel for signed 16 bit data, and also what nmsColFIR516s32sC1S
// amounts to. Both names must keep their own definition, because callers refer to them separately.
void nmsColFIRn16s32sC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                         int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                         const RCkernel* rcKernel) {
  filterLine<nmsColFIR<int16_t, false>, filterColumns<int16_t, int32_t>>(
      src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, rcKernel);
}
