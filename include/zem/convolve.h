/* Convolution kernels. */
#ifndef ZEM_CONVOLVE_H
#define ZEM_CONVOLVE_H

/* A kernel in its stored form: the anchors are mirrored (nCols - 1 - x, nRows - 1 - y), and the
 * nCols * nRows values are in the reverse of row-major order. */
typedef struct ZemConvKernel {
  int nCols;
  int nRows;
  int anchorX;
  int anchorY;
  int* values;
  int nShiftR; /* the right shift of each sum */
} ZemConvKernel;

/* The same for 32F images. */
typedef struct ZemConvKernelFP {
  int nCols;
  int nRows;
  int anchorX;
  int anchorY;
  float* values;
} ZemConvKernelFP;

#endif
