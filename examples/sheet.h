/* A sheet of four panels: an edge filter, a rotation, a dither and a spectrum. */
#ifndef SHEET_H
#define SHEET_H

#include "zem.h"

/* A black image in pixel order, or null. */
ZemImage* createImage(int depth, int channels, const char* name, int width, int height);

/* A new RGB image from the two 8-bit forms of a picture, or null. */
ZemImage* makeSheet(const ZemImage* color, const ZemImage* gray);

#endif
