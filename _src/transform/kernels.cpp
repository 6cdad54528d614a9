// The transform kernels of the generic build.
#include "kernels.h"

namespace zem {

bool multiplyRowsInVectors(const Block&) { return false; }
bool transformShortCosine(const ZemImage&, ZemImage&, int) { return false; }
void freeShortCosineTables() {}

const WaveletKernels kWaveletKernels{
    CvrtVector8Uto32F,   CopyVector32F,      ConvDown2Vector32F,       Up2ConvVector32F,
    Up2ConvAddVector32F, ColumnDPSPacket32F, ColumnDualDPSPacket32F8U, [] {}};

}  // namespace zem
