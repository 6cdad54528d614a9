/* Zem: image processing for x86. This is the one header that a caller includes.
 *
 * Link one build and its platform layer: -lzem_gn -lzem_core_gn -lm (or _vd for MMX, _ke for SSE).
 * zem/types.h describes images and the rules that all operations share.
 */
#ifndef ZEM_H
#define ZEM_H

#include "zem/arithmetic.h"
#include "zem/bitmap.h"
#include "zem/color.h"
#include "zem/compare.h"
#include "zem/compare_sse.h"
#include "zem/composite.h"
#include "zem/convolve.h"
#include "zem/core.h"
#include "zem/correlate.h"
#include "zem/dither.h"
#include "zem/filter.h"
#include "zem/fir.h"
#include "zem/frame.h"
#include "zem/noise.h"
#include "zem/resample.h"
#include "zem/scale.h"
#include "zem/statistics.h"
#include "zem/transform.h"
#include "zem/types.h"
#include "zem/user.h"
#include "zem/warp.h"
#include "zem/warp_simd.h"

#endif
