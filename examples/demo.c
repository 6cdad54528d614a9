/* Fills two overlapping rectangles, takes their XOR and prints it. */
#include <stdio.h>

#include "zem.h"

enum { WIDTH = 24, HEIGHT = 8 };

static ZemImage* rectangle(int x, int y, int width, int height) {
  ZemImage* image =
      zemCreateImageHeader(1, 0, ZEM_DEPTH_8U, "GRAY", "GRAY", ZEM_ORDER_PIXEL, ZEM_ORIGIN_TOP_LEFT,
                           4, WIDTH, HEIGHT, NULL, NULL, NULL, NULL);
  if (!image) return NULL;
  zemAllocateImage(image, 1, 0);
  image->roi = zemCreateROI(0, x, y, width, height);
  zemSet(image, 255);
  zemDeallocate(image, ZEM_FREE_ROI);
  return image;
}

int main(void) {
  ZemImage* a = rectangle(1, 1, 14, 4);
  ZemImage* b = rectangle(9, 3, 14, 4);
  const char *function, *message;

  zemXor(a, b, a);
  if (zemGetLastError(&function, &message) < 0) {
    fprintf(stderr, "%s: %s\n", function, message);
    return 1;
  }
  for (int y = 0; y < HEIGHT; ++y) {
    for (int x = 0; x < WIDTH; ++x) putchar(a->imageData[y * a->widthStep + x] ? '#' : '.');
    putchar('\n');
  }
  zemDeallocate(a, ZEM_FREE_ALL);
  zemDeallocate(b, ZEM_FREE_ALL);
  return 0;
}
