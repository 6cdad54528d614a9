/* The panels of the sheet, and how a region puts each in its place. */
#include "sheet.h"

#include <math.h>
#include <stddef.h>

#include "bmpfile.h"

/* Builds the sheet by drawing each effect into one shared panel and copying it to its place before
   the next effect overwrites it. The order of drawing and placing therefore matters. makeSheet
   frees the panel on every path and hands the sheet to its caller, unless the library reports a
   failure at the end. */
enum { PANELS = 4, GAP = 8 };

ZemImage* createImage(int depth, int channels, const char* name, int width, int height) {
  ZemImage* image =
      zemCreateImageHeader(channels, 0, depth, name, name, ZEM_ORDER_PIXEL, ZEM_ORIGIN_TOP_LEFT, 4,
                           width, height, NULL, NULL, NULL, NULL);
  if (image) zemAllocateImage(image, 1, 0);
  /* One test covers both the header and the allocation of its pixels. */
  if (!libraryFailed()) return image;
  zemDeallocate(image, ZEM_FREE_ALL);
  return NULL;
}

static void place(ZemImage* sheet, const ZemImage* panel, int index) {
  /* Limits the copy to one panel's area: at a width of 256, panel 2 starts at column 528. */
  ZemROI region = {0, index * (panel->width + GAP), 0, panel->width, panel->height};
  sheet->roi = &region;
  zemCopy(panel, sheet);
  /* The region is a local variable, so the sheet must not keep its address after the return. */
  sheet->roi = NULL;
}

static void turn(const ZemImage* color, ZemImage* panel) {
  const double degrees = 30;
  double xShift = 0, yShift = 0;
  zemGetRotateShift(color->width / 2.0, color->height / 2.0, degrees, &xShift, &yShift);
  /* The panel still holds the previous effect, which could otherwise show in corners that the
     turned picture does not reach. */
  zemSet(panel, 0);
  zemRotate(color, panel, degrees, xShift, yShift, ZEM_INTER_CUBIC);
}

/* The logarithms of the magnitudes of the cosine spectrum, lowest frequencies at the top left. */
static void drawSpectrum(const ZemImage* gray, ZemImage* panel) {
  ZemImage* spectrum = createImage(ZEM_DEPTH_32F, 1, "GRAY", gray->width, gray->height);
  if (!spectrum) return;
  zemDCT2D(gray, spectrum, ZEM_DCT_FORWARD);
  for (long long y = 0; y < gray->height; ++y) {
    const float* from = (const float*)(spectrum->imageData + y * spectrum->widthStep);
    unsigned char* to = (unsigned char*)panel->imageData + y * panel->widthStep;
    for (int i = 0; i < 3 * gray->width; ++i) {
      /* Dividing i by 3 gives all three channels the same value, hence gray. A magnitude of 1
         becomes 33, and from about 202 upwards the result is held at 255, since a larger one would
         not fit the byte. */
      to[i] = (unsigned char)fmin(48 * log1p(fabs(from[i / 3])), 255);
    }
  }
  zemDeallocate(spectrum, ZEM_FREE_ALL);
}

ZemImage* makeSheet(const ZemImage* color, const ZemImage* gray) {
  const int width = color->width, height = color->height;
  ZemImage* panel = createImage(ZEM_DEPTH_8U, 3, "RGB", width, height);
  /* Gaps lie only between panels, so the last one is taken off: 4 * 264 - 8 is 1048 columns. The
     white fill below shows through them. */
  ZemImage* sheet =
      panel ? createImage(ZEM_DEPTH_8U, 3, "RGB", PANELS * (width + GAP) - GAP, height) : NULL;
  if (sheet) {
    zemSet(sheet, 255);
    zemFixedFilter(color, panel, ZEM_FILTER_LAPLACIAN_3X3);
    place(sheet, panel, 0);
    turn(color, panel);
    place(sheet, panel, 1);
    zemReduceBits(color, panel, 0, ZEM_DITHER_FS, 2);
    place(sheet, panel, 2);
    drawSpectrum(gray, panel);
    place(sheet, panel, 3);
  }
  zemDeallocate(panel, ZEM_FREE_ALL);
  if (!sheet || !libraryFailed()) return sheet;
  zemDeallocate(sheet, ZEM_FREE_ALL);
  return NULL;
}
