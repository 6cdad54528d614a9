// Reporting failures, the checks that every operation makes, and size arithmetic that cannot wrap.
#pragma once

#include <initializer_list>

#include "samples.h"
#include "zem/core.h"

namespace zem {

// A failure on its way up to the entry point, which alone reports it. False when there is none.
struct [[nodiscard]] Fault {
  int status = ZEM_OK;
  const char* message = "";

  explicit operator bool() const { return status != ZEM_OK; }
};

// Reports failures under the name of one public function.
struct Reporter {
  const char* function;
  const char* module;

  // For a function without a result: `return report(ZEM_ERR_BAD_ARG, "src==0");`.
  void operator()(int status, const char* message, int line = __builtin_LINE()) const {
    zemError(status, function, message, module, line);
  }

  // Reports, and returns `status`.
  int status(int status, const char* message, int line = __builtin_LINE()) const {
    (*this)(status, message, line);
    return status;
  }

  // Reports unless `holds`, and returns `holds`, so that checks chain with &&.
  bool require(bool holds, int status, const char* message, int line = __builtin_LINE()) const {
    if (!holds) (*this)(status, message, line);
    return holds;
  }

  // The same for a fault on its way up.
  void operator()(Fault fault, int line = __builtin_LINE()) const {
    (*this)(fault.status, fault.message, line);
  }
  bool require(bool holds, Fault fault, int line = __builtin_LINE()) const {
    return require(holds, fault.status, fault.message, line);
  }
  int status(Fault fault, int line = __builtin_LINE()) const {
    return status(fault.status, fault.message, line);
  }
};

inline bool errorPending() { return zemGetErrStatus() < 0; }

// Reports the first image that zemCheckImageHeader refuses, with the status that it left.
[[nodiscard]] bool checkHeaders(const Reporter& report,
                                std::initializer_list<const ZemImage*> images,
                                const char* message = "Incorrect Image",
                                int line = __builtin_LINE());

// The fields of a record that an operation turns into addresses.
enum Uses : unsigned {
  kUsesCoi = 1,
  kUsesOffsets = 2,
  kUsesPixels = 4,  // through imageData or tiles
  kUsesMask = 8,
  kUsesAllButMask = kUsesCoi | kUsesOffsets | kUsesPixels,
  kUsesAll = kUsesAllButMask | kUsesMask,
};

// What would make the addresses of an image with a valid header wild.
Fault findAccessFault(const ZemImage& image, unsigned uses = kUsesAll);

// The same for a mask, which may be null and whose header has not been checked.
Fault findMaskFault(const ZemImage* mask);

// Reports the first access fault of these images, skipping null ones. Every operation calls this
// after its own checks and before it touches a pixel, leaving out of `uses` what it ignores, clips
// or reports in its own words. On failure the status is zemGetErrStatus().
[[nodiscard]] bool checkAccess(const Reporter& report,
                               std::initializer_list<const ZemImage*> images,
                               unsigned uses = kUsesAll, int line = __builtin_LINE());

constexpr bool fitsInt(int64_t value) { return value >= kLowest<int> && value <= kHighest<int>; }

// The product of sizes, or -1 (which the allocators refuse) if one is negative or the product does
// not fit an int.
constexpr int checkedProduct(std::initializer_list<int64_t> factors) {
  int64_t product = 1;
  for (const int64_t factor : factors) {
    if (factor < 0 || !fitsInt(factor)) return -1;
    product *= factor;
    if (!fitsInt(product)) return -1;
  }
  return static_cast<int>(product);
}

}  // namespace zem
