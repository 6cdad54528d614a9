// The generic build leaves every norm and threshold to the plain code.
#include "normrows.h"
#include "thresholdrows.h"

namespace zem {

bool measurePlanesInVectors(int, const NormRequest&, double*, double*) { return false; }

bool thresholdInVectors(const ThresholdBlock&) { return false; }

}  // namespace zem
