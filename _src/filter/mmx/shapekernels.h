// The vector medians and colour medians of six small windows.
#pragma once

#include "rankrows.h"

namespace zem {
extern "C" {

// Pixels have `channels` samples, 1 to 4, each filtered by itself.
ShapeKernel ownMedian1x3Filter8U, ownMedian1x5Filter8U, ownMedian3x1Filter8U, ownMedian3x3Filter8U,
    ownMedian5x1Filter8U, ownMedian5x5Filter8U;
ShapeKernel ownMedian1x3Filter8S, ownMedian1x5Filter8S, ownMedian3x1Filter8S, ownMedian3x3Filter8S,
    ownMedian5x1Filter8S, ownMedian5x5Filter8S;
ShapeKernel ownMedian1x3Filter16U, ownMedian1x5Filter16U, ownMedian3x1Filter16U,
    ownMedian3x3Filter16U, ownMedian5x1Filter16U, ownMedian5x5Filter16U;
ShapeKernel ownMedian1x3Filter16S, ownMedian1x5Filter16S, ownMedian3x1Filter16S,
    ownMedian3x3Filter16S, ownMedian5x1Filter16S, ownMedian5x5Filter16S;

// Pixels have 4 samples if `channels` is 4, and otherwise 3. A fourth is neither read nor written.
ShapeKernel ownzemColorMedian1x3Filter8U, ownzemColorMedian3x1Filter8U,
    ownzemColorMedian1x5Filter8U, ownzemColorMedian5x1Filter8U, ownzemColorMedian3x3Filter8U,
    ownzemColorMedian5x5Filter8U;
ShapeKernel ownzemColorMedian1x3Filter8S, ownzemColorMedian3x1Filter8S,
    ownzemColorMedian1x5Filter8S, ownzemColorMedian5x1Filter8S, ownzemColorMedian3x3Filter8S,
    ownzemColorMedian5x5Filter8S;
ShapeKernel ownzemColorMedian1x3Filter16U, ownzemColorMedian3x1Filter16U,
    ownzemColorMedian1x5Filter16U, ownzemColorMedian5x1Filter16U, ownzemColorMedian3x3Filter16U,
    ownzemColorMedian5x5Filter16U;
ShapeKernel ownzemColorMedian1x3Filter16S, ownzemColorMedian3x1Filter16S,
    ownzemColorMedian1x5Filter16S, ownzemColorMedian5x1Filter16S, ownzemColorMedian3x3Filter16S,
    ownzemColorMedian5x5Filter16S;

}  // extern "C"
}  // namespace zem
