// The kernels of the rank and fixed filters. Each is false if it had no work memory.
#pragma once

#include <optional>

#include "neighbourhood.h"

namespace zem {

// Any depth but 32F.
bool ownMaxFilter(const WindowBlock& block);
bool ownMinFilter(const WindowBlock& block);
bool ownMedFilter(const WindowBlock& block);

// Any depth but 1U and 32S. The block has three channels, in either data order.
bool ownColMedFilter(const WindowBlock& block);

// The two medians without vectors. Every build has them, for the blocks that it has no kernel for.
bool filterMediansPlainly(const WindowBlock& block);
bool filterColorMediansPlainly(const WindowBlock& block);

// The rank filters of 1-bit blocks, a word of pixels at a time, which every build uses.
// filterBitMedians serves the windows that suit counting, whose rows are short; the others are
// better unpacked into bytes.
bool suitsBitCounting(Size window);
bool filterBitMedians(const WindowBlock& block);
bool filterBitMaxima(const WindowBlock& block);
bool filterBitMinima(const WindowBlock& block);

// Any depth, with the filter's own window.
bool ownFixFilter(const WindowBlock& block, int filter);

// The same, or nothing if this build leaves the case to the plain code.
std::optional<bool> fixFilterInVectors(const WindowBlock& block, int filter);

// The window of a ZEM_FILTER_... code.
Window fixedWindow(int filter);

}  // namespace zem
