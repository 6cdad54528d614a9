// The store fence that the SSE build's fixed filters end with.
#include "fixedpasses.h"
#include "vectorstores.h"

void ownsfen() { zem::simd::storeFence(); }
