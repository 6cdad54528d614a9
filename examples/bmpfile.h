/* Reading and writing .bmp files. After a failure these have printed the reason. */
#ifndef BMPFILE_H
#define BMPFILE_H

#include "zem.h"

/* A new 8-bit RGB image with its origin at the top left, or null. */
ZemImage* readBmpFile(const char* path);

/* Gives 0 on failure. The last four arguments are those of the header and of zemConvertToDIB. */
int writeBmpFile(const char* path, const ZemImage* image, int bitCount, int compression, int dither,
                 int palette);

/* Whether the library has reported a failure, which is then printed. */
int libraryFailed(void);

#endif
