// What the benchmarks share: pseudo-random images, and a timing loop that counts pixels.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

#include "zem.h"

namespace zem::bench {

constexpr int kSide = 1024;

// A square pixel-order image of pseudo-random samples (32F: 0 to 255).
class Image {
 public:
  explicit Image(int depth, int channels = 1, int side = kSide, int alphaChannel = 0) {
    const char* name = channels < 3 ? "GRAY" : channels == 3 ? "RGB" : "RGBA";
    image_ = zemCreateImageHeader(channels, alphaChannel, depth, name, name, ZEM_ORDER_PIXEL,
                                  ZEM_ORIGIN_TOP_LEFT, 32, side, side, nullptr, nullptr, nullptr,
                                  nullptr);
    zemAllocateImage(image_, 0, 0);
    static std::mt19937 random;
    for (int i = 0; i < image_->imageSize / 4; ++i) {
      if (depth == ZEM_DEPTH_32F) {
        reinterpret_cast<float*>(image_->imageData)[i] = static_cast<float>(random() % 65536) / 257;
      } else {
        reinterpret_cast<std::uint32_t*>(image_->imageData)[i] = random();
      }
    }
  }
  ~Image() { zemDeallocate(image_, ZEM_FREE_ALL); }
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  operator ZemImage*() const { return image_; }
  ZemImage* operator->() const { return image_; }
  std::int64_t pixels() const { return std::int64_t{image_->width} * image_->height; }

 private:
  ZemImage* image_;
};

// Times `call`, which processes `pixels` pixels. A call that reports a failure has no time.
template <class Call>
void measure(benchmark::State& state, std::int64_t pixels, Call call) {
  zemSetErrStatus(ZEM_OK);
  for (auto _ : state) {
    call();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * pixels);
  const char* message = nullptr;
  if (zemGetLastError(nullptr, &message) < 0) state.SkipWithError(message);
}

}  // namespace zem::bench
