// The logical kernels of the generic build.
#include "bitwise.h"
#include "logic.h"

namespace zem {
namespace {

template <class Op>
void combineSamples(const Block& block) {
  withRawType(block.depth, [&]<Sample T>() { mapSamples<T>(block, Op{}); });
}

}  // namespace

void andBlock(const Block& block) { combineSamples<And>(block); }
void orBlock(const Block& block) { combineSamples<Or>(block); }
void xorBlock(const Block& block) { combineSamples<Xor>(block); }

}  // namespace zem
