/* Alpha compositing, and products of samples taken as fractions of their maximum.
 *
 * Depths: 8U (max = 255) and 16U (max = 65535), the same in all images of a call. Data orders and
 * tile grids may differ. Regions, masks and tiles are honoured, and a destination may be a source.
 * An alpha channel must be its image's last channel.
 *
 * With tiles, the work goes piece by piece along the grid of the first tiled image among dstImage,
 * alphaImageDst, srcImageA (srcImage), srcImageB, alphaImageA and alphaImageB, so that each of its
 * tiles is requested once for each piece. Every other tiled image has all its tiles under a piece
 * requested, by rows, and held until the piece is done.
 *
 * The integer path rounds every product x * y / max DOWN and saturates sums. The floating-point
 * path rounds once, to nearest under the default rounding mode (the guide tells what another mode
 * moves), so the two can differ in the last bits.
 *
 * Errors: ZEM_ERR_BAD_ARG for a null image and for anything that breaks the rules given here;
 * ZEM_ERR_NO_MEMORY; ZEM_ERR_FAILED for a tile without data. With two or more masks, a pending
 * negative status ends the call as ZEM_ERR_NESTED.
 */
#ifndef ZEM_COMPOSITE_H
#define ZEM_COMPOSITE_H

#include "types.h"

/* Composite types. With alphas a and b as fractions, and colours A and B already multiplied by
 * them, the result colour is as below. The result alpha is the same with a for A and b for B. */
#define ZEM_COMPOSITE_OVER 0 /* A + B * (1 - a) */
#define ZEM_COMPOSITE_IN 1   /* A * b */
#define ZEM_COMPOSITE_OUT 2  /* A * (1 - b) */
#define ZEM_COMPOSITE_ATOP 3 /* A * b + B * (1 - a) */
#define ZEM_COMPOSITE_XOR 4  /* A * (1 - b) + B * (1 - a) */
#define ZEM_COMPOSITE_PLUS 5 /* A + B */

#ifdef __cplusplus
extern "C" {
#endif

/* Switches that a program may change between calls; the library only reads them. */
extern int FLOAT_RELEASE; /* at first 0; nonzero composites and premultiplies in floating point */
extern int PLANE_RELEASE; /* at first 1; 0 turns off the faster path of planes. Same results. */

/* dstImage = srcImage * value / max, with `value` limited to 0..max; and
 * dstImage = srcImageA * srcImageB / max. Always on the integer path.
 *
 * The images have the same number of processed channels. One whose only channel is alpha needs that
 * as its channel of interest. */
void zemMultiplySScale(const ZemImage* srcImage, ZemImage* dstImage, int value);
void zemMultiplyScale(const ZemImage* srcImageA, const ZemImage* srcImageB, ZemImage* dstImage);

/* Multiplies the processed channels by alpha / max, in place.
 *
 * An alphaValue in 0..max is the alpha of every pixel, and is also stored in the alpha channel if
 * there is one. Any other value selects the alpha channel, which must then exist. The channel of
 * interest may not be the alpha channel. */
void zemPreMultiplyAlpha(ZemImage* image, int alphaValue);

/* Composites srcImageA with srcImageB into the colour channels of dstImage. It NEVER writes alpha.
 *
 * aA and aB in 0..max are constant alphas; any other value selects that source's alpha channel,
 * which must then exist. premulAlpha (0 or 1) says that the source colours are already multiplied
 * by their alphas. The result is premultiplied unless divideMode (0 or 1) asks for it to be divided
 * by the result alpha, where that is not 0; this always takes the floating-point path.
 *
 * Either all three images have a channel of interest, which is not alpha, or none has and they have
 * the same number of colour channels. */
void zemAlphaCompositeC(const ZemImage* srcImageA, const ZemImage* srcImageB, ZemImage* dstImage,
                        int compositeType, int aA, int aB, int premulAlpha, int divideMode);

/* The same with an alpha for every pixel, and with a result alpha. Each alpha image may be null:
 *   alpha of A    alphaImageA, else srcImageA's alpha channel, which must then exist
 *   alpha of B    alphaImageB, else srcImageB's alpha channel if it has one and alphaImageA is null
 *                 too, else max - the alpha of A
 *   result alpha  the alpha channel of alphaImageDst, which must exist, else that of dstImage if it
 *                 has one, else none
 * alphaImageA and alphaImageB give their alpha channel or, without one, their first channel, which
 * should not be a colour channel that the call writes. The regions and masks of alpha images count;
 * their channels of interest do not. */
void zemAlphaComposite(const ZemImage* srcImageA, const ZemImage* srcImageB, ZemImage* dstImage,
                       int compositeType, const ZemImage* alphaImageA, const ZemImage* alphaImageB,
                       ZemImage* alphaImageDst, int premulAlpha, int divideMode);

#ifdef __cplusplus
}
#endif

#endif
