// The template behind the movers of the Fourier transform.
#pragma once

#include "fouriermovers.h"

namespace zem {

// Finds one channel of an image region and copies its samples to or from transform buffers,
// converting on the way. The order decides how channelView is built and how far apart a row's
// samples lie; columns and packed spectra then work for both orders unchanged.
enum Order { kPixel, kPlane };

template <Sample T, Order kOrder>
View channelView(char* data, int channels, int step, int height) {
  // Widening the step before multiplying keeps the plane distance from overflowing int.
  return kOrder == kPlane ? viewOfPlanes<T>(data, ptrdiff_t{step} * height, step)
                          : viewOfPixels<T>(data, channels, step);
}

template <Sample T, Order kOrder>
struct Mover {
  static View source(const OwnFftWork* w) {
    return channelView<T, kOrder>(w->srcData, w->srcChannels, w->srcStep, w->srcHeight)
        .at(w->srcXOffset, w->srcYOffset)
        .channel(w->srcFirstChannel + w->channel);
  }

  static View destination(const OwnFftWork* w) {
    return channelView<T, kOrder>(w->dstData, w->dstChannels, w->dstStep, w->dstHeight)
        .at(w->dstXOffset, w->dstYOffset)
        .channel(w->dstFirstChannel + w->channel);
  }

  // Chooses by the type of the buffer: integers need limiting alone, floating values rounding as
  // well.
  template <class Value>
  static T converted(Value value) {
    if constexpr (std::is_integral_v<Value>) {
      return saturate<T>(value);
    } else {
      return saturateRounded<T>(value);
    }
  }

  template <class Value>
  static void loadRow(int y, Value* buffer, const OwnFftWork* w) {
    const T* row = source(w).template row<T>(y);
    // Counted in samples, not bytes: with 3 channels, x = 2 reads row[6].
    const ptrdiff_t stride = kOrder == kPlane ? 1 : w->srcChannels;
    for (int x = 0, width = w->width; x < width; ++x)
      buffer[x] = static_cast<Value>(row[x * stride]);
  }

  template <class Value>
  static void saveRow(const Value* buffer, int y, const OwnFftWork* w) {
    T* row = destination(w).template row<T>(y);
    const ptrdiff_t stride = kOrder == kPlane ? 1 : w->dstChannels;
    for (int x = 0, width = w->width; x < width; ++x) row[x * stride] = converted(buffer[x]);
  }

  // Row y goes to buffer[y * spacing], which lets loadCcs interleave two columns.
  template <class Value>
  static void loadCol(int x, Value* buffer, const OwnFftWork* w, ptrdiff_t spacing = 1) {
    const View column = source(w).at(x, 0);
    for (int y = 0; y < w->height; ++y) buffer[y * spacing] = static_cast<Value>(*column.row<T>(y));
  }

  template <class Value>
  static void saveCol(const Value* buffer, int x, const OwnFftWork* w, ptrdiff_t spacing = 1) {
    const View column = destination(w).at(x, 0);
    for (int y = 0; y < w->height; ++y) *column.row<T>(y) = converted(buffer[y * spacing]);
  }

  // With parts = 2, column x fills position, position + 2 and so on, and column x + 1 the floats
  // between. With parts = 1 the column is contiguous.
  static void loadCcs(float* buffer, const OwnFftWork* w) {
    forEachSpectrumColumn({w->width, w->height}, [&](int x, ptrdiff_t position, int parts) {
      for (int part = 0; part < parts; ++part)
        loadCol(x + part, buffer + position + part, w, parts);
    });
  }

  template <class Value>
  static void saveCcs(const Value* buffer, const OwnFftWork* w) {
    forEachSpectrumColumn({w->width, w->height}, [&](int x, ptrdiff_t position, int parts) {
      for (int part = 0; part < parts; ++part)
        saveCol(buffer + position + part, x + part, w, parts);
    });
  }
};

}  // namespace zem
