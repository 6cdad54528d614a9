// What the files of the wavelet transform share.
#pragma once

#include <array>

#include "checks.h"
#include "views.h"
#include "zem/transform.h"

namespace zem {

// Makes checks whose messages name an argument, until the first one fails. Creating it clears the
// error status.
class WaveletChecks {
 public:
  explicit WaveletChecks(const char* function) : report_{function, "_src/zemwt"} {
    zemSetErrStatus(ZEM_OK);
  }

  // Each # in the message stands for `name`, and an @ for `other`.
  bool require(bool holds, int status, const char* message, const char* name = "",
               const char* other = "");

  bool requirePointer(const void* pointer, const char* name) {
    return require(pointer != nullptr, ZEM_ERR_NULL_PTR, "Null pointer by # was passed.", name);
  }

  bool requireFilter(const ZemWtFilter& filter, const char* name);

  int status() const { return status_; }

 private:
  Reporter report_;
  int status_ = ZEM_OK;
};

// The approximation, and the details in x, in y and on the diagonal.
using Bands = std::array<const ZemImage*, 4>;

// The engines, for checked arguments. False without memory, having written nothing.
bool decompose(const ZemWtFilter& low, const ZemWtFilter& high, const ZemImage& src,
               const Bands& bands);
bool reconstruct(const ZemWtFilter& low, const ZemWtFilter& high, const Bands& bands,
                 const ZemImage& dst);

}  // namespace zem
