// The generic build's medians, which are the plain ones for every window.
#include "kernels.h"

namespace zem {

bool ownMedFilter(const WindowBlock& block) { return filterMediansPlainly(block); }
bool ownColMedFilter(const WindowBlock& block) { return filterColorMediansPlainly(block); }

}  // namespace zem
