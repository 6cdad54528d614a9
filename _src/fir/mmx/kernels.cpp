// The integer FIR kernels of the MMX and SSE builds by name. One body serves any number of taps.
#include "integers.h"

using namespace zem;

void RowFIR38u8uC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                    int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                    const RCkernel* rcKernel) {
  filterRow<uint8_t, kAlone>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void RowFIR58u8uC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                    int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                    const RCkernel* rcKernel) {
  filterRow<uint8_t, kAlone>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void RowFIRn8u8uC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                    int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                    const RCkernel* rcKernel) {
  filterRow<uint8_t, kAlone>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void RowFIR38u8uC3S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                    int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                    const RCkernel* rcKernel) {
  filterRow<uint8_t, kAllChannels>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void RowFIR38u8uC4S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                    int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                    const RCkernel* rcKernel) {
  filterRow<uint8_t, kAllChannels>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void RowFIRn8u8uC3S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                    int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                    const RCkernel* rcKernel) {
  filterRow<uint8_t, kAllChannels>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void RowFIRn8u8uC4S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                    int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                    const RCkernel* rcKernel) {
  filterRow<uint8_t, kAllChannels>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void RowFIRn8u8uC3Salpha(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                         int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                         const RCkernel* rcKernel) {
  filterRow<uint8_t, kAllButAlpha>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void RowFIRn8u8uC4Salpha(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                         int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                         const RCkernel* rcKernel) {
  filterRow<uint8_t, kAllButAlpha>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void ColFIR38u8uC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                    int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                    const RCkernel* rcKernel) {
  filterColumns<uint8_t, uint8_t>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void ColFIR58u8uC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                    int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                    const RCkernel* rcKernel) {
  filterColumns<uint8_t, uint8_t>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void ColFIRn8u8uC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                    int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                    const RCkernel* rcKernel) {
  filterColumns<uint8_t, uint8_t>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void nmsColFIR38u32sC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                        int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                        const RCkernel* rcKernel) {
  filterColumns<uint8_t, int32_t>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void nmsColFIR58u32sC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                        int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                        const RCkernel* rcKernel) {
  filterColumns<uint8_t, int32_t>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void nmsColFIRn8u32sC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                        int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                        const RCkernel* rcKernel) {
  filterColumns<uint8_t, int32_t>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void RowFIR38s8sC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                    int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                    const RCkernel* rcKernel) {
  filterRow<int8_t, kAlone>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void RowFIR58s8sC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                    int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                    const RCkernel* rcKernel) {
  filterRow<int8_t, kAlone>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void RowFIRn8s8sC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                    int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                    const RCkernel* rcKernel) {
  filterRow<int8_t, kAlone>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void RowFIR38s8sC3S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                    int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                    const RCkernel* rcKernel) {
  filterRow<int8_t, kAllChannels>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void RowFIR38s8sC4S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                    int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                    const RCkernel* rcKernel) {
  filterRow<int8_t, kAllChannels>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void RowFIRn8s8sC3S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                    int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                    const RCkernel* rcKernel) {
  filterRow<int8_t, kAllChannels>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void RowFIRn8s8sC4S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                    int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                    const RCkernel* rcKernel) {
  filterRow<int8_t, kAllChannels>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void RowFIRn8s8sC3Salpha(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                         int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                         const RCkernel* rcKernel) {
  filterRow<int8_t, kAllButAlpha>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void RowFIRn8s8sC4Salpha(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                         int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                         const RCkernel* rcKernel) {
  filterRow<int8_t, kAllButAlpha>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void ColFIR38s8sC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                    int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                    const RCkernel* rcKernel) {
  filterColumns<int8_t, int8_t>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void ColFIR58s8sC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                    int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                    const RCkernel* rcKernel) {
  filterColumns<int8_t, int8_t>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void ColFIRn8s8sC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                    int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                    const RCkernel* rcKernel) {
  filterColumns<int8_t, int8_t>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void nmsColFIR38s32sC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                        int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                        const RCkernel* rcKernel) {
  filterColumns<int8_t, int32_t>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void nmsColFIR58s32sC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                        int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                        const RCkernel* rcKernel) {
  filterColumns<int8_t, int32_t>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void nmsColFIRn8s32sC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                        int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                        const RCkernel* rcKernel) {
  filterColumns<int8_t, int32_t>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void RowFIR316u16uC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                      int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                      const RCkernel* rcKernel) {
  filterRow<uint16_t, kAlone>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void RowFIR516u16uC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                      int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                      const RCkernel* rcKernel) {
  filterRow<uint16_t, kAlone>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void RowFIRn16u16uC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                      int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                      const RCkernel* rcKernel) {
  filterRow<uint16_t, kAlone>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void RowFIR316u16uC3S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                      int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                      const RCkernel* rcKernel) {
  filterRow<uint16_t, kAllChannels>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void RowFIR316u16uC4S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                      int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                      const RCkernel* rcKernel) {
  filterRow<uint16_t, kAllChannels>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void RowFIRn16u16uC3S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                      int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                      const RCkernel* rcKernel) {
  filterRow<uint16_t, kAllChannels>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void RowFIRn16u16uC4S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                      int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                      const RCkernel* rcKernel) {
  filterRow<uint16_t, kAllChannels>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void RowFIRn16u16uC3Salpha(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                           int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                           const RCkernel* rcKernel) {
  filterRow<uint16_t, kAllButAlpha>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void RowFIRn16u16uC4Salpha(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                           int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                           const RCkernel* rcKernel) {
  filterRow<uint16_t, kAllButAlpha>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void ColFIR316u16uC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                      int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                      const RCkernel* rcKernel) {
  filterColumns<uint16_t, uint16_t>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void ColFIR516u16uC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                      int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                      const RCkernel* rcKernel) {
  filterColumns<uint16_t, uint16_t>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void ColFIRn16u16uC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                      int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                      const RCkernel* rcKernel) {
  filterColumns<uint16_t, uint16_t>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void nmsColFIR316u32sC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                         int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                         const RCkernel* rcKernel) {
  filterColumns<uint16_t, int32_t>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void nmsColFIR516u32sC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                         int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                         const RCkernel* rcKernel) {
  filterColumns<uint16_t, int32_t>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void nmsColFIRn16u32sC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                         int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                         const RCkernel* rcKernel) {
  filterColumns<uint16_t, int32_t>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void RowFIR316s16sC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                      int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                      const RCkernel* rcKernel) {
  filterRow<int16_t, kAlone>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void RowFIR516s16sC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                      int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                      const RCkernel* rcKernel) {
  filterRow<int16_t, kAlone>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void RowFIRn16s16sC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                      int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                      const RCkernel* rcKernel) {
  filterRow<int16_t, kAlone>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void RowFIR316s16sC3S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                      int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                      const RCkernel* rcKernel) {
  filterRow<int16_t, kAllChannels>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void RowFIR316s16sC4S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                      int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                      const RCkernel* rcKernel) {
  filterRow<int16_t, kAllChannels>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void RowFIRn16s16sC3S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                      int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                      const RCkernel* rcKernel) {
  filterRow<int16_t, kAllChannels>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void RowFIRn16s16sC4S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                      int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                      const RCkernel* rcKernel) {
  filterRow<int16_t, kAllChannels>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void RowFIRn16s16sC3Salpha(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                           int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                           const RCkernel* rcKernel) {
  filterRow<int16_t, kAllButAlpha>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void RowFIRn16s16sC4Salpha(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                           int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                           const RCkernel* rcKernel) {
  filterRow<int16_t, kAllButAlpha>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void ColFIR316s16sC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                      int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                      const RCkernel* rcKernel) {
  filterColumns<int16_t, int16_t>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void ColFIR516s16sC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                      int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                      const RCkernel* rcKernel) {
  filterColumns<int16_t, int16_t>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void ColFIRn16s16sC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                      int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                      const RCkernel* rcKernel) {
  filterColumns<int16_t, int16_t>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void nmsColFIR316s32sC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                         int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                         const RCkernel* rcKernel) {
  filterColumns<int16_t, int32_t>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void nmsColFIR516s32sC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                         int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                         const RCkernel* rcKernel) {
  filterColumns<int16_t, int32_t>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}

void nmsColFIRn16s32sC1S(const void* src, int srcOffset, int srcStep, int srcStride, void* dst,
                         int dstOffset, int, const unsigned char* mask, int maskBit, int count,
                         const RCkernel* rcKernel) {
  filterColumns<int16_t, int32_t>(
      {src, srcOffset, srcStep, srcStride, dst, dstOffset, mask, maskBit, count, *rcKernel});
}
