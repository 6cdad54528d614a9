// The one test file that is compiled for each build: it tells the others which one they run on.
#include "support/build.h"

zem::test::Build zem::test::build() {
#if defined(_ZEM_XR2)
  return Build::kSse;
#elif defined(_ZEM_XR)
  return Build::kMmx;
#else
  return Build::kGeneric;
#endif
}
