// The comparisons of plane-order images without a mask.
#include "comparelines.h"

using namespace zem;

// Each function packs its arguments into a Comparison and hands it to compareInVectors, which does
// the work for all sample types. The type in a function's name selects nothing here: no depth is
// passed on, so it can come only from the image headers. The kernel tables of the SSE build lead
// here through run, which has by then made sure that there is no mask and that the images are
// planes.
void ownLtPlchar(const ZemImage* img1, const ZemImage* img2, ZemImage* res, int width, int height) {
  // With a second image the constant is not needed and is set to 0, as is the tolerance, which
  // belongs to kWithinEps.
  compareInVectors({Relation::kLess, img1, img2, res, 0, 0, nullptr, {width, height}});
}

// The null second image marks a comparison with a constant. The range of `value` is not tested
// here; compareExactly does that before it uses kIntKernels.
void ownLtSPlchar(const ZemImage* img, int value, ZemImage* res, int width, int height) {
  compareInVectors({Relation::kLess, img, nullptr, res, value, 0, nullptr, {width, height}});
}

// The body matches ownLtPlchar; this name fills the 16-bit row of kImageKernels, for signed and
// unsigned samples alike.
void ownLtPlshort(const ZemImage* img1, const ZemImage* img2, ZemImage* res, int width,
                  int height) {
  compareInVectors({Relation::kLess, img1, img2, res, 0, 0, nullptr, {width, height}});
}

void ownLtSPlshort(const ZemImage* img, int value, ZemImage* res, int width, int height) {
  compareInVectors({Relation::kLess, img, nullptr, res, value, 0, nullptr, {width, height}});
}

void ownLtPlfloat(const ZemImage* img1, const ZemImage* img2, ZemImage* res, int width,
                  int height) {
  compareInVectors({Relation::kLess, img1, img2, res, 0, 0, nullptr, {width, height}});
}

// The constant arrives as a float, so this function has another type than the int forms and sits
// in kFloatKernels.
void ownLtSPlfloat(const ZemImage* img, float value, ZemImage* res, int width, int height) {
  compareInVectors({Relation::kLess, img, nullptr, res, value, 0, nullptr, {width, height}});
}

void ownGtPlchar(const ZemImage* img1, const ZemImage* img2, ZemImage* res, int width, int height) {
  compareInVectors({Relation::kGreater, img1, img2, res, 0, 0, nullptr, {width, height}});
}

void ownGtSPlchar(const ZemImage* img, int value, ZemImage* res, int width, int height) {
  compareInVectors({Relation::kGreater, img, nullptr, res, value, 0, nullptr, {width, height}});
}

void ownGtPlshort(const ZemImage* img1, const ZemImage* img2, ZemImage* res, int width,
                  int height) {
  compareInVectors({Relation::kGreater, img1, img2, res, 0, 0, nullptr, {width, height}});
}

void ownGtSPlshort(const ZemImage* img, int value, ZemImage* res, int width, int height) {
  compareInVectors({Relation::kGreater, img, nullptr, res, value, 0, nullptr, {width, height}});
}

void ownGtPlfloat(const ZemImage* img1, const ZemImage* img2, ZemImage* res, int width,
                  int height) {
  compareInVectors({Relation::kGreater, img1, img2, res, 0, 0, nullptr, {width, height}});
}

void ownGtSPlfloat(const ZemImage* img, float value, ZemImage* res, int width, int height) {
  compareInVectors({Relation::kGreater, img, nullptr, res, value, 0, nullptr, {width, height}});
}

// The table lists this function for both 8U and 8S.
void ownEqPlchar(const ZemImage* img1, const ZemImage* img2, ZemImage* res, int width, int height) {
  compareInVectors({Relation::kEqual, img1, img2, res, 0, 0, nullptr, {width, height}});
}

void ownEqSPlchar(const ZemImage* img, int value, ZemImage* res, int width, int height) {
  compareInVectors({Relation::kEqual, img, nullptr, res, value, 0, nullptr, {width, height}});
}

void ownEqPlshort(const ZemImage* img1, const ZemImage* img2, ZemImage* res, int width,
                  int height) {
  compareInVectors({Relation::kEqual, img1, img2, res, 0, 0, nullptr, {width, height}});
}

void ownEqSPlshort(const ZemImage* img, int value, ZemImage* res, int width, int height) {
  compareInVectors({Relation::kEqual, img, nullptr, res, value, 0, nullptr, {width, height}});
}

void ownEqPlfloat(const ZemImage* img1, const ZemImage* img2, ZemImage* res, int width,
                  int height) {
  compareInVectors({Relation::kEqual, img1, img2, res, 0, 0, nullptr, {width, height}});
}

void ownEqSPlfloat(const ZemImage* img, float value, ZemImage* res, int width, int height) {
  compareInVectors({Relation::kEqual, img, nullptr, res, value, 0, nullptr, {width, height}});
}
