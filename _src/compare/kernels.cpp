// The comparison kernel of the generic and MMX builds.
#include "compare.h"

void zem::compareBlock(const Comparison& block) { compareInPlainCode(block); }
