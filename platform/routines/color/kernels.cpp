// The generic build leaves gray to the plain code.
#include "gray.h"

int zem::grayInVectors(const ColorBlock&) { return 0; }
