// The line kernels of compositing and of the scaled products in the MMX and SSE builds.
#include "../rows.h"

namespace zem {

constinit const CompositeLines<uint8_t> kCompositeLines8U{
    ownMpySScale_XR_8U,
    ownMpyScale_XR_8U,
    {ownAlpha_I_OVER_XR_8U, ownAlpha_I_IN_XR_8U, ownAlpha_I_OUT_XR_8U, ownAlpha_I_ATOP_XR_8U,
     ownAlpha_I_XOR_XR_8U, ownAlpha_I_PLUS_XR_8U},
    {ownAlpha_A_OVER_XR_8U, ownAlpha_A_IN_XR_8U, ownAlpha_A_OUT_XR_8U, ownAlpha_A_ATOP_XR_8U,
     ownAlpha_A_XOR_XR_8U, ownAlpha_A_PLUS_XR_8U},
    ownAlpha_Pixels_XR_8U};

constinit const CompositeLines<uint16_t> kCompositeLines16U{
    ownMpySScale_XR_16U,
    ownMpyScale_XR_16U,
    {ownAlpha_I_OVER_XR_16U, ownAlpha_I_IN_XR_16U, ownAlpha_I_OUT_XR_16U, ownAlpha_I_ATOP_XR_16U,
     ownAlpha_I_XOR_XR_16U, ownAlpha_I_PLUS_XR_16U},
    {ownAlpha_A_OVER_XR_16U, ownAlpha_A_IN_XR_16U, ownAlpha_A_OUT_XR_16U, ownAlpha_A_ATOP_XR_16U,
     ownAlpha_A_XOR_XR_16U, ownAlpha_A_PLUS_XR_16U},
    nullptr};

}  // namespace zem
