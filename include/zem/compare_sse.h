/* Row kernels that only the SSE build has. They check and report nothing.
 *
 * Each compares `count` pixels of three interleaved channels, and sets a pixel's bit in dst if the
 * relation holds in all three: Eq ==, Gr >, Ls <, Eps |difference| < eps in single precision. With
 * S the second operand is a constant, of which the 8-bit kernels take the low byte. A NaN gives 0,
 * but 1 in vajGrS32f3 and vajGrS32f3M.
 *
 * startBitMask is the first pixel's bit in dst[0], from 0x80 down to 0x01. The kernels with M write
 * only where the mask is 1, and take the first bits as indices from 0 to 7; bitTable is not read.
 */
#ifndef ZEM_COMPARE_SSE_H
#define ZEM_COMPARE_SSE_H

#ifdef __cplusplus
extern "C" {
#endif

void vajEq8_3(const void* src1, const void* src2, unsigned char* dst, int count, int startBitMask);
void vajEq8M3(const void* src1, const void* src2, unsigned char* dst, const unsigned char* mask,
              int count, const int* bitTable, int dstBitIndex, int maskBitIndex);
void vajGr8s3(const void* src1, const void* src2, unsigned char* dst, int count, int startBitMask);
void vajGr8s3M(const void* src1, const void* src2, unsigned char* dst, const unsigned char* mask,
               int count, const int* bitTable, int dstBitIndex, int maskBitIndex);
void vajGr8u3(const void* src1, const void* src2, unsigned char* dst, int count, int startBitMask);
void vajGr8u3M(const void* src1, const void* src2, unsigned char* dst, const unsigned char* mask,
               int count, const int* bitTable, int dstBitIndex, int maskBitIndex);
void vajGr32f3(const float* src1, const float* src2, unsigned char* dst, int count,
               int startBitMask);
void vajGr32f3M(const float* src1, const float* src2, unsigned char* dst, const unsigned char* mask,
                int count, const int* bitTable, int dstBitIndex, int maskBitIndex);
void vajEq32f3(const float* src1, const float* src2, unsigned char* dst, int count,
               int startBitMask);
void vajEq32f3M(const float* src1, const float* src2, unsigned char* dst, const unsigned char* mask,
                int count, const int* bitTable, int dstBitIndex, int maskBitIndex);
void vajEq32f3Eps(const float* src1, const float* src2, unsigned char* dst, int count,
                  int startBitMask, float eps);
void vajEq32f3EpsM(const float* src1, const float* src2, unsigned char* dst,
                   const unsigned char* mask, int count, const int* bitTable, int dstBitIndex,
                   int maskBitIndex, float eps);
void vajEqS8_3(const void* src, int value, unsigned char* dst, int count, int startBitMask);
void vajEqS8M3(const void* src, int value, unsigned char* dst, const unsigned char* mask, int count,
               const int* bitTable, int dstBitIndex, int maskBitIndex);
void vajGrS8u3(const void* src, int value, unsigned char* dst, int count, int startBitMask);
void vajGrS8u3M(const void* src, int value, unsigned char* dst, const unsigned char* mask,
                int count, const int* bitTable, int dstBitIndex, int maskBitIndex);
void vajLsS8u3(const void* src, int value, unsigned char* dst, int count, int startBitMask);
void vajLsS8u3M(const void* src, int value, unsigned char* dst, const unsigned char* mask,
                int count, const int* bitTable, int dstBitIndex, int maskBitIndex);
void vajGrS8s3(const void* src, int value, unsigned char* dst, int count, int startBitMask);
void vajGrS8s3M(const void* src, int value, unsigned char* dst, const unsigned char* mask,
                int count, const int* bitTable, int dstBitIndex, int maskBitIndex);
void vajLsS8s3(const void* src, int value, unsigned char* dst, int count, int startBitMask);
void vajLsS8s3M(const void* src, int value, unsigned char* dst, const unsigned char* mask,
                int count, const int* bitTable, int dstBitIndex, int maskBitIndex);
void vajGrS32f3(const float* src, float value, unsigned char* dst, int count, int startBitMask);
void vajGrS32f3M(const float* src, float value, unsigned char* dst, const unsigned char* mask,
                 int count, const int* bitTable, int dstBitIndex, int maskBitIndex);
void vajLsS32f3(const float* src, float value, unsigned char* dst, int count, int startBitMask);
void vajLsS32f3M(const float* src, float value, unsigned char* dst, const unsigned char* mask,
                 int count, const int* bitTable, int dstBitIndex, int maskBitIndex);
void vajEqS32f3(const float* src, float value, unsigned char* dst, int count, int startBitMask);
void vajEqS32f3M(const float* src, float value, unsigned char* dst, const unsigned char* mask,
                 int count, const int* bitTable, int dstBitIndex, int maskBitIndex);
void vajEqS32f3Eps(const float* src, float value, unsigned char* dst, int count, int startBitMask,
                   float eps);
void vajEqS32f3EpsM(const float* src, float value, unsigned char* dst, const unsigned char* mask,
                    int count, const int* bitTable, int dstBitIndex, int maskBitIndex, float eps);

/* The tolerance kernels for three planes, planeStep bytes apart. byteTable is not read. */
void vajEq32f3EpsPL(const float* src1, const float* src2, unsigned char* dst, int count,
                    int startBitMask, int planeStep1, int planeStep2, float eps,
                    const unsigned char* byteTable);
void vajEqS32f3EpsPL(const float* src, float value, unsigned char* dst, int count, int startBitMask,
                     int planeStep, float eps, const unsigned char* byteTable);

#ifdef __cplusplus
}
#endif

#endif
