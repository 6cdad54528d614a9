/* The image record, its attachments, and the codes that all operations share.
 *
 * Unless a function says otherwise:
 * - It works on each image's region, clipped to the image, and on the size that all the regions
 *   and masks have in common. Pixel (i, j) of one region goes with pixel (i, j) of the others. An
 *   empty common size writes and reports nothing.
 * - It processes the channel of interest or, without one, every channel but alpha.
 * - It writes a pixel only where the masks of all its images are 1.
 * - It reports a failure through zemError and returns. Pixels written before then stay written.
 * - After its own checks it refuses a channel of interest outside 0..nChannels (ZEM_ERR_BAD_COI),
 *   a negative region offset (ZEM_ERR_BAD_OFFSET), an image with neither data nor tiles, and a
 *   mask that is not 1-bit or not in memory (ZEM_ERR_BAD_ARG).
 * - It keeps and frees nothing that the caller passed in.
 */
#ifndef ZEM_TYPES_H
#define ZEM_TYPES_H

/* Status codes. Failures are negative. */
#define ZEM_OK 0
#define ZEM_ERR_NESTED (-1) /* a called function or a callback failed */
#define ZEM_ERR_FAILED (-2)
#define ZEM_ERR_INTERNAL (-3)
#define ZEM_ERR_NO_MEMORY (-4)
#define ZEM_ERR_BAD_ARG (-5)
#define ZEM_ERR_NULL_MASK (-9)
#define ZEM_ERR_BAD_SIZE (-10)
#define ZEM_ERR_BAD_OFFSET (-11)
#define ZEM_ERR_BAD_STEP (-13)
#define ZEM_ERR_BAD_CHANNEL_SEQ (-14)
#define ZEM_ERR_BAD_CHANNELS (-15)
#define ZEM_ERR_BAD_DEPTH (-17)
#define ZEM_ERR_BAD_ALPHA (-18)
#define ZEM_ERR_BAD_ORDER (-19)
#define ZEM_ERR_BAD_ORIGIN (-20)
#define ZEM_ERR_BAD_ALIGN (-21)
#define ZEM_ERR_BAD_COI (-24)
#define ZEM_ERR_BAD_ROI (-25)
#define ZEM_ERR_NULL_PTR (-27)
#define ZEM_ERR_BAD_LENGTH (-28)
#define ZEM_ERR_BAD_FILTER (-29)
#define ZEM_ERR_BAD_FILTER_OFFSET (-31)

/* Depth codes: the bits per sample, with the top bit set for the signed integers. */
#define ZEM_DEPTH_MASK 0x7fffffff
#define ZEM_DEPTH_SIGN (-ZEM_DEPTH_MASK - 1) /* 0x80000000 as an int */
#define ZEM_DEPTH_1U 1
#define ZEM_DEPTH_8U 8
#define ZEM_DEPTH_8S (ZEM_DEPTH_SIGN | 8)
#define ZEM_DEPTH_16U 16
#define ZEM_DEPTH_16S (ZEM_DEPTH_SIGN | 16)
#define ZEM_DEPTH_32S (ZEM_DEPTH_SIGN | 32)
#define ZEM_DEPTH_32F 32

/* Data orders. */
#define ZEM_ORDER_PIXEL 0 /* the channels of a pixel lie together */
#define ZEM_ORDER_PLANE 1 /* one plane of `height` rows per channel, one after another */

/* Origins: where row 0 is shown. Coordinates always count rows in memory order. */
#define ZEM_ORIGIN_TOP_LEFT 0
#define ZEM_ORIGIN_BOTTOM_LEFT 1

/* Indices into borderMode and borderConst. Corners follow the top and bottom sides. */
#define ZEM_SIDE_TOP 0    /* y < 0 */
#define ZEM_SIDE_BOTTOM 1 /* y >= height */
#define ZEM_SIDE_LEFT 2   /* x < 0 */
#define ZEM_SIDE_RIGHT 3  /* x >= width */

/* Border modes: what lies outside a row a b c d. Only the low two bits of a mode count. */
#define ZEM_BORDER_CONSTANT 0  /* k k | a b c d | k k, k being the low bits of borderConst */
#define ZEM_BORDER_REPLICATE 1 /* a a | a b c d | d d */
#define ZEM_BORDER_REFLECT 2   /* b a | a b c d | d c */
#define ZEM_BORDER_WRAP 3      /* c d | a b c d | a b */

/* Interpolation codes of resampling and warping. */
#define ZEM_INTER_NN 0
#define ZEM_INTER_LINEAR 1
#define ZEM_INTER_CUBIC 2
#define ZEM_INTER_SUPER 3    /* area average; decimation only */
#define ZEM_SMOOTH_BORDER 16 /* may be ORed in for the warps */

/* Modes of a tile callback. */
#define ZEM_TILE_READ 1
#define ZEM_TILE_WRITE 2
#define ZEM_TILE_RELEASE 4

#ifdef __cplusplus
extern "C" {
#endif

typedef struct ZemImage ZemImage;

/* A region of interest. */
typedef struct ZemROI {
  int coi; /* channel of interest, from 1; 0 for all channels */
  int xOffset;
  int yOffset;
  int width;
  int height;
} ZemROI;

/* Delivers tile (xIndex, yIndex) by setting image->tileInfo->tileData, or takes it back.
 *
 * A tile is laid out like an image of tileWidth x tileHeight pixels with the image's channels,
 * depth, order and alignment, also at the image's edges. Null tileData means that the tile is not
 * available. A tile delivered for writing must hold its current pixels. Several tiles may be held
 * at once, and one tile more than once; before a release, tileData is set back to what the request
 * delivered. Many operations also release a tile whose request delivered nothing, and tileData is
 * then null. The callback should null tileData on release (zemAbs insists).
 */
typedef void (*ZemTileCallBack)(ZemImage* image, int xIndex, int yIndex, int mode);

/* How a tiled image hands out its pixels. */
typedef struct ZemTileInfo {
  ZemTileCallBack callBack;
  void* clientTag; /* the caller's; never interpreted */
  char* tileData;  /* the tile last delivered */
  int tileWidth;
  int tileHeight;
} ZemTileInfo;

/* An image. Sample c of pixel (x, y) lies at imageData plus
 *   pixel order: y * widthStep + (x * nChannels + c) * bytesPerSample
 *   plane order: (c * height + y) * widthStep + x * bytesPerSample
 * and must be aligned to its own size. A 1-bit row holds eight pixels per byte, the first in the
 * most significant bit; only plane order gives a 1-bit image more than one addressable channel.
 */
struct ZemImage {
  int reserved[2];       /* private to the image core */
  int nChannels;         /* 1 to 4, alpha included */
  int alphaChannel;      /* 0 for none, else the number of the last channel */
  int depth;             /* ZEM_DEPTH_... */
  char colorSpace[4];    /* such as "RGB" or "GRAY"; not always NUL-terminated */
  char channelSeq[4];    /* such as "BGR" or "RGBA"; not always NUL-terminated */
  int dataOrder;         /* ZEM_ORDER_... */
  int origin;            /* ZEM_ORIGIN_... */
  int align;             /* row alignment in bytes: 4, 8, 16 or 32 */
  int width;             /* in pixels */
  int height;            /* in rows */
  ZemROI* roi;           /* null for the whole image and all channels */
  ZemImage* maskROI;     /* a 1-bit image whose region selects the pixels to process, or null */
  void* clientTag;       /* the caller's; never interpreted */
  ZemTileInfo* tileInfo; /* null for an untiled image */
  int imageSize;         /* bytes of pixel data; 0 for a tiled image too large for an int */
  char* imageData;       /* row 0 of plane 0; null for a tiled image */
  int widthStep;         /* bytes from one row to the next */
  int borderMode[4];     /* ZEM_BORDER_... for each ZEM_SIDE_... */
  int borderConst[4];    /* the constant of each side */
  void* reservedPointer; /* private to the image core */
};

#ifdef __cplusplus
}
#endif

#endif
