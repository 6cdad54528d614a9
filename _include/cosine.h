// The core routines of the cosine transform: the orthonormal DCT-II of a matrix, and its inverse.
// Rows are packed, and the two matrices distinct.
#pragma once

#include <cstdint>

extern "C" {

// These return 0, or ZEM_ERR_NO_MEMORY having written nothing.
int own_dct_2d_frw(const float* src, float* dst, int height, int width);
int own_dct_2d_inv(const float* src, float* dst, int height, int width);

// Free the cached tables: those for powers of two, and those for other lengths.
void own_factors_table_destroy();
void own_prime_factors_table_destroy();

// ---- Only in the MMX and SSE builds: sizes of 4, 8, 16 and 32, without allocation ----

// The results are those of the float cores, rounded and saturated.
void own_short_dct_2d_frw(const std::int16_t* src, std::int16_t* dst, int height, int width);
void own_short_dct_2d_inv(const std::int16_t* src, std::int16_t* dst, int height, int width);
void own_short_factors_table_destroy();

// Between 16S and the depths 8U, 8S and 16S, saturating.
void own_convert_integer_to_short_tz(const void* src, std::int16_t* dst, int count, int depth);
void own_convert_short_to_integer_tz(const std::int16_t* src, void* dst, int count, int depth);

}  // extern "C"
