// The zoom's line functions among the core routines. A horizontal one resamples a source row into a
// packed row buffer: `table` gives each pixel's offset in samples, and the next pixel lies
// srcChannels further on. A vertical one blends row buffers into a destination row.
#pragma once

#include <cstdint>

extern "C" {

// ---- MMX and SSE builds: linear, in integers ----
//
// A weight w runs from 0 to 16384, and a column has the pair (16384 - w, w). Row buffers hold 64
// times an 8-bit sample, or half of a 16-bit one. Every step truncates.

enum { OWN_ZOOM_WEIGHT_BITS = 14 };

void CalcP1_Lpl8(const uint8_t* src, int width, const int* table, const int16_t* weights,
                 int16_t* out);
void CalcP1_Lpl16(const uint16_t* src, int width, const int* table, const int16_t* weights,
                  int16_t* out);
void CalcP1_Lpix8(const uint8_t* src, int width, int channels, int srcChannels, const int* table,
                  const int16_t* weights, int16_t* out);
void CalcP1_Lpix16(const uint16_t* src, int width, int channels, int srcChannels, const int* table,
                   const int16_t* weights, int16_t* out);
void Calc_Lpl8(uint8_t* dst, int count, int16_t weight, const int16_t* upper, const int16_t* lower);
void Calc_Lpl16(uint16_t* dst, int count, int16_t weight, const int16_t* upper,
                const int16_t* lower);
void Calc_Lpix8(uint8_t* dst, int width, int channels, int dstChannels, int16_t weight,
                const int16_t* upper, const int16_t* lower);
void Calc_Lpix16(uint16_t* dst, int width, int channels, int dstChannels, int16_t weight,
                 const int16_t* upper, const int16_t* lower);

// ---- SSE build: linear and cubic, in single precision, for any count ----
//
// A cubic reads from one pixel before the table's to two after it, and the rows r0 to r3 lie at -1,
// 0, 1 and 2. Integer results are truncated and saturated.

void CalcP_Lpl32_VAJ(const float* src, int width, const int* table, const float* weights,
                     float* out);
void Calc_Lpl32_VAJ(float* dst, int count, float weight, const float* upper, const float* lower);

void CalcP_Cpl8_VAJ(const uint8_t* src, int width, const int* table, const float* weights,
                    float* out);
void CalcP_Cpl16_VAJ(const uint16_t* src, int width, const int* table, const float* weights,
                     float* out);
void CalcP_Cpl32_VAJ(const float* src, int width, const int* table, const float* weights,
                     float* out);
void CalcP_Cpix8_VAJ(const uint8_t* src, int width, int channels, int srcChannels, const int* table,
                     const float* weights, float* out);
void CalcP_Cpix16_VAJ(const uint16_t* src, int width, int channels, int srcChannels,
                      const int* table, const float* weights, float* out);
void CalcP_Cpix32_VAJ(const float* src, int width, int channels, int srcChannels, const int* table,
                      const float* weights, float* out);

void Calc_Cpl8_VAJ(uint8_t* dst, int count, float weight, const float* r0, const float* r1,
                   const float* r2, const float* r3);
void Calc_Cpl16_VAJ(uint16_t* dst, int count, float weight, const float* r0, const float* r1,
                    const float* r2, const float* r3);
void Calc_Cpl32_VAJ(float* dst, int count, float weight, const float* r0, const float* r1,
                    const float* r2, const float* r3);

// `count` is in samples, and may end inside a pixel.
void Calc_Cpix8_VAJ(uint8_t* dst, int count, int channels, int dstChannels, float weight,
                    const float* r0, const float* r1, const float* r2, const float* r3);

}  // extern "C"
