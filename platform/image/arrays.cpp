// The allocators that count elements instead of bytes.
#include "guards.h"

int* zemiMalloc(int count) { return zem::Buffer<int>{count}.release(); }
float* zemsMalloc(int count) { return zem::Buffer<float>{count}.release(); }
short* zemwMalloc(int count) { return zem::Buffer<short>{count}.release(); }
