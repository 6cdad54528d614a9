/* Colour models, the colour twist, and conversion between depths, orders and origins. */
#ifndef ZEM_COLOR_H
#define ZEM_COLOR_H

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Colour models ----
 *
 * These ignore regions, masks and origins, and run whatever status is pending. Untiled images are
 * converted over the size that they share. If either is tiled the whole destination is written,
 * and the source's border modes supply what it lacks. Both may be one record.
 *
 * Only the first three channels are read and written, so alpha stays as it is. An RGB image holds
 * red, green, blue if its channelSeq begins with 'R', and otherwise blue, green, red. A conversion
 * from RGB writes its model's name into the destination's colorSpace and channelSeq, and the way
 * back wants that name in the source's colorSpace. Conversions to RGB and to gray write no names:
 * after an in-place round trip, the pixels are in the order blue, green, red.
 *
 * Depths: 8U, 16U, 32S and, but for HSV and HLS, 32F. The full range of an integer depth stands for
 * 0 to 1, so black is -2147483648 in 32S; integer results saturate. Floats take 0 to 1 as the range
 * and are not limited to it.
 *
 * Errors: ZEM_ERR_BAD_ARG for another depth, for images that differ in depth or (but for gray and
 * YUV) in data order, for too few colour channels, for a wrong model name and for a destination
 * tile without data; ZEM_ERR_NESTED if the source of a tiled call cannot be read.
 */

/* Gray = 0.212671 R + 0.715160 G + 0.072169 B, rounded. The destination has one colour channel. */
void zemColorToGray(const ZemImage* srcImage, ZemImage* dstImage);

/* R, G and B are the gray value times colorArg1, colorArg2 and colorArg3, rounded. */
void zemGrayToColor(const ZemImage* srcImage, ZemImage* dstImage, float colorArg1, float colorArg2,
                    float colorArg3);

/* Hue, saturation, value ("HSV") and hue, lightness, saturation ("HLS"). The range of the hue
 * stands for 0 to 360 degrees. Results are truncated, not rounded; grays pass exactly. */
void zemRGB2HSV(const ZemImage* srcImage, ZemImage* dstImage);
void zemHSV2RGB(const ZemImage* srcImage, ZemImage* dstImage);
void zemRGB2HLS(const ZemImage* srcImage, ZemImage* dstImage);
void zemHLS2RGB(const ZemImage* srcImage, ZemImage* dstImage);

/* CIE XYZ ("XYZ") for the BT.709 primaries and D65. Z of white is 1.089, and so saturates in an
 * integer depth. 8U and 16U use 14 fraction bits, and 16U returns to RGB from its high bytes. */
void zemRGB2XYZ(const ZemImage* srcImage, ZemImage* dstImage);
void zemXYZ2RGB(const ZemImage* srcImage, ZemImage* dstImage);

/* Full-range BT.601 luma and colour differences ("YCr"), stored in the order Y, Cb, Cr:
 * Y = 0.299 R + 0.587 G + 0.114 B, Cb = 0.5 (B - Y) / 0.886 and Cr = 0.5 (R - Y) / 0.701, centred
 * on half the range (32S: on 0). 8U and 16U use 14-bit weights, round Y and truncate Cb and Cr:
 * results lie within 1.2 (8U) and 2.2 (16U) of the exact values. 32S truncates, and its weights
 * of seven digits put Cb and Cr within 10^-7 of the range from the formula. On the way back,
 * 8U and 16U take the differences as centred on 127.5 and 32767.5, and negative floats become 0. */
void zemRGB2YCrCb(const ZemImage* srcImage, ZemImage* dstImage);
void zemYCrCb2RGB(const ZemImage* srcImage, ZemImage* dstImage);

/* Y = 0.299 R + 0.587 G + 0.114 B, U = 0.492 (B - Y), V = 0.877 (R - Y), rounded ("YUV"). U and V
 * are centred on 128, 32768, 0 or 0.5; V of strong reds and cyans saturates. The way back wants the
 * name in channelSeq too. */
void zemRGB2YUV(const ZemImage* srcImage, ZemImage* dstImage);
void zemYUV2RGB(const ZemImage* srcImage, ZemImage* dstImage);

/* From Y, C1, C2 ("YCC"). On a scale of 0 to 255, with L = 1.3584 Y, a = 2.2179 (C1 - 156) and
 * b = 1.8215 (C2 - 137): R = L + b, G = L - 0.194 a - 0.509 b, B = L + a, rounded. */
void zemYCC2RGB(const ZemImage* srcImage, ZemImage* dstImage);

/* CIE 1976 L*u*v* ("LUV") of linear RGB, through the matrix of zemRGB2XYZ, rounded. Floats hold L,
 * u and v as they are; the range of an integer depth stands for L from 0 to 100, u from -134 to 220
 * and v from -140 to 122. */
void zemRGB2LUV(const ZemImage* srcImage, ZemImage* dstImage);
void zemLUV2RGB(const ZemImage* srcImage, ZemImage* dstImage);

/* ---- Colour twist ---- */

/* An affine map of three channels. Row k of the 4 x 4 matrix holds the three weights and the
 * constant of output channel k; the last row is not read. */
typedef struct ZemColorTwist {
  int data[16];
  int scalingValue; /* 0 to 31: every entry is divided by 2 to this power */
} ZemColorTwist;

/* A new twist with a copy of 16 entries, or null after ZEM_ERR_BAD_ARG or ZEM_ERR_NO_MEMORY. */
ZemColorTwist* zemCreateColorTwist(const int* data, int scalingValue);

/* Overwrites a twist. After ZEM_ERR_BAD_ARG it is unchanged. */
void zemSetColorTwist(ZemColorTwist* cTwist, const int* data, int scalingValue);

/* Frees a twist of zemCreateColorTwist; null is ignored. */
void zemDeleteColorTwist(ZemColorTwist* cTwist);

/* Maps the first three channels, in their stored order. The exact result is truncated and
 * saturated; then `offset` is added, and the sum saturated again.
 *
 * Depths: 8U, 16U. It honours regions, masks and tiles, but no channel of interest, and works in
 * place. With a mask it does nothing while a negative status is pending.
 * Errors: ZEM_ERR_BAD_ARG for fewer than three colour channels, for images that differ in depth,
 * order or origin, for a mask of another origin, for a tile without data, and if two masks cannot
 * be combined.
 */
void zemApplyColorTwist(const ZemImage* srcImage, ZemImage* dstImage, const ZemColorTwist* cTwist,
                        int offset);

/* ---- Depth, order and origin ---- */

/* Copies all channels of an image into one of the same size but of any integer depth, data order,
 * origin and alignment. Values saturate and are not scaled; rows are reversed if the origins
 * differ. A 1-bit destination takes a 1-bit source, or gets 1 where the only channel (or the
 * channel of interest) of another source is above 0.
 *
 * It honours tiles and ignores regions and masks. It does nothing if both are one record, nor with
 * tiles while a negative status is pending.
 * Errors: ZEM_ERR_BAD_ARG for 32F, for different sizes or channel counts, for a missing channel of
 * interest, for a 1-bit source with a deeper destination, and for a tile without data.
 */
void zemConvert(const ZemImage* srcImage, ZemImage* dstImage);

#ifdef __cplusplus
}
#endif

#endif
