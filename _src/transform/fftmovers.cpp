// Choosing the movers of a Fourier transform.
#include "fft.h"
#include "fouriermovers.h"

namespace zem {
namespace {

// Fills a work record with the functions that read and write image samples for a Fourier
// transform, one set for float arithmetic and one for fixed-point. Two constant tables hold the
// functions, indexed by data order and then by sample depth. The two choosers look up the source's
// entry for the loaders and the destination's entry for the savers, so the two images may differ
// in depth and in data order. Whichever chooser fits the arithmetic has to run before any line is
// loaded or saved through the record.
struct FloatMovers {
  OwnsFftLoad *loadRow, *loadCol;
  OwnsFftSave *saveRow, *saveCol;
  OwnsFftLoadCcs* loadCcs;
  OwnsFftSaveCcs* saveCcs;
};

// There is no loader for packed spectra here, unlike in the float set. Table rows fill these
// members by position, and the row and column functions share a type, so swapping two of them in a
// table would still compile.
struct FixedMovers {
  OwniFftLoad *loadRow, *loadCol;
  OwniFftSave *saveRow, *saveCol;
  OwniFftSaveCcs* saveCcs;
};

// By data order and depthSlot - 1.
constexpr FloatMovers kFloatMovers[][6] = {
    {{ownsFftLoadRow_8U_PIXEL, ownsFftLoadCol_8U_PIXEL, ownsFftSaveRow_8U_PIXEL,
      ownsFftSaveCol_8U_PIXEL, ownsFftLoadCcs_8U_PIXEL, ownsFftSaveCcs_8U_PIXEL},
     {ownsFftLoadRow_8S_PIXEL, ownsFftLoadCol_8S_PIXEL, ownsFftSaveRow_8S_PIXEL,
      ownsFftSaveCol_8S_PIXEL, ownsFftLoadCcs_8S_PIXEL, ownsFftSaveCcs_8S_PIXEL},
     {ownsFftLoadRow_16U_PIXEL, ownsFftLoadCol_16U_PIXEL, ownsFftSaveRow_16U_PIXEL,
      ownsFftSaveCol_16U_PIXEL, ownsFftLoadCcs_16U_PIXEL, ownsFftSaveCcs_16U_PIXEL},
     {ownsFftLoadRow_16S_PIXEL, ownsFftLoadCol_16S_PIXEL, ownsFftSaveRow_16S_PIXEL,
      ownsFftSaveCol_16S_PIXEL, ownsFftLoadCcs_16S_PIXEL, ownsFftSaveCcs_16S_PIXEL},
     {ownsFftLoadRow_32S_PIXEL, ownsFftLoadCol_32S_PIXEL, ownsFftSaveRow_32S_PIXEL,
      ownsFftSaveCol_32S_PIXEL, ownsFftLoadCcs_32S_PIXEL, ownsFftSaveCcs_32S_PIXEL},
     {ownsFftLoadRow_32F_PIXEL, ownsFftLoadCol_32F_PIXEL, ownsFftSaveRow_32F_PIXEL,
      ownsFftSaveCol_32F_PIXEL, ownsFftLoadCcs_32F_PIXEL, ownsFftSaveCcs_32F_PIXEL}},
    {{ownsFftLoadRow_8U_PLANE, ownsFftLoadCol_8U_PLANE, ownsFftSaveRow_8U_PLANE,
      ownsFftSaveCol_8U_PLANE, ownsFftLoadCcs_8U_PLANE, ownsFftSaveCcs_8U_PLANE},
     {ownsFftLoadRow_8S_PLANE, ownsFftLoadCol_8S_PLANE, ownsFftSaveRow_8S_PLANE,
      ownsFftSaveCol_8S_PLANE, ownsFftLoadCcs_8S_PLANE, ownsFftSaveCcs_8S_PLANE},
     {ownsFftLoadRow_16U_PLANE, ownsFftLoadCol_16U_PLANE, ownsFftSaveRow_16U_PLANE,
      ownsFftSaveCol_16U_PLANE, ownsFftLoadCcs_16U_PLANE, ownsFftSaveCcs_16U_PLANE},
     {ownsFftLoadRow_16S_PLANE, ownsFftLoadCol_16S_PLANE, ownsFftSaveRow_16S_PLANE,
      ownsFftSaveCol_16S_PLANE, ownsFftLoadCcs_16S_PLANE, ownsFftSaveCcs_16S_PLANE},
     {ownsFftLoadRow_32S_PLANE, ownsFftLoadCol_32S_PLANE, ownsFftSaveRow_32S_PLANE,
      ownsFftSaveCol_32S_PLANE, ownsFftLoadCcs_32S_PLANE, ownsFftSaveCcs_32S_PLANE},
     {ownsFftLoadRow_32F_PLANE, ownsFftLoadCol_32F_PLANE, ownsFftSaveRow_32F_PLANE,
      ownsFftSaveCol_32F_PLANE, ownsFftLoadCcs_32F_PLANE, ownsFftSaveCcs_32F_PLANE}}};
// Has one column fewer than the float table, because 32F has no fixed-point movers. The rows must
// stay in step with the data order value, pixel order first and plane order second.
constexpr FixedMovers kFixedMovers[][5] = {
    {{owniFftLoadRow_8U_PIXEL, owniFftLoadCol_8U_PIXEL, owniFftSaveRow_8U_PIXEL,
      owniFftSaveCol_8U_PIXEL, owniFftSaveCcs_8U_PIXEL},
     {owniFftLoadRow_8S_PIXEL, owniFftLoadCol_8S_PIXEL, owniFftSaveRow_8S_PIXEL,
      owniFftSaveCol_8S_PIXEL, owniFftSaveCcs_8S_PIXEL},
     {owniFftLoadRow_16U_PIXEL, owniFftLoadCol_16U_PIXEL, owniFftSaveRow_16U_PIXEL,
      owniFftSaveCol_16U_PIXEL, owniFftSaveCcs_16U_PIXEL},
     {owniFftLoadRow_16S_PIXEL, owniFftLoadCol_16S_PIXEL, owniFftSaveRow_16S_PIXEL,
      owniFftSaveCol_16S_PIXEL, owniFftSaveCcs_16S_PIXEL},
     {owniFftLoadRow_32S_PIXEL, owniFftLoadCol_32S_PIXEL, owniFftSaveRow_32S_PIXEL,
      owniFftSaveCol_32S_PIXEL, owniFftSaveCcs_32S_PIXEL}},
    {{owniFftLoadRow_8U_PLANE, owniFftLoadCol_8U_PLANE, owniFftSaveRow_8U_PLANE,
      owniFftSaveCol_8U_PLANE, owniFftSaveCcs_8U_PLANE},
     {owniFftLoadRow_8S_PLANE, owniFftLoadCol_8S_PLANE, owniFftSaveRow_8S_PLANE,
      owniFftSaveCol_8S_PLANE, owniFftSaveCcs_8S_PLANE},
     {owniFftLoadRow_16U_PLANE, owniFftLoadCol_16U_PLANE, owniFftSaveRow_16U_PLANE,
      owniFftSaveCol_16U_PLANE, owniFftSaveCcs_16U_PLANE},
     {owniFftLoadRow_16S_PLANE, owniFftLoadCol_16S_PLANE, owniFftSaveRow_16S_PLANE,
      owniFftSaveCol_16S_PLANE, owniFftSaveCcs_16S_PLANE},
     {owniFftLoadRow_32S_PLANE, owniFftLoadCol_32S_PLANE, owniFftSaveRow_32S_PLANE,
      owniFftSaveCol_32S_PLANE, owniFftSaveCcs_32S_PLANE}}};

}  // namespace

// Neither index is checked, so both images must already have a data order of 0 or 1 and a depth
// whose slot runs from 1 to 6.
void chooseFloatMovers(const ZemImage& src, const ZemImage& dst, OwnFftWork& work) {
  // A plane-order 16S source, for example, has data order 1 and slot 4, which selects row 1,
  // column 3 and so ownsFftLoadRow_16S_PLANE with its companions.
  const FloatMovers& from = kFloatMovers[src.dataOrder][depthSlot(src.depth) - 1];
  const FloatMovers& to = kFloatMovers[dst.dataOrder][depthSlot(dst.depth) - 1];
  work.loadRow = from.loadRow;
  work.loadCol = from.loadCol;
  work.loadCcs = from.loadCcs;
  work.saveRow = to.saveRow;
  work.saveCol = to.saveCol;
  work.saveCcs = to.saveCcs;
}

// Sets only the members with the i prefix and leaves the float ones, loadCcs among them, as they
// were. A 32F image must not get here: its slot 6 gives index 5, one past the end of a row.
void chooseFixedMovers(const ZemImage& src, const ZemImage& dst, OwnFftWork& work) {
  const FixedMovers& from = kFixedMovers[src.dataOrder][depthSlot(src.depth) - 1];
  const FixedMovers& to = kFixedMovers[dst.dataOrder][depthSlot(dst.depth) - 1];
  work.iLoadRow = from.loadRow;
  work.iLoadCol = from.loadCol;
  work.iSaveRow = to.saveRow;
  work.iSaveCol = to.saveCol;
  work.iSaveCcs = to.saveCcs;
}

}  // namespace zem
