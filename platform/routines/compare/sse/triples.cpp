// The comparisons of pixel-order images of three channels.
#include "comparelines.h"

using namespace zem;

// The sample type comes from img1->depth, not from the function's name, so the 8u and 8s functions
// have the same body. The byte 0x80 is above 1 in an unsigned image and below it in a signed one.
void vajLess8u3(const ZemImage* img1, const ZemImage* img2, ZemImage* res, int width, int height) {
  // The fields go by position: relation, first image, second image, result, constant, tolerance,
  // mask, size. The second image and the mask are both image pointers, so the compiler would not
  // notice a swap. The constant 0 only fills its place when there is a second image.
  compareInVectors({Relation::kLess, img1, img2, res, 0, 0, nullptr, {width, height}});
}

// In compareRows only the pixel-order branch, judgeTriples, is handed the mask; the branch for
// samples one apart gets none. So a masked call needs its first image in pixel order.
void vajLess8u3M(const ZemImage* img1, const ZemImage* img2, ZemImage* res, const ZemImage* mask,
                 int width, int height) {
  compareInVectors({Relation::kLess, img1, img2, res, 0, 0, mask, {width, height}});
}

// The null second image is what selects the constant. The image's sample is the left operand, so
// the test is sample < value.
void vajLessS8u3(const ZemImage* img, int value, ZemImage* res, int width, int height) {
  compareInVectors({Relation::kLess, img, nullptr, res, value, 0, nullptr, {width, height}});
}

void vajLessS8u3M(const ZemImage* img, int value, ZemImage* res, const ZemImage* mask, int width,
                  int height) {
  compareInVectors({Relation::kLess, img, nullptr, res, value, 0, mask, {width, height}});
}

void vajLess8s3(const ZemImage* img1, const ZemImage* img2, ZemImage* res, int width, int height) {
  compareInVectors({Relation::kLess, img1, img2, res, 0, 0, nullptr, {width, height}});
}

void vajLess8s3M(const ZemImage* img1, const ZemImage* img2, ZemImage* res, const ZemImage* mask,
                 int width, int height) {
  compareInVectors({Relation::kLess, img1, img2, res, 0, 0, mask, {width, height}});
}

// The constant is turned straight into the sample type; the range check that compareInPlainCode
// makes is not on this path, so signed bytes need a value from -128 to 127.
void vajLessS8s3(const ZemImage* img, int value, ZemImage* res, int width, int height) {
  compareInVectors({Relation::kLess, img, nullptr, res, value, 0, nullptr, {width, height}});
}

void vajLessS8s3M(const ZemImage* img, int value, ZemImage* res, const ZemImage* mask, int width,
                  int height) {
  compareInVectors({Relation::kLess, img, nullptr, res, value, 0, mask, {width, height}});
}

// Float images are compared here only if the build has simd::Floats::kInVectorRegister set;
// otherwise compareInVectors returns with res untouched.
void vajLess3float(const ZemImage* img1, const ZemImage* img2, ZemImage* res, int width,
                   int height) {
  compareInVectors({Relation::kLess, img1, img2, res, 0, 0, nullptr, {width, height}});
}

void vajLess3floatM(const ZemImage* img1, const ZemImage* img2, ZemImage* res, const ZemImage* mask,
                    int width, int height) {
  compareInVectors({Relation::kLess, img1, img2, res, 0, 0, mask, {width, height}});
}

void vajLessS3float(const ZemImage* img, float value, ZemImage* res, int width, int height) {
  compareInVectors({Relation::kLess, img, nullptr, res, value, 0, nullptr, {width, height}});
}

void vajLessS3floatM(const ZemImage* img, float value, ZemImage* res, const ZemImage* mask,
                     int width, int height) {
  compareInVectors({Relation::kLess, img, nullptr, res, value, 0, mask, {width, height}});
}

// Greater is not the complement of Less, as a pixel passes only if all its channels do: (10, 20,
// 30) against (11, 19, 31) passes neither, because the second channel disagrees with the others.
void vajGreater8u3(const ZemImage* img1, const ZemImage* img2, ZemImage* res, int width,
                   int height) {
  compareInVectors({Relation::kGreater, img1, img2, res, 0, 0, nullptr, {width, height}});
}

void vajGreater8u3M(const ZemImage* img1, const ZemImage* img2, ZemImage* res, const ZemImage* mask,
                    int width, int height) {
  compareInVectors({Relation::kGreater, img1, img2, res, 0, 0, mask, {width, height}});
}

// The relation is strict: with a value of 100, a channel at 100 fails here and in vajLessS8u3
// alike.
void vajGreaterS8u3(const ZemImage* img, int value, ZemImage* res, int width, int height) {
  compareInVectors({Relation::kGreater, img, nullptr, res, value, 0, nullptr, {width, height}});
}

void vajGreaterS8u3M(const ZemImage* img, int value, ZemImage* res, const ZemImage* mask, int width,
                     int height) {
  compareInVectors({Relation::kGreater, img, nullptr, res, value, 0, mask, {width, height}});
}

void vajGreater8s3(const ZemImage* img1, const ZemImage* img2, ZemImage* res, int width,
                   int height) {
  compareInVectors({Relation::kGreater, img1, img2, res, 0, 0, nullptr, {width, height}});
}

void vajGreater8s3M(const ZemImage* img1, const ZemImage* img2, ZemImage* res, const ZemImage* mask,
                    int width, int height) {
  compareInVectors({Relation::kGreater, img1, img2, res, 0, 0, mask, {width, height}});
}

void vajGreaterS8s3(const ZemImage* img, int value, ZemImage* res, int width, int height) {
  compareInVectors({Relation::kGreater, img, nullptr, res, value, 0, nullptr, {width, height}});
}

void vajGreaterS8s3M(const ZemImage* img, int value, ZemImage* res, const ZemImage* mask, int width,
                     int height) {
  compareInVectors({Relation::kGreater, img, nullptr, res, value, 0, mask, {width, height}});
}

void vajGreater3float(const ZemImage* img1, const ZemImage* img2, ZemImage* res, int width,
                      int height) {
  compareInVectors({Relation::kGreater, img1, img2, res, 0, 0, nullptr, {width, height}});
}

void vajGreater3floatM(const ZemImage* img1, const ZemImage* img2, ZemImage* res,
                       const ZemImage* mask, int width, int height) {
  compareInVectors({Relation::kGreater, img1, img2, res, 0, 0, mask, {width, height}});
}

void vajGreaterS3float(const ZemImage* img, float value, ZemImage* res, int width, int height) {
  compareInVectors({Relation::kGreater, img, nullptr, res, value, 0, nullptr, {width, height}});
}

void vajGreaterS3floatM(const ZemImage* img, float value, ZemImage* res, const ZemImage* mask,
                        int width, int height) {
  compareInVectors({Relation::kGreater, img, nullptr, res, value, 0, mask, {width, height}});
}

// One function serves signed and unsigned bytes, since equal bytes are equal in both readings.
void vajEqual8_3(const ZemImage* img1, const ZemImage* img2, ZemImage* res, int width, int height) {
  compareInVectors({Relation::kEqual, img1, img2, res, 0, 0, nullptr, {width, height}});
}

void vajEqual8M3(const ZemImage* img1, const ZemImage* img2, ZemImage* res, const ZemImage* mask,
                 int width, int height) {
  compareInVectors({Relation::kEqual, img1, img2, res, 0, 0, mask, {width, height}});
}

// With a constant the reading matters again: the byte 0xC8 matches 200 in an unsigned image and
// -56 in a signed one.
void vajEqualS8_3(const ZemImage* img, int value, ZemImage* res, int width, int height) {
  compareInVectors({Relation::kEqual, img, nullptr, res, value, 0, nullptr, {width, height}});
}

void vajEqualS8M3(const ZemImage* img, int value, ZemImage* res, const ZemImage* mask, int width,
                  int height) {
  compareInVectors({Relation::kEqual, img, nullptr, res, value, 0, mask, {width, height}});
}

void vajEqual3float(const ZemImage* img1, const ZemImage* img2, ZemImage* res, int width,
                    int height) {
  compareInVectors({Relation::kEqual, img1, img2, res, 0, 0, nullptr, {width, height}});
}

void vajEqual3floatM(const ZemImage* img1, const ZemImage* img2, ZemImage* res,
                     const ZemImage* mask, int width, int height) {
  compareInVectors({Relation::kEqual, img1, img2, res, 0, 0, mask, {width, height}});
}

// The constant has float precision, like the samples: a sample stored as 0.1f matches a value of
// 0.1, as both are rounded to the same float.
void vajEqualS3float(const ZemImage* img, float value, ZemImage* res, int width, int height) {
  compareInVectors({Relation::kEqual, img, nullptr, res, value, 0, nullptr, {width, height}});
}

void vajEqualS3floatM(const ZemImage* img, float value, ZemImage* res, const ZemImage* mask,
                      int width, int height) {
  compareInVectors({Relation::kEqual, img, nullptr, res, value, 0, mask, {width, height}});
}

// A tolerance is tested in extended precision, which no vector has.
void vajEqual3FPEps(const ZemImage* img1, const ZemImage* img2, ZemImage* res, int width,
                    int height, float eps) {
  // This must not go through compareInVectors, whose switch has no case for kWithinEps and would
  // take the default, exact equality.
  compareInPlainCode({Relation::kWithinEps, img1, img2, res, 0, eps, nullptr, {width, height}});
}

void vajEqual3FPEpsM(const ZemImage* img1, const ZemImage* img2, ZemImage* res,
                     const ZemImage* mask, int width, int height, float eps) {
  compareInPlainCode({Relation::kWithinEps, img1, img2, res, 0, eps, mask, {width, height}});
}

// The negated test also lets NaN through: an ordered comparison with NaN is false, so a NaN sample
// counts as a match, whatever the value.
void vajEqualS3FPEps(const ZemImage* img, float value, ZemImage* res, int width, int height,
                     float eps) {
  compareInPlainCode(
      {Relation::kWithinEps, img, nullptr, res, value, eps, nullptr, {width, height}});
}

// Unlike on the vector path, the mask is applied here whatever the layout: compareSamples hands it
// to copyBits for each stretch of up to 256 pixels.
void vajEqualS3FPEpsM(const ZemImage* img, float value, ZemImage* res, const ZemImage* mask,
                      int width, int height, float eps) {
  compareInPlainCode({Relation::kWithinEps, img, nullptr, res, value, eps, mask, {width, height}});
}
