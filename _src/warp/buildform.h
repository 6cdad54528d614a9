// The forms of the bilinear, perspective and remap kernels in each build. The affine kernels are
// plain in all of them.
#pragma once

#if defined(_ZEM_XR2)
#include "sse/form.h"
#elif defined(_ZEM_XR)
#include "mmx/form.h"
#include "perspective.h"
#else
#include "perspective.h"
#endif

namespace zem::warp {

#if defined(_ZEM_XR2)
using PerspectiveForm = SseForm;
using InverseBilinearForm = SseForm;
using OtherForm = MmxForm;
#elif defined(_ZEM_XR)
using PerspectiveForm = DoublePerspective<MmxForm>;
using InverseBilinearForm = MmxForm;
using OtherForm = MmxForm;
#else
using PerspectiveForm = DoublePerspective<PlainForm>;
using InverseBilinearForm = PlainForm;
using OtherForm = PlainForm;
#endif

template <class Sampler, Bounds kBounds, class Map>
void fill(const Job<Map>& job) {
  using Form = std::conditional_t<
      std::is_same_v<Map, PerspectiveMap>, PerspectiveForm,
      std::conditional_t<std::is_same_v<Map, InverseBilinearMap>, InverseBilinearForm, OtherForm>>;
  fillInForm<Sampler, kBounds, Form>(job);
}

template <class Format, Bounds kBounds, class Map>
void fillNearest(const Job<Map>& job) {
#ifdef _ZEM_XR2
  if constexpr (std::is_same_v<Map, BilinearMap>)
    return bilinearNearestKernel(kBounds, kFormatSlot<Format>)(job);
#endif
  fill<Nearest<Format>, kBounds>(job);
}

// With the interpolation that the job asks for.
template <class Format, Bounds kBounds, class Map>
void fillByMode(const Job<Map>& job) {
  switch (job.source.mode) {
    case ZEM_INTER_NN: return fillNearest<Format, kBounds>(job);
    case ZEM_INTER_LINEAR: return fill<Linear<Format>, kBounds>(job);
    default: return fill<Cubic<Format>, kBounds>(job);
  }
}

}  // namespace zem::warp
