// The movers of the Fourier transform, for each depth and data order. fourier.h explains them.
#pragma once

#include "fourier.h"

extern "C" {

// Declares the functions that fill the mover slots of OwnFftWork, where a core calls them through
// pointers and so needs no knowledge of sample depth or data order. A load brings one row, column
// or whole spectrum from the source region into a work buffer, and a save takes it to the
// destination. Both find the region and the current channel in the work record, which must be
// filled in first. The record is const to them, so stepping to the next channel is left to the
// caller.
OwnsFftLoad ownsFftLoadRow_8U_PIXEL, ownsFftLoadCol_8U_PIXEL, ownsFftLoadRow_8S_PIXEL,
    ownsFftLoadCol_8S_PIXEL, ownsFftLoadRow_16U_PIXEL, ownsFftLoadCol_16U_PIXEL,
    ownsFftLoadRow_16S_PIXEL, ownsFftLoadCol_16S_PIXEL, ownsFftLoadRow_32S_PIXEL,
    ownsFftLoadCol_32S_PIXEL, ownsFftLoadRow_32F_PIXEL, ownsFftLoadCol_32F_PIXEL,
    ownsFftLoadRow_8U_PLANE, ownsFftLoadCol_8U_PLANE, ownsFftLoadRow_8S_PLANE,
    ownsFftLoadCol_8S_PLANE, ownsFftLoadRow_16U_PLANE, ownsFftLoadCol_16U_PLANE,
    ownsFftLoadRow_16S_PLANE, ownsFftLoadCol_16S_PLANE, ownsFftLoadRow_32S_PLANE,
    ownsFftLoadCol_32S_PLANE, ownsFftLoadRow_32F_PLANE, ownsFftLoadCol_32F_PLANE;
// The buffer comes before the index here, the reverse of the loads. The const record still lets a
// save write pixels, since only the pointer dstData is const, not what it points to.
OwnsFftSave ownsFftSaveRow_8U_PIXEL, ownsFftSaveCol_8U_PIXEL, ownsFftSaveRow_8S_PIXEL,
    ownsFftSaveCol_8S_PIXEL, ownsFftSaveRow_16U_PIXEL, ownsFftSaveCol_16U_PIXEL,
    ownsFftSaveRow_16S_PIXEL, ownsFftSaveCol_16S_PIXEL, ownsFftSaveRow_32S_PIXEL,
    ownsFftSaveCol_32S_PIXEL, ownsFftSaveRow_32F_PIXEL, ownsFftSaveCol_32F_PIXEL,
    ownsFftSaveRow_8U_PLANE, ownsFftSaveCol_8U_PLANE, ownsFftSaveRow_8S_PLANE,
    ownsFftSaveCol_8S_PLANE, ownsFftSaveRow_16U_PLANE, ownsFftSaveCol_16U_PLANE,
    ownsFftSaveRow_16S_PLANE, ownsFftSaveCol_16S_PLANE, ownsFftSaveRow_32S_PLANE,
    ownsFftSaveCol_32S_PLANE, ownsFftSaveRow_32F_PLANE, ownsFftSaveCol_32F_PLANE;
// No index, since one call moves the whole spectrum. With width 6 and height 4, column 0 starts at
// float 0, the pairs from columns 1 and 3 at 4 and 12, and the lone column 5 at 20.
OwnsFftLoadCcs ownsFftLoadCcs_8U_PIXEL, ownsFftLoadCcs_8S_PIXEL, ownsFftLoadCcs_16U_PIXEL,
    ownsFftLoadCcs_16S_PIXEL, ownsFftLoadCcs_32S_PIXEL, ownsFftLoadCcs_32F_PIXEL,
    ownsFftLoadCcs_8U_PLANE, ownsFftLoadCcs_8S_PLANE, ownsFftLoadCcs_16U_PLANE,
    ownsFftLoadCcs_16S_PLANE, ownsFftLoadCcs_32S_PLANE, ownsFftLoadCcs_32F_PLANE;
// The buffer has the same column order as for loadCcs.
OwnsFftSaveCcs ownsFftSaveCcs_8U_PIXEL, ownsFftSaveCcs_8S_PIXEL, ownsFftSaveCcs_16U_PIXEL,
    ownsFftSaveCcs_16S_PIXEL, ownsFftSaveCcs_32S_PIXEL, ownsFftSaveCcs_32F_PIXEL,
    ownsFftSaveCcs_8U_PLANE, ownsFftSaveCcs_8S_PLANE, ownsFftSaveCcs_16U_PLANE,
    ownsFftSaveCcs_16S_PLANE, ownsFftSaveCcs_32S_PLANE, ownsFftSaveCcs_32F_PLANE;
// These fill int buffers for the fixed-point routines, so there is no 32F form.
OwniFftLoad owniFftLoadRow_8U_PIXEL, owniFftLoadCol_8U_PIXEL, owniFftLoadRow_8S_PIXEL,
    owniFftLoadCol_8S_PIXEL, owniFftLoadRow_16U_PIXEL, owniFftLoadCol_16U_PIXEL,
    owniFftLoadRow_16S_PIXEL, owniFftLoadCol_16S_PIXEL, owniFftLoadRow_32S_PIXEL,
    owniFftLoadCol_32S_PIXEL, owniFftLoadRow_8U_PLANE, owniFftLoadCol_8U_PLANE,
    owniFftLoadRow_8S_PLANE, owniFftLoadCol_8S_PLANE, owniFftLoadRow_16U_PLANE,
    owniFftLoadCol_16U_PLANE, owniFftLoadRow_16S_PLANE, owniFftLoadCol_16S_PLANE,
    owniFftLoadRow_32S_PLANE, owniFftLoadCol_32S_PLANE;
OwniFftSave owniFftSaveRow_8U_PIXEL, owniFftSaveCol_8U_PIXEL, owniFftSaveRow_8S_PIXEL,
    owniFftSaveCol_8S_PIXEL, owniFftSaveRow_16U_PIXEL, owniFftSaveCol_16U_PIXEL,
    owniFftSaveRow_16S_PIXEL, owniFftSaveCol_16S_PIXEL, owniFftSaveRow_32S_PIXEL,
    owniFftSaveCol_32S_PIXEL, owniFftSaveRow_8U_PLANE, owniFftSaveCol_8U_PLANE,
    owniFftSaveRow_8S_PLANE, owniFftSaveCol_8S_PLANE, owniFftSaveRow_16U_PLANE,
    owniFftSaveCol_16U_PLANE, owniFftSaveRow_16S_PLANE, owniFftSaveCol_16S_PLANE,
    owniFftSaveRow_32S_PLANE, owniFftSaveCol_32S_PLANE;
// The fixed-point set has no whole-spectrum load to match: the record's only such slot, loadCcs,
// takes a float buffer.
OwniFftSaveCcs owniFftSaveCcs_8U_PIXEL, owniFftSaveCcs_8S_PIXEL, owniFftSaveCcs_16U_PIXEL,
    owniFftSaveCcs_16S_PIXEL, owniFftSaveCcs_32S_PIXEL, owniFftSaveCcs_8U_PLANE,
    owniFftSaveCcs_8S_PLANE, owniFftSaveCcs_16U_PLANE, owniFftSaveCcs_16S_PLANE,
    owniFftSaveCcs_32S_PLANE;

}  // extern "C"
