// The comparison kernel of the generic build.
#include "compare.h"

void zem::compareBlock(const Comparison& block) { compareInPlainCode(block); }
