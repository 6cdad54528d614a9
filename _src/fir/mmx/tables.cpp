// The FIR tables of the MMX and SSE builds: the generic ones, with their own kernels put in.
#include "../columnkernels.h"
#include "../rowkernels.h"
#include "integers.h"

namespace zem {
namespace {

// The set comes in by value, so the generic constant it is copied from keeps its own kernels, and
// each member not assigned here stays generic. The class numbers that ColFirIdx32s returns also
// index byClass, so the callers' order of three, five and any number of taps must agree with those
// numbers.
constexpr FirKernelSet withOneChannel(FirKernelSet set, std::array<FirLineKernel, 3> byClass) {
  set.threeTaps = byClass[kThreeTaps];
  set.fiveTaps = byClass[kFiveTaps];
  set.anyTaps = byClass[kAnyTaps];
  return set;
}

// The pairs are for three and four channels.
using Pair = std::array<FirLineKernel, 2>;

// The last three parameters share one type, so lists given in the wrong order would still compile.
// Their order is the kernels that leave alpha out, those for all channels, and those for all
// channels with three taps; within each, three channels come before four.
constexpr FirKernelSet withRowKernels(FirKernelSet set, std::array<FirLineKernel, 3> oneChannel,
                                      Pair allButAlpha, Pair all, Pair allThreeTaps) {
  // Each group is replaced whole, so its generic cx kernel, for which there is no kernel here, has
  // to be read from the old group and put back. The right side is complete before the assignment,
  // so reading and writing the same member is sound.
  set.allButAlpha = {allButAlpha[0], allButAlpha[1], set.allButAlpha.cx};
  set.allChannels = {all[0], all[1], set.allChannels.cx, allThreeTaps[0], allThreeTaps[1]};
  return withOneChannel(set, oneChannel);
}

constexpr FirKernelSet kRow8u =
    withRowKernels(kRowFilter<uint8_t>, {RowFIR38u8uC1S, RowFIR58u8uC1S, RowFIRn8u8uC1S},
                   {RowFIRn8u8uC3Salpha, RowFIRn8u8uC4Salpha}, {RowFIRn8u8uC3S, RowFIRn8u8uC4S},
                   {RowFIR38u8uC3S, RowFIR38u8uC4S});
constexpr FirKernelSet kRow8s =
    withRowKernels(kRowFilter<int8_t>, {RowFIR38s8sC1S, RowFIR58s8sC1S, RowFIRn8s8sC1S},
                   {RowFIRn8s8sC3Salpha, RowFIRn8s8sC4Salpha}, {RowFIRn8s8sC3S, RowFIRn8s8sC4S},
                   {RowFIR38s8sC3S, RowFIR38s8sC4S});
constexpr FirKernelSet kRow16u =
    withRowKernels(kRowFilter<uint16_t>, {RowFIR316u16uC1S, RowFIR516u16uC1S, RowFIRn16u16uC1S},
                   {RowFIRn16u16uC3Salpha, RowFIRn16u16uC4Salpha},
                   {RowFIRn16u16uC3S, RowFIRn16u16uC4S}, {RowFIR316u16uC3S, RowFIR316u16uC4S});
constexpr FirKernelSet kRow16s =
    withRowKernels(kRowFilter<int16_t>, {RowFIR316s16sC1S, RowFIR516s16sC1S, RowFIRn16s16sC1S},
                   {RowFIRn16s16sC3Salpha, RowFIRn16s16sC4Salpha},
                   {RowFIRn16s16sC3S, RowFIRn16s16sC4S}, {RowFIR316s16sC3S, RowFIR316s16sC4S});
// Columns replace only the three kernels chosen by tap count; the groups for several channels stay
// those of kColumnFilter.
constexpr FirKernelSet kColumn8u =
    withOneChannel(kColumnFilter<uint8_t>, {ColFIR38u8uC1S, ColFIR58u8uC1S, ColFIRn8u8uC1S});
constexpr FirKernelSet kColumn8s =
    withOneChannel(kColumnFilter<int8_t>, {ColFIR38s8sC1S, ColFIR58s8sC1S, ColFIRn8s8sC1S});
constexpr FirKernelSet kColumn16u =
    withOneChannel(kColumnFilter<uint16_t>, {ColFIR316u16uC1S, ColFIR516u16uC1S, ColFIRn16u16uC1S});
constexpr FirKernelSet kColumn16s =
    withOneChannel(kColumnFilter<int16_t>, {ColFIR316s16sC1S, ColFIR516s16sC1S, ColFIRn16s16sC1S});
constexpr FirKernelSet kPass8u = withOneChannel(
    kColumnPass<uint8_t>, {nmsColFIR38u32sC1S, nmsColFIR58u32sC1S, nmsColFIRn8u32sC1S});
constexpr FirKernelSet kPass8s = withOneChannel(
    kColumnPass<int8_t>, {nmsColFIR38s32sC1S, nmsColFIR58s32sC1S, nmsColFIRn8s32sC1S});
constexpr FirKernelSet kPass16u = withOneChannel(
    kColumnPass<uint16_t>, {nmsColFIR316u32sC1S, nmsColFIR516u32sC1S, nmsColFIRn16u32sC1S});
constexpr FirKernelSet kPass16s = withOneChannel(
    kColumnPass<int16_t>, {nmsColFIR316s32sC1S, nmsColFIR516s32sC1S, nmsColFIRn16s32sC1S});

// The row pass of a separable filter for the 8-bit and 16-bit depths. It runs on the sums that the
// kPass sets leave, so a change to the form of those sums has to be made on both sides. The length
// argument 0 stands for any number of taps.
template <Sample T>
constexpr FirKernelSet kSecondPass = [] {
  FirKernelSet set =
      withOneChannel(kRowPass<T>, {filterRawSums<T, 3>, filterRawSums<T, 5>, filterRawSums<T, 0>});
  // Only this group is replaced besides the three kernels by class; allButAlpha and alone remain
  // those of kRowPass.
  set.allChannels = anyLayout(filterRawSums<T, 0>);
  return set;
}();

#ifdef _ZEM_XR2
constexpr FirLengthFunc kFloatRowLength = RowFirLen32f;
// Filled by position, so the order must follow the members of FirKernelSet: the three classes,
// alone, allButAlpha, allChannels. One kernel serves every layout within each of the last two
// groups.
constexpr FirKernelSet kRow32f{RowFIR332f32fC1S,
                               RowFIR532f32fC1S,
                               RowFIRn32f32fC1S,
                               kRowFilter<float>.alone,
                               anyLayout(RowFIRn32f32fCxSalpha),
                               anyLayout(RowFIRn32f32fCxS)};
// There is no float column kernel for just five taps, so the one for any number fills that class
// too.
constexpr FirKernelSet kColumn32f =
    withOneChannel(kColumnFilter<float>, {ColFIR332f32fC1S, ColFIRn32f32fC1S, ColFIRn32f32fC1S});
constexpr FirKernelSet kPass32f =
    withOneChannel(kColumnPass<float>, {ColFIR332f32fC1S, ColFIRn32f32fC1S, ColFIRn32f32fC1S});
#else
// Without the SSE kernels the float sets are the generic ones, and the row length comes from the
// function that 32-bit integers use.
constexpr FirLengthFunc kFloatRowLength = RowFirLen32s;
constexpr FirKernelSet kRow32f = kRowFilter<float>;
constexpr FirKernelSet kColumn32f = kColumnFilter<float>;
constexpr FirKernelSet kPass32f = kColumnPass<float>;
#endif

// Exact: only 3 and 5 have classes of their own, and 2, 4 or 7 give kAnyTaps.
int ColFirIdx32s(int n) { return n == 3 ? kThreeTaps : n == 5 ? kFiveTaps : kAnyTaps; }
// An even count above two joins the odd one below it: 4 gives 3 | 1 = 3 and 6 gives 5 | 1 = 5,
// while 2 gives 1 and so kAnyTaps.
int ColFirIdx8u(int n) { return ColFirIdx32s((n - 1) | 1); }
// Here an even count joins the odd one above it: 2 becomes 3 and 4 becomes 5, which fits the
// padding of two and four taps that GetRowExtUsrLength counts. 6 becomes 7, so kAnyTaps.
int RowFirIdx8u(int n) { return ColFirIdx32s(n | 1); }

}  // namespace
}  // namespace zem

using namespace zem;

// This table and those below share one order of depths: bits, 8u, 8s, 16u, 16s, 32s, 32f. The
// length, taps, class and kernels of a slot belong together, since the kernels read the record
// that the taps function lays out.
const FirLengthFunc RowLength[ZEM_DEPTH_SLOTS] = {
    RowFirLen8u, RowFirLen8u, RowFirLen8u, RowFirLen8u, RowFirLen8u, RowFirLen32s, kFloatRowLength};
const FirLengthFunc ColLength[ZEM_DEPTH_SLOTS] = {ColFirLen, ColFirLen, ColFirLen, ColFirLen,
                                                  ColFirLen, ColFirLen, ColFirLen};
const FirTapsFunc rowTaps[ZEM_DEPTH_SLOTS] = {RowTaps8u, RowTaps8u, RowTaps8u, RowTaps8u,
                                              RowTaps8u, RowTaps8u, RowTaps32f};
const FirTapsFunc colTaps[ZEM_DEPTH_SLOTS] = {ColTaps8u, ColTaps8u, ColTaps8u, ColTaps8u,
                                              ColTaps8u, ColTaps8u, ColTaps32f};
const FirClassFunc RowFirIdx[ZEM_DEPTH_SLOTS] = {RowFirIdx8u, RowFirIdx8u, RowFirIdx8u, RowFirIdx8u,
                                                 RowFirIdx8u, RowFirIdx8u, RowFirIdx8u};
// The last two slots take the exact classes, so four taps go to kAnyTaps for 32s and floats but to
// kThreeTaps for the depths before them.
const FirClassFunc ColFirIdx[ZEM_DEPTH_SLOTS] = {
    ColFirIdx8u, ColFirIdx8u, ColFirIdx8u, ColFirIdx8u, ColFirIdx8u, ColFirIdx32s, ColFirIdx32s};

// With constinit the table is filled before any dynamic initialisation, so static constructors
// elsewhere can already read it.
constinit const FirLineKernel zem::rowLines[ZEM_FIR_ENTRIES] = {
    ZEM_FIR_DEPTH(bitKernels(RowFIRn1u1uC1S)),
    ZEM_FIR_DEPTH(kRow8u),
    ZEM_FIR_DEPTH(kRow8s),
    ZEM_FIR_DEPTH(kRow16u),
    ZEM_FIR_DEPTH(kRow16s),
    ZEM_FIR_DEPTH(kRowFilter<int32_t>),
    ZEM_FIR_DEPTH(kRow32f),
};

// The tables of fir.h hold the same kernels, the float ones guarded for callers outside.
constinit const FirLineKernel rowFirEntry[ZEM_FIR_ENTRIES] = {
    ZEM_FIR_DEPTH(bitKernels(RowFIRn1u1uC1S)),
    ZEM_FIR_DEPTH(kRow8u),
    ZEM_FIR_DEPTH(kRow8s),
    ZEM_FIR_DEPTH(kRow16u),
    ZEM_FIR_DEPTH(kRow16s),
    ZEM_FIR_DEPTH(kRowFilter<int32_t>),
    ZEM_FIR_DEPTH(kGuardedFloats<kRow32f>),
};

constinit const FirLineKernel zem::colLines[ZEM_FIR_ENTRIES] = {
    ZEM_FIR_DEPTH(bitKernels(ColFIRn1u1uC1S)),
    ZEM_FIR_DEPTH(kColumn8u),
    ZEM_FIR_DEPTH(kColumn8s),
    ZEM_FIR_DEPTH(kColumn16u),
    ZEM_FIR_DEPTH(kColumn16s),
    ZEM_FIR_DEPTH(kColumnFilter<int32_t>),
    ZEM_FIR_DEPTH(kColumn32f),
};

constinit const FirLineKernel colFirEntry[ZEM_FIR_ENTRIES] = {
    ZEM_FIR_DEPTH(bitKernels(ColFIRn1u1uC1S)),
    ZEM_FIR_DEPTH(kColumn8u),
    ZEM_FIR_DEPTH(kColumn8s),
    ZEM_FIR_DEPTH(kColumn16u),
    ZEM_FIR_DEPTH(kColumn16s),
    ZEM_FIR_DEPTH(kColumnFilter<int32_t>),
    ZEM_FIR_DEPTH(kGuardedFloats<kColumn32f>),
};

// The integer slots hold passes in place of whole filters, so these entries work only with those
// of the same depth in sepRowLines.
constinit const FirLineKernel zem::sepColLines[ZEM_FIR_ENTRIES] = {
    ZEM_FIR_DEPTH(bitKernels(nmsColFIRn1u32sC1S)),
    ZEM_FIR_DEPTH(kPass8u),
    ZEM_FIR_DEPTH(kPass8s),
    ZEM_FIR_DEPTH(kPass16u),
    ZEM_FIR_DEPTH(kPass16s),
    ZEM_FIR_DEPTH(kColumnPass<int32_t>),
    ZEM_FIR_DEPTH(kPass32f),
};

constinit const FirLineKernel sepColEntry[ZEM_FIR_ENTRIES] = {
    ZEM_FIR_DEPTH(bitKernels(nmsColFIRn1u32sC1S)),
    ZEM_FIR_DEPTH(kPass8u),
    ZEM_FIR_DEPTH(kPass8s),
    ZEM_FIR_DEPTH(kPass16u),
    ZEM_FIR_DEPTH(kPass16s),
    ZEM_FIR_DEPTH(kColumnPass<int32_t>),
    ZEM_FIR_DEPTH(kGuardedFloats<kPass32f>),
};

// The float slot has the ordinary row filter, with no separate second pass, and 32s takes the
// generic kRowPass as it is.
constinit const FirLineKernel zem::sepRowLines[ZEM_FIR_ENTRIES] = {
    ZEM_FIR_DEPTH(bitKernels(RowFIRn32s1uC1S)),
    ZEM_FIR_DEPTH(kSecondPass<uint8_t>),
    ZEM_FIR_DEPTH(kSecondPass<int8_t>),
    ZEM_FIR_DEPTH(kSecondPass<uint16_t>),
    ZEM_FIR_DEPTH(kSecondPass<int16_t>),
    ZEM_FIR_DEPTH(kRowPass<int32_t>),
    ZEM_FIR_DEPTH(kRow32f),
};

constinit const FirLineKernel sepRowEntry[ZEM_FIR_ENTRIES] = {
    ZEM_FIR_DEPTH(bitKernels(RowFIRn32s1uC1S)), ZEM_FIR_DEPTH(kSecondPass<uint8_t>),
    ZEM_FIR_DEPTH(kSecondPass<int8_t>),         ZEM_FIR_DEPTH(kSecondPass<uint16_t>),
    ZEM_FIR_DEPTH(kSecondPass<int16_t>),        ZEM_FIR_DEPTH(kRowPass<int32_t>),
    ZEM_FIR_DEPTH(kGuardedFloats<kRow32f>),
};
