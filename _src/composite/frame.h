// What the compositing functions share after their checks: the common size, the mask and the tiles.
#pragma once

#include "functionref.h"
#include "guards.h"

namespace zem {

// The images of a call, or their views of one piece. Those that it does not have are null.
struct CompositeImages {
  ZemImage* dst = nullptr;
  const ZemImage* a = nullptr;
  const ZemImage* b = nullptr;
  ZemImage* alphaDst = nullptr;
  const ZemImage* alphaA = nullptr;
  const ZemImage* alphaB = nullptr;
};

using CompositeWalker =
    FunctionRef<void(const CompositeImages& images, Size size, const ZemImage* mask)>;

// Checks and combines the masks of the images that the caller has `given`, and hands `walker` the
// images to be `used`, whole or piece by piece. The two differ where an image supplies its own
// alpha.
void runComposite(const Reporter& report, const CompositeImages& given, const CompositeImages& used,
                  CompositeWalker walker);

inline void runComposite(const Reporter& report, const CompositeImages& images,
                         CompositeWalker walker) {
  runComposite(report, images, images, walker);
}

}  // namespace zem
