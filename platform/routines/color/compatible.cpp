// Whether a pair of images suits a colour conversion.
#include <cstring>

#include "checks.h"
#include "colorroutines.h"
#include "views.h"

namespace zem {
namespace {

enum class Kind { kGray, kColor };

// The default argument is evaluated where require() is called, so a report carries the line of the
// failed check rather than one in this helper.
bool require(const char* name, bool holds, const char* message, int line = __builtin_LINE()) {
  return Reporter{name, "owncolor"}.require(holds, ZEM_ERR_BAD_ARG, message, line);
}

// Alpha is not a colour: four channels with alpha count as three colours. Gray needs exactly one
// and colour at least three, so an image with two fits neither kind.
bool isOfKind(const ZemImage& image, Kind kind) {
  const int colors = image.nChannels - (hasAlpha(image) ? 1 : 0);
  return kind == Kind::kGray ? colors == 1 : colors >= 3;
}

bool checkPair(const char* name, const ZemImage& src, Kind from, const ZemImage& dst, Kind to) {
  // The checks stop at the first failure, so a pair with several faults yields one report.
  return require(name, src.depth == dst.depth, "(srcImage->depth != dstImage->depth)") &&
         require(name, isOfKind(src, from), "srcImage has a wrong number of colour channels") &&
         require(name, isOfKind(dst, to), "dstImage has a wrong number of colour channels");
}

bool checkName(const char* name, const char (&field)[4], const char* letters, int length) {
  // The field holds four characters and may lack a terminator, so the length is clamped to 0..4.
  // It is a prefix test: with length 3, "RGB" also matches a field of "RGBA". A length of 0 or
  // less matches anything.
  return require(name, std::strncmp(field, letters, std::clamp<int>(length, 0, sizeof field)) == 0,
                 "srcImage is not in the colour model to convert from");
}

}  // namespace
}  // namespace zem

using namespace zem;

// Has to come before the other checks here, which dereference both images without testing them.
int own_check_nulls(const ZemImage* src, const ZemImage* dst, const char* name) {
  return require(name, src != nullptr, "srcImage==0") &&
         require(name, dst != nullptr, "dstImage==0");
}

int ownColGCompatible(const ZemImage* src, const ZemImage* dst, const char* name) {
  return checkPair(name, *src, Kind::kColor, *dst, Kind::kGray);
}

int ownColCGCompatible(const ZemImage* src, const ZemImage* dst, const char* name) {
  return checkPair(name, *src, Kind::kGray, *dst, Kind::kColor);
}

int ownRGB2YUVCompatible(const ZemImage* src, const ZemImage* dst, const char* name) {
  return checkPair(name, *src, Kind::kColor, *dst, Kind::kColor);
}

// Adds to the colour pair test that both images have the same data order, pixels or planes.
int ownColHCompatible(const ZemImage* src, const ZemImage* dst, const char* name) {
  return checkPair(name, *src, Kind::kColor, *dst, Kind::kColor) &&
         require(name, src->dataOrder == dst->dataOrder,
                 "(srcImage->dataOrder != dstImage->dataOrder)");
}

// The model is compared with the source alone; the destination's colour space is not looked at.
int ownCompatible(const ZemImage* src, const ZemImage* dst, const char* name, const char* model,
                  int modelLength) {
  return ownColHCompatible(src, dst, name) && checkName(name, src->colorSpace, model, modelLength);
}

// Unlike ownCompatible, this lets the data orders differ, but it also compares the source's
// channel sequence.
int ownYUVCompatible(const ZemImage* src, const ZemImage* dst, const char* name, const char* model,
                     int modelLength, const char* sequence, int sequenceLength) {
  return ownRGB2YUVCompatible(src, dst, name) &&
         checkName(name, src->colorSpace, model, modelLength) &&
         checkName(name, src->channelSeq, sequence, sequenceLength);
}
