// The kernels that subtract a constant one channel at a time, or around alpha.
#include "asmsubs.h"

using namespace zem;
using namespace zem::simd;

void ownSubS8UOneMin1(const void* src, void* dst, int srcStride, int dstStride, int width,
                      int value) {
  mapPixels<uint8_t, SubtractFetch>(SubtractConstant{value, false},
                                    {src, src, dst, width, 1, srcStride, srcStride, dstStride});
}

void ownSubS8UAlphaMin1(const void* src, void* dst, int srcSkip, int dstSkip, int width, int nProc,
                        int value) {
  mapAlpha<uint8_t, SubtractFetch>(SubtractConstant{value, false}, src, src, dst, srcSkip, srcSkip,
                                   dstSkip, width, nProc);
}

void ownSubS8UOneMax1(const void* src, void* dst, int srcStride, int dstStride, int width,
                      int value) {
  mapPixels<uint8_t, SubtractFetch>(SubtractConstant{value, false},
                                    {src, src, dst, width, 1, srcStride, srcStride, dstStride});
}

void ownSubS8UAlphaMax1(const void* src, void* dst, int srcSkip, int dstSkip, int width, int nProc,
                        int value) {
  mapAlpha<uint8_t, SubtractFetch>(SubtractConstant{value, false}, src, src, dst, srcSkip, srcSkip,
                                   dstSkip, width, nProc);
}

void ownSubS8UOneFlipMin1(const void* src, void* dst, int srcStride, int dstStride, int width,
                          int value) {
  mapPixels<uint8_t, SubtractFetch>(SubtractConstant{value, true},
                                    {src, src, dst, width, 1, srcStride, srcStride, dstStride});
}

void ownSubS8UAlphaFlipMin1(const void* src, void* dst, int srcSkip, int dstSkip, int width,
                            int nProc, int value) {
  mapAlpha<uint8_t, SubtractFetch>(SubtractConstant{value, true}, src, src, dst, srcSkip, srcSkip,
                                   dstSkip, width, nProc);
}

void ownSubS8UOneFlipMax1(const void* src, void* dst, int srcStride, int dstStride, int width,
                          int value) {
  mapPixels<uint8_t, SubtractFetch>(SubtractConstant{value, true},
                                    {src, src, dst, width, 1, srcStride, srcStride, dstStride});
}

void ownSubS8UAlphaFlipMax1(const void* src, void* dst, int srcSkip, int dstSkip, int width,
                            int nProc, int value) {
  mapAlpha<uint8_t, SubtractFetch>(SubtractConstant{value, true}, src, src, dst, srcSkip, srcSkip,
                                   dstSkip, width, nProc);
}

void ownSubS8SOneMin1(const void* src, void* dst, int srcStride, int dstStride, int width,
                      int value) {
  mapPixels<int8_t, SubtractFetch>(SubtractConstant{value, false},
                                   {src, src, dst, width, 1, srcStride, srcStride, dstStride});
}

void ownSubS8SAlphaMin1(const void* src, void* dst, int srcSkip, int dstSkip, int width, int nProc,
                        int value) {
  mapAlpha<int8_t, SubtractFetch>(SubtractConstant{value, false}, src, src, dst, srcSkip, srcSkip,
                                  dstSkip, width, nProc);
}

void ownSubS8SOneMax1(const void* src, void* dst, int srcStride, int dstStride, int width,
                      int value) {
  mapPixels<int8_t, SubtractFetch>(SubtractConstant{value, false},
                                   {src, src, dst, width, 1, srcStride, srcStride, dstStride});
}

void ownSubS8SAlphaMax1(const void* src, void* dst, int srcSkip, int dstSkip, int width, int nProc,
                        int value) {
  mapAlpha<int8_t, SubtractFetch>(SubtractConstant{value, false}, src, src, dst, srcSkip, srcSkip,
                                  dstSkip, width, nProc);
}

void ownSubS8SOneFlipMin1(const void* src, void* dst, int srcStride, int dstStride, int width,
                          int value) {
  mapPixels<int8_t, SubtractFetch>(SubtractConstant{value, true},
                                   {src, src, dst, width, 1, srcStride, srcStride, dstStride});
}

void ownSubS8SAlphaFlipMin1(const void* src, void* dst, int srcSkip, int dstSkip, int width,
                            int nProc, int value) {
  mapAlpha<int8_t, SubtractFetch>(SubtractConstant{value, true}, src, src, dst, srcSkip, srcSkip,
                                  dstSkip, width, nProc);
}

void ownSubS8SOneFlipMax1(const void* src, void* dst, int srcStride, int dstStride, int width,
                          int value) {
  mapPixels<int8_t, SubtractFetch>(SubtractConstant{value, true},
                                   {src, src, dst, width, 1, srcStride, srcStride, dstStride});
}

void ownSubS8SAlphaFlipMax1(const void* src, void* dst, int srcSkip, int dstSkip, int width,
                            int nProc, int value) {
  mapAlpha<int8_t, SubtractFetch>(SubtractConstant{value, true}, src, src, dst, srcSkip, srcSkip,
                                  dstSkip, width, nProc);
}

void ownSubS16UOneMin1(const void* src, void* dst, int srcStride, int dstStride, int width,
                       int value) {
  mapPixels<uint16_t, SubtractFetch>(SubtractConstant{value, false},
                                     {src, src, dst, width, 1, srcStride, srcStride, dstStride});
}

void ownSubS16UAlphaMin1(const void* src, void* dst, int srcSkip, int dstSkip, int width, int nProc,
                         int value) {
  mapAlpha<uint16_t, SubtractFetch>(SubtractConstant{value, false}, src, src, dst, srcSkip, srcSkip,
                                    dstSkip, width, nProc);
}

void ownSubS16UOneMax1(const void* src, void* dst, int srcStride, int dstStride, int width,
                       int value) {
  mapPixels<uint16_t, SubtractFetch>(SubtractConstant{value, false},
                                     {src, src, dst, width, 1, srcStride, srcStride, dstStride});
}

void ownSubS16UAlphaMax1(const void* src, void* dst, int srcSkip, int dstSkip, int width, int nProc,
                         int value) {
  mapAlpha<uint16_t, SubtractFetch>(SubtractConstant{value, false}, src, src, dst, srcSkip, srcSkip,
                                    dstSkip, width, nProc);
}

void ownSubS16UOneFlipMin1(const void* src, void* dst, int srcStride, int dstStride, int width,
                           int value) {
  mapPixels<uint16_t, SubtractFetch>(SubtractConstant{value, true},
                                     {src, src, dst, width, 1, srcStride, srcStride, dstStride});
}

void ownSubS16UAlphaFlipMin1(const void* src, void* dst, int srcSkip, int dstSkip, int width,
                             int nProc, int value) {
  mapAlpha<uint16_t, SubtractFetch>(SubtractConstant{value, true}, src, src, dst, srcSkip, srcSkip,
                                    dstSkip, width, nProc);
}

void ownSubS16UOneFlipMax1(const void* src, void* dst, int srcStride, int dstStride, int width,
                           int value) {
  mapPixels<uint16_t, SubtractFetch>(SubtractConstant{value, true},
                                     {src, src, dst, width, 1, srcStride, srcStride, dstStride});
}

void ownSubS16UAlphaFlipMax1(const void* src, void* dst, int srcSkip, int dstSkip, int width,
                             int nProc, int value) {
  mapAlpha<uint16_t, SubtractFetch>(SubtractConstant{value, true}, src, src, dst, srcSkip, srcSkip,
                                    dstSkip, width, nProc);
}

void ownSubS16SOneMin1(const void* src, void* dst, int srcStride, int dstStride, int width,
                       int value) {
  mapPixels<int16_t, SubtractFetch>(SubtractConstant{value, false},
                                    {src, src, dst, width, 1, srcStride, srcStride, dstStride});
}

void ownSubS16SAlphaMin1(const void* src, void* dst, int srcSkip, int dstSkip, int width, int nProc,
                         int value) {
  mapAlpha<int16_t, SubtractFetch>(SubtractConstant{value, false}, src, src, dst, srcSkip, srcSkip,
                                   dstSkip, width, nProc);
}

void ownSubS16SOneMax1(const void* src, void* dst, int srcStride, int dstStride, int width,
                       int value) {
  mapPixels<int16_t, SubtractFetch>(SubtractConstant{value, false},
                                    {src, src, dst, width, 1, srcStride, srcStride, dstStride});
}

void ownSubS16SAlphaMax1(const void* src, void* dst, int srcSkip, int dstSkip, int width, int nProc,
                         int value) {
  mapAlpha<int16_t, SubtractFetch>(SubtractConstant{value, false}, src, src, dst, srcSkip, srcSkip,
                                   dstSkip, width, nProc);
}

void ownSubS16SOneFlipMin1(const void* src, void* dst, int srcStride, int dstStride, int width,
                           int value) {
  mapPixels<int16_t, SubtractFetch>(SubtractConstant{value, true},
                                    {src, src, dst, width, 1, srcStride, srcStride, dstStride});
}

void ownSubS16SAlphaFlipMin1(const void* src, void* dst, int srcSkip, int dstSkip, int width,
                             int nProc, int value) {
  mapAlpha<int16_t, SubtractFetch>(SubtractConstant{value, true}, src, src, dst, srcSkip, srcSkip,
                                   dstSkip, width, nProc);
}

void ownSubS16SOneFlipMax1(const void* src, void* dst, int srcStride, int dstStride, int width,
                           int value) {
  mapPixels<int16_t, SubtractFetch>(SubtractConstant{value, true},
                                    {src, src, dst, width, 1, srcStride, srcStride, dstStride});
}

void ownSubS16SAlphaFlipMax1(const void* src, void* dst, int srcSkip, int dstSkip, int width,
                             int nProc, int value) {
  mapAlpha<int16_t, SubtractFetch>(SubtractConstant{value, true}, src, src, dst, srcSkip, srcSkip,
                                   dstSkip, width, nProc);
}

void ownSubS32SOneMin1(const void* src, void* dst, int srcStride, int dstStride, int width,
                       int value) {
  mapPixels<int32_t, SubtractFetch>(SubtractConstant{value, false},
                                    {src, src, dst, width, 1, srcStride, srcStride, dstStride});
}

void ownSubS32SAlphaMin1(const void* src, void* dst, int srcSkip, int dstSkip, int width, int nProc,
                         int value) {
  mapAlpha<int32_t, SubtractFetch>(SubtractConstant{value, false}, src, src, dst, srcSkip, srcSkip,
                                   dstSkip, width, nProc);
}

void ownSubS32SOneMax1(const void* src, void* dst, int srcStride, int dstStride, int width,
                       int value) {
  mapPixels<int32_t, SubtractFetch>(SubtractConstant{value, false},
                                    {src, src, dst, width, 1, srcStride, srcStride, dstStride});
}

void ownSubS32SAlphaMax1(const void* src, void* dst, int srcSkip, int dstSkip, int width, int nProc,
                         int value) {
  mapAlpha<int32_t, SubtractFetch>(SubtractConstant{value, false}, src, src, dst, srcSkip, srcSkip,
                                   dstSkip, width, nProc);
}

void ownSubS32SOneFlipMin1(const void* src, void* dst, int srcStride, int dstStride, int width,
                           int value) {
  mapPixels<int32_t, SubtractFetch>(SubtractConstant{value, true},
                                    {src, src, dst, width, 1, srcStride, srcStride, dstStride});
}

void ownSubS32SAlphaFlipMin1(const void* src, void* dst, int srcSkip, int dstSkip, int width,
                             int nProc, int value) {
  mapAlpha<int32_t, SubtractFetch>(SubtractConstant{value, true}, src, src, dst, srcSkip, srcSkip,
                                   dstSkip, width, nProc);
}

void ownSubS32SOneFlipMax1(const void* src, void* dst, int srcStride, int dstStride, int width,
                           int value) {
  mapPixels<int32_t, SubtractFetch>(SubtractConstant{value, true},
                                    {src, src, dst, width, 1, srcStride, srcStride, dstStride});
}

void ownSubS32SAlphaFlipMax1(const void* src, void* dst, int srcSkip, int dstSkip, int width,
                             int nProc, int value) {
  mapAlpha<int32_t, SubtractFetch>(SubtractConstant{value, true}, src, src, dst, srcSkip, srcSkip,
                                   dstSkip, width, nProc);
}
