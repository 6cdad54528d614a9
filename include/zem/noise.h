/* Adding reproducible uniform or Gaussian noise to an image. */
#ifndef ZEM_NOISE_H
#define ZEM_NOISE_H

#include "types.h"

#define ZEM_NOISE_UNIFORM 0
#define ZEM_NOISE_GAUSSIAN 1

#ifdef __cplusplus
extern "C" {
#endif

/* The seed and two pairs of parameters: bounds for uniform noise, mean and standard deviation for
 * Gaussian noise. The image's depth alone decides which pair is read. */
typedef struct ZemNoiseParam {
  unsigned seed;
  int intParam1; /* integer images */
  int intParam2;
  float floatParam1; /* 32F images */
  float floatParam2;
} ZemNoiseParam;

/* Each stores the seed and one pair, unchecked, and leaves the other pair alone. A null record is
 * ignored. */
void zemNoiseUniformInit(ZemNoiseParam* noiseParam, unsigned seed, int low, int high);
void zemNoiseUniformInitFP(ZemNoiseParam* noiseParam, unsigned seed, float low, float high);
void zemNoiseGaussianInit(ZemNoiseParam* noiseParam, unsigned seed, int mean, int stDev);
void zemNoiseGaussianInitFP(ZemNoiseParam* noiseParam, unsigned seed, float mean, float stDev);

/* Adds noise of the kind ZEM_NOISE_... to an image in place. Integer results saturate.
 *
 * Depths: all but 1U. It honours region, mask and tiles, and runs whatever status is pending.
 * Uniform noise lies in [low, high); the bounds may come in either order, and for 8 and 16 bits
 * they are limited to +-255 and +-65535. Gaussian noise is truncated toward zero for an integer
 * image before the mean is added.
 *
 * Every call starts the generator afresh from the seed. Samples draw from it in memory order, tile
 * by tile, and masked-out pixels draw nothing: so tiles and masks change the pattern.
 *
 * Returns 0 or the reported status: ZEM_ERR_BAD_ARG for 1U or an unknown kind, ZEM_ERR_NULL_PTR
 * without parameters. A tile without data reports ZEM_ERR_BAD_ARG but returns ZEM_ERR_INTERNAL.
 */
int zemNoiseImage(ZemImage* image, const ZemNoiseParam* noiseParam, int noise);

#ifdef __cplusplus
}
#endif

#endif
