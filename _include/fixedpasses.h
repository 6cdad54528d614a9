// The passes of the fixed filters in the MMX and SSE builds. Neighbouring pixels are s samples
// apart, and the outputs written are 0, t, 2t, ... below len. srcStep counts bytes. A work value is
// an integer of twice a sample's width or, for 32 bits, a float; no row needs to be aligned.
#pragma once

extern "C" {

// Combines the source rows from src down into n work values.
using OwnColumnPass = void(const void* src, void* work, int n, int srcStep);
OwnColumnPass ownPrewCol3x3vM_8U, ownPrewCol3x3vM_8S, ownPrewCol3x3vM_16U, ownPrewCol3x3vM_16S,
    ownPrewCol3x3vS_32S, ownPrewCol3x3v_32F;
OwnColumnPass ownSoblCol3x3vM_8U, ownSoblCol3x3vM_8S, ownSoblCol3x3vM_16U, ownSoblCol3x3vM_16S,
    ownSoblCol3x3vS_32S, ownSoblCol3x3v_32F;
OwnColumnPass ownPrewSoblCol3x3hM_8U, ownPrewSoblCol3x3hM_8S, ownPrewSoblCol3x3hM_16U,
    ownPrewSoblCol3x3hM_16S, ownPrewSobCol3x3hS_32S, ownPrewSoblCol3x3h_32F;
OwnColumnPass ownHipass5x5M_frst_8U, ownHipass5x5M_frst_8S, ownHipass5x5M_frst_16U,
    ownHipass5x5M_frst_16S, ownHipass5x5M_frst_32S, ownHipass5x5M_frst_32F;
OwnColumnPass ownHipassCol5x5M_8U, ownHipassCol5x5M_8S, ownHipassCol5x5M_16U, ownHipassCol5x5M_16S,
    ownHipassCol5x5M_32S, ownHipassCol5x5M_32F;

// Combines three work values into each output.
using OwnRowPass = void(const void* work, void* dst, int len, int s, int t);
OwnRowPass ownPrewSoblRow3x3vM_8U, ownPrewSoblRow3x3vM_8S, ownPrewSoblRow3x3vM_16U,
    ownPrewSoblRow3x3vM_16S, ownPrewSobRow3x3vS_32S, ownPrewSoblRow3x3v_32F;
OwnRowPass ownPrewRow3x3hM_8U, ownPrewRow3x3hM_8S, ownPrewRow3x3hM_16U, ownPrewRow3x3hM_16S,
    ownPrewRow3x3hS_32S, ownPrewRow3x3h_32F;
OwnRowPass ownSoblRow3x3hM_8U, ownSoblRow3x3hM_8S, ownSoblRow3x3hM_16U, ownSoblRow3x3hM_16S,
    ownSoblRow3x3hS_32S, ownSoblRow3x3h_32F;
OwnRowPass ownGausRow3x3M_8U, ownGausRow3x3M_8S, ownGausRow3x3M_16U, ownGausRow3x3M_16S,
    ownGausRow3x3S_32S, ownGausRow3x3_32F;

// The same with the centre sample of each window.
using OwnCentrePass = void(const void* centre, const void* work, void* dst, int len, int s, int t);
OwnCentrePass ownLaplRow3x3M_8U, ownLaplRow3x3M_8S, ownLaplRow3x3M_16U, ownLaplRow3x3M_16S,
    ownLaplRow3x3_S32, ownLaplRow3x3_F32;
OwnCentrePass ownShrpRow3x3M_8U, ownShrpRow3x3M_8S, ownShrpRow3x3M_16U, ownShrpRow3x3M_16S,
    ownShrpRow3x3_S32, ownShrpRow3x3_F32;

// The same from five sums; src is the corner of the first window.
using OwnHipassPass = void(const void* src, const void* sums, void* dst, int len, int s, int t,
                           int srcStep);
OwnHipassPass ownHipassRow5x5M_8U, ownHipassRow5x5M_8S, ownHipassRow5x5M_16U, ownHipassRow5x5M_16S,
    ownHipassRow5x5M_32S, ownHipassRow5x5M_32F;

// Sums n windows of a source row under each of the three rows of weights of a 5 x 5 filter.
using OwnSplitPass = void(const void* src, void* outer, void* inner, void* middle, int n, int s);
OwnSplitPass ownLaplRow5x5M_8U, ownLaplRow5x5M_8S, ownLaplRow5x5M_16U, ownLaplRow5x5M_16S,
    ownLaplRow5x5S_32S, ownLaplRow5x5S_32F;
OwnSplitPass ownGausRow5x5M_8U, ownGausRow5x5M_8S, ownGausRow5x5M_16U, ownGausRow5x5M_16S,
    ownGausRow5x5S_32S, ownGausRow5x5S_32F;

// Combines the outer, inner, middle, inner and outer sums of five rows into each output.
using OwnJoinPass = void(const void* p0, const void* p1, const void* p2, const void* p3,
                         const void* p4, void* dst, int len, int t);
OwnJoinPass ownLaplCol5x5M_8U, ownLaplCol5x5M_8S, ownLaplCol5x5M_16U, ownLaplCol5x5M_16S,
    ownLaplCol5x5S_32S, ownLaplCol5x5S_32F;
OwnJoinPass ownGausCol5x5M_8U, ownGausCol5x5M_8S, ownGausCol5x5M_16U, ownGausCol5x5M_16S,
    ownGausCol5x5S_32S, ownGausCol5x5S_32F;

// Orders the stores of the passes that bypass the cache before any later store: the SSE build's
// filters call it after their last row. The other builds have no such stores and no fence.
void ownsfen();

}  // extern "C"

namespace zem {

// The passes that write the outputs of a filter. Those of 32-bit samples stream the whole lines of
// the cache in their rows past it in the SSE build; their forms for a work row that is read
// straight back write through the cache. The other passes never stream.
struct OutputPasses {
  OwnRowPass *differenceRow, *boxRow, *tentRow, *gaussianRow;
  OwnCentrePass *laplacianRow, *sharpenRow;
  OwnHipassPass* hipassRow;
  OwnJoinPass *laplacianJoin, *gaussianJoin;
};

extern const OutputPasses ownReadBackPasses32S, ownReadBackPasses32F;

}  // namespace zem
