/* Reads a .bmp file, or paints a picture; sketches it as text; and writes it in several forms,
 * and a sheet of what the library makes of it.
 * Usage: zem_demo <folder to write into> [picture.bmp]
 */
#include <stdio.h>

#include "bmpfile.h"
#include "sheet.h"
#include "zem.h"

/* Takes one picture from input to finished files. main reads or paints a color image, derives a
   gray one from it and a sheet from both, then sketches the gray one and writes all three in five
   forms. Each stage runs only if the one before gave an image, so a null passes down to the exit
   status: 0 when all is written, 1 after a failure, 2 for wrong usage. */
enum { RING_AREA = 1200, WIDTH = 256, HEIGHT = 256, SKETCH_COLUMNS = 48, SKETCH_ROWS = 20 };

static unsigned char* pixelAt(const ZemImage* image, long long x, long long y) {
  /* Rows are widthStep bytes apart, which may include padding. The offset counts one byte per
     channel, so this suits 8-bit images only. */
  return (unsigned char*)image->imageData + y * image->widthStep + x * image->nChannels;
}

/* All hues from left to right, and from light down to dark, with rings around the centre. */
static ZemImage* paintRainbow(void) {
  ZemImage* hls = createImage(ZEM_DEPTH_8U, 3, "HLS", WIDTH, HEIGHT);
  ZemImage* rgb = hls ? createImage(ZEM_DEPTH_8U, 3, "RGB", WIDTH, HEIGHT) : NULL;
  if (rgb) {
    for (int y = 0; y < HEIGHT; ++y) {
      for (int x = 0; x < WIDTH; ++x) {
        unsigned char* pixel = pixelAt(hls, x, y);
        /* WIDTH is 256, so x runs through each byte value once; a wider picture would wrap round. */
        pixel[0] = (unsigned char)x;
        const int dx = x - WIDTH / 2, dy = y - HEIGHT / 2, square = dx * dx + dy * dy;
        /* Equal steps of the squared radius give rings of equal area, and the even ones below 10
           are dark. At 50 pixels from the centre, 2500 / 1200 is 2, so dark; at 40 it is 1, so
           not. */
        const int inRing = square < 10 * RING_AREA && square / RING_AREA % 2 == 0;
        /* Outside the dark rings the lightness falls from 224 in the top row to 65 in the last. */
        pixel[1] = (unsigned char)(inRing ? 24 : 224 - y * 160 / HEIGHT);
        pixel[2] = 255;
      }
    }
    zemHLS2RGB(hls, rgb);
  }
  zemDeallocate(hls, ZEM_FREE_ALL);
  return rgb;
}

static void sketch(const ZemImage* gray) {
  static const char shades[] = " .:-=+*#%@";
  for (long long row = 0; row < SKETCH_ROWS; ++row) {
    for (long long column = 0; column < SKETCH_COLUMNS; ++column) {
      const int value =
          *pixelAt(gray, column * gray->width / SKETCH_COLUMNS, row * gray->height / SKETCH_ROWS);
      /* The size less the terminator is 10 shades, so 0 gives a space and 255 gives index 9, the
         last. */
      putchar(shades[value * (sizeof shades - 1) / 256]);
    }
    putchar('\n');
  }
}

static int writeForms(const char* folder, const ZemImage* color, const ZemImage* gray,
                      const ZemImage* sheet) {
  const struct {
    const char* name;
    const ZemImage* image;
    int bitCount, compression, dither, palette;
  } forms[] = {
      {"color", color, 24, BI_RGB, ZEM_DITHER_NONE, ZEM_PALETTE_KEEP},
      {"sixteen-colors", color, 4, BI_RLE4, ZEM_DITHER_NONE, ZEM_PALETTE_MEDIAN_CUT},
      {"gray", gray, 8, BI_RGB, ZEM_DITHER_NONE, ZEM_PALETTE_POPULATE},
      {"dithered", gray, 1, BI_RGB, ZEM_DITHER_FS, ZEM_PALETTE_POPULATE},
      {"sheet", sheet, 24, BI_RGB, ZEM_DITHER_NONE, ZEM_PALETTE_KEEP},
  };
  for (size_t i = 0; i < sizeof forms / sizeof *forms; ++i) {
    char path[FILENAME_MAX];
    snprintf(path, sizeof path, "%s/%s.bmp", folder, forms[i].name);
    if (!writeBmpFile(path, forms[i].image, forms[i].bitCount, forms[i].compression,
                      forms[i].dither, forms[i].palette)) {
      /* Stops at the first failure, whose reason is already printed; files written earlier stay. */
      return 0;
    }
    printf("Wrote %s\n", path);
  }
  return 1;
}

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    fputs("Usage: zem_demo <folder to write into> [picture.bmp]\n", stderr);
    return 2;
  }
  ZemImage* color = argc == 3 ? readBmpFile(argv[2]) : paintRainbow();
  ZemImage* gray = color ? createImage(ZEM_DEPTH_8U, 1, "GRAY", color->width, color->height) : NULL;
  if (gray) zemColorToGray(color, gray);
  /* Asking the library here catches a failed gray conversion, whose call is not tested itself. */
  ZemImage* sheet = gray && !libraryFailed() ? makeSheet(color, gray) : NULL;
  int done = sheet != NULL;
  if (done) {
    sketch(gray);
    done = writeForms(argv[1], color, gray, sheet);
  }
  zemDeallocate(color, ZEM_FREE_ALL);
  zemDeallocate(gray, ZEM_FREE_ALL);
  zemDeallocate(sheet, ZEM_FREE_ALL);
  return !done;
}
