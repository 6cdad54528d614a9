// The generic build leaves every fixed filter to the plain code.
#include "kernels.h"

std::optional<bool> zem::fixFilterInVectors(const WindowBlock&, int) { return {}; }
