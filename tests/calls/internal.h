// The table's calls of the exported entries that other parts of the library use. Those that check
// nothing get only what their headers allow a caller to pass.
#pragma once

#include <algorithm>
#include <climits>
#include <limits>
#include <optional>
#include <vector>

#include "filters.h"
#include "geometry.h"
#include "samples.h"
#include "scene.h"

namespace zem::test {

// What the entries that trust their caller are given: images in memory whose records are sound.
inline bool soundInMemory(Scene& s, std::span<const int> depths) {
  s.shape.inMemory = s.shape.sound = true;
  return std::ranges::find(depths, s.shape.depth) != depths.end();
}

inline bool isOnlyAlpha(const Image& image) {
  return image->alphaChannel != 0 && image->nChannels == 1;
}

// An interpolation picked as Scene::pick picks a number.
inline int pickedInterpolation(Scene& s, int lowest, int highest) {
  const int picked = s.pick(lowest, highest);
  const auto name = [&](int kind) { return std::string{kInterpolations[lowest + kind]}; };
  const std::optional<int> kind = s.kindOf(highest - lowest + 1, name);
  return kind ? lowest + *kind : picked;
}

// The resize engine's own step, from positions and steps of the caller's choice.
inline void zoomDirectly(Scene& s) {
  constexpr int kZoomed[] = {ZEM_DEPTH_1U, ZEM_DEPTH_8U, ZEM_DEPTH_16U, ZEM_DEPTH_32F};
  if (!soundInMemory(s, kZoomed)) return;
  Image& src = s.src();
  Image& dst = target(s);
  if (isOnlyAlpha(src) || isOnlyAlpha(dst)) return;  // which zemZoom refuses
  ownZoom(src, dst, s.real(0.1, 1), s.real(0.1, 1),
          pickedInterpolation(s, ZEM_INTER_NN, ZEM_INTER_CUBIC), s.real(-2, 9), s.real(-2, 9),
          s.real(0, 2), s.real(0, 2), s.pick(0, 1), s.pick(0, 1), s.pick(0, 1));
}

inline void limitTiles(Scene& s) {
  s.shape.sound = true;
  Image& src = s.src();
  Image& dst = target(s);
  if (!dst->tileInfo) return;
  int height = 0, width = 0, tiling[8] = {};
  auto& [xInTile, yInTile, tileHeight, tileWidth, firstTileX, firstTileY, tilesX, tilesY] = tiling;
  const int covers =
      ownLimitsTile(src, dst, &height, &width, &xInTile, &yInTile, &tileHeight, &tileWidth,
                    &firstTileX, &firstTileY, &tilesX, &tilesY, s.real(0.1, 4), s.real(0.1, 4));
  s.keep(covers);
  if (!covers) return;
  EXPECT_TRUE(width >= 1 && width <= dst.region().width && height >= 1 &&
              height <= dst.region().height);
  EXPECT_TRUE(tilesX >= 1 && tilesY >= 1 &&
              (firstTileX + tilesX) * dst->tileInfo->tileWidth >= dst.region().x + width);
  for (const int value : tiling) s.keep(value);
}

// Images in plane order or of one channel, with counts that stay within both regions.
inline void mirror(Scene& s) {
  if (!soundInMemory(s, kSampleDepths)) return;
  s.shape.layout.planar = true;
  Image& src = s.src();
  Image& dst = s.oneIn(4) ? src : s.image();
  const auto planesFrom = [](const Image& image, int coi) {
    return image->nChannels - std::max(coi, 1) + 1;
  };
  const int srcCoi = s.pick(0, src->nChannels), dstCoi = s.pick(0, dst->nChannels);
  const int planes = s.pick(0, std::min(planesFrom(src, srcCoi), planesFrom(dst, dstCoi)));
  const int rowLength = s.pick(0, std::min(src.region().width, dst.region().width));
  const int height = s.pick(0, std::min(src.region().height, dst.region().height));
  const int flipAxis = s.number(-1, 1);
  switch (src->depth) {
    case ZEM_DEPTH_8U:
    case ZEM_DEPTH_8S:
      return Plane_8US(src, dst, planes, srcCoi, dstCoi, rowLength, height, flipAxis);
    case ZEM_DEPTH_16U:
    case ZEM_DEPTH_16S:
      return Plane_16US(src, dst, planes, srcCoi, dstCoi, rowLength, height, flipAxis);
    case ZEM_DEPTH_32S:
      return Plane_32S(src, dst, planes, srcCoi, dstCoi, rowLength, height, flipAxis);
    default: return Plane_32F(src, dst, planes, srcCoi, dstCoi, rowLength, height, flipAxis);
  }
}

// The address of sample `at` of a channel, counted from 0.
inline char* sampleAt(Image& image, Point at, int channel) {
  ZemImage& record = *image.operator->();
  const bool planar = record.dataOrder == ZEM_ORDER_PLANE;
  const ptrdiff_t row = planar ? ptrdiff_t{channel} * record.height + at.y : at.y;
  const ptrdiff_t sample = planar ? at.x : ptrdiff_t{at.x} * record.nChannels + channel;
  return record.imageData + row * record.widthStep + sample * bytesPerSample(record.depth);
}

// The samples from one pixel to the next, as the correlation counts them.
inline int pixelStrideOf(const Image& image) {
  return image->dataOrder == ZEM_ORDER_PLANE || image->nChannels == 1 ? 1 : image->nChannels;
}

// The sum of the squares of one channel of the region, by the depth's own function.
inline long double energyOf(Image& image, int channel) {
  constexpr VarianceFunction* kBySlot[] = {Variance8u,  Variance8s,  Variance16u,
                                           Variance16s, Variance32s, Variance32f};
  const auto slot = std::ranges::find(kSampleDepths, image->depth) - kSampleDepths.begin();
  const Rect region = image.region();
  return kBySlot[slot](sampleAt(image, region.origin(), channel), image->widthStep, region.width,
                       region.height, pixelStrideOf(image));
}

inline void sumSquares(Scene& s) {
  if (!soundInMemory(s, kSampleDepths)) return;
  Image& image = s.src();
  for (int c = 0; c < image->nChannels; ++c) s.keep(double(energyOf(image, c)));
}

// The depths whose correlation kernels read the template as it is in every build: the MMX and SSE
// builds' 8-bit kernels read one that the driver has rearranged, and are left to its entry.
inline constexpr int kTemplatesAsTheyAre[] = {ZEM_DEPTH_16U, ZEM_DEPTH_16S, ZEM_DEPTH_32S,
                                              ZEM_DEPTH_32F};

// A correlation kernel of the table, called as the driver calls it for one block of windows that
// lie inside the source region.
inline void correlateBlock(Scene& s) {
  if (!soundInMemory(s, kTemplatesAsTheyAre)) return;
  Shape small = s.shape;
  small.size = {s.pick(1, 5), s.pick(1, 4)};
  Image& tpl = s.image(small);
  Image& src = s.src();
  Image& dst = s.dst();
  const Rect from = src.region(), to = dst.region(), window = tpl.region();
  const Size size{std::min(from.width - window.width + 1, to.width),
                  std::min(from.height - window.height + 1, to.height)};
  if (size.empty()) return;

  const int stride = pixelStrideOf(src), coi = src->roi ? src->roi->coi : 0;
  const int first = std::max(coi - 1, 0);
  const bool alone = stride == 1 || coi != 0;
  const int layout = stride == 1 ? 0 : stride == 3 ? 1 : stride == 4 ? 2 : 3;
  const auto slot = std::ranges::find(kSampleDepths, src->depth) - kSampleDepths.begin() + 1;
  const CorrLineKernel kernel = corrEntry[slot * 8 + (alone ? 0 : 4) + layout];
  float tplEnergy[4] = {};
  for (int c = 0; c < (alone ? 1 : stride); ++c) tplEnergy[c] = float(energyOf(tpl, first + c));
  std::vector<float> colEnergy(2 * stride * (size.width + window.width)), scratch(20 * stride);
  kernel(sampleAt(tpl, window.origin(), first), tpl->widthStep, window.width, window.height,
         sampleAt(src, from.origin(), first), src->widthStep, sampleAt(dst, to.origin(), first),
         dst->widthStep, size.width, size.height, stride, nullptr, 0, 0, colEnergy.data(),
         scratch.data(), tplEnergy, src->alphaChannel);
}

// The float kernels of the FIR tables, called as the drivers call them, on lines whose windows lie
// inside the source region: the row and the column filter, and the passes of the separable filter,
// the first into sums that are kept and the second from sums of the scene's, each into an image of
// its own.
inline void filterLines(Scene& s) {
  constexpr int kFloats[] = {ZEM_DEPTH_32F};
  if (!soundInMemory(s, kFloats)) return;
  Image& src = s.src();
  const Rect from = src.region();
  const int stride = pixelStrideOf(src), coi = src->roi ? src->roi->coi : 0;
  const int plane = stride == 1 ? std::max(coi - 1, 0) : 0;
  const int channel = stride == 1 ? 0 : std::max(coi - 1, 0);
  const int kind = stride == 1 || coi != 0 ? 0 : src->alphaChannel != 0 ? 1 : 2;
  const int layout = stride == 1 ? 0 : stride == 3 ? 1 : stride == 4 ? 2 : 3;
  const int slot = depthSlot(ZEM_DEPTH_32F);
  const auto line = [&](Image& image, int y) {
    return sampleAt(image, {0, image.region().y + y}, plane);
  };
  for (const bool down : {false, true}) {
    const FirKernel kernel = firKernel(s, src, 0, down, std::nullopt);
    if (!kernel || !kernel->taps) return;  // no memory
    const int reach = kernel->storedLength - 1;
    const FirLineKernel* tables[] = {down ? colFirEntry : rowFirEntry,
                                     down ? sepColEntry : sepRowEntry};
    const auto entry = [&](const FirLineKernel* table) {
      const int taps = (down ? ColFirIdx : RowFirIdx)[slot](kernel->nTaps);
      return table[slot * 36 + kind * 12 + layout * 3 + taps];
    };
    Image& dst = s.image();
    const Rect to = dst.region();
    const Size size{std::min(from.width - (down ? 0 : reach), to.width),
                    std::min(from.height - (down ? reach : 0), to.height)};
    if (size.empty()) continue;
    const int srcOffset = from.x * stride + channel, dstOffset = to.x * stride + channel;
    for (int y = 0; y < size.height; ++y) {
      entry(tables[0])(line(src, y), srcOffset, src->widthStep, stride, line(dst, y), dstOffset,
                       stride, nullptr, 0, size.width, kernel.get());
    }
    // Raw sums of one line: those of the first pass, or those that the second pass reads.
    std::vector<float> sums((ptrdiff_t{size.width} + (down ? 0 : reach)) * stride);
    if (down) {
      entry(tables[1])(line(src, 0), srcOffset, src->widthStep, stride, sums.data(), 0, stride,
                       nullptr, 0, size.width, kernel.get());
      for (const float sum : sums) s.keep(sum);
    } else {
      for (float& sum : sums) sum = s.single(-99, 99);
      Image& passed = s.image();
      entry(tables[1])(sums.data(), channel, 0, stride, line(passed, 0),
                       passed.region().x * stride + channel, stride, nullptr, 0,
                       std::min(size.width, passed.region().width), kernel.get());
    }
  }
}

// The in-place error diffusion of one sample type.
template <class T>
struct InPlaceDither {
  void (*grayFloyd)(T*, int, int, int, int, int);
  void (*floyd)(T*, T*, T*, int, int, int, int, int);
  void (*graySJ)(T*, int, int, int, int, int, const ZemDitherWeights*);
  void (*sJ)(T*, T*, T*, int, int, int, int, int, const ZemDitherWeights*);
  void (*grayFloydTiles)(T*, T*, T*, int, int, int, int, int, int, int, int*, int);
  void (*floydTiles)(const ZemImage*, T*, T*, T*, int, int, int, int, int, int, int, int, int*,
                     int);
  void (*graySJTiles)(const ZemImage*, T*, T*, T*, int, int, int, int, int, int, int, int, int*,
                      int, const ZemDitherWeights*);
  void (*sJTiles)(const ZemImage*, T*, T*, T*, int, int, int, int, int, int, int, int, int, int*,
                  int, const ZemDitherWeights*);
};

inline constexpr InPlaceDither<unsigned char> kByteDither{
    owncbDither_Gray_Floyd_GN,   owncbDither_Floyd_GN,          owncbDither_Gray_S_J_GN,
    owncbDither_S_J_GN,          owncbDitherTilesGray_Floyd_GN, owncbDitherTiles_Floyd_GN,
    owncbDitherTilesGray_S_J_GN, owncbDitherTiles_S_J_GN};
inline constexpr InPlaceDither<unsigned short> kWordDither{
    ownwbDither_Gray_Floyd_GN,   ownwbDither_Floyd_GN,          ownwbDither_Gray_S_J_GN,
    ownwbDither_S_J_GN,          ownwbDitherTilesGray_Floyd_GN, ownwbDitherTiles_Floyd_GN,
    ownwbDitherTilesGray_S_J_GN, ownwbDitherTiles_S_J_GN};

// Dithers a block of an image whole, and a copy of it tile by tile, which must give the same.
// The tiles are windows of the one image, so that their neighbours follow them in memory. Timed,
// the block is the whole region and the tiles are of one size on every image, so that the time
// per pixel is the forms' own at every size; the second pass then works on an image of its own,
// and nothing compares the two.
template <class T, const InPlaceDither<T>& forms>
void ditherInPlace(Scene& s) {
  constexpr int kDepth[] = {sizeof(T) == 1 ? ZEM_DEPTH_8U : ZEM_DEPTH_16U};
  constexpr int kTimedTile = 64;
  if (!soundInMemory(s, kDepth)) return;
  s.shape.layout.coi = 0;
  Image& image = s.src();
  std::optional<Image> copy;
  if (!s.timed()) copy.emplace(image);
  // Timed, an image of three or four channels is dithered in colour, one of one channel in grey,
  // and the kind is the way that the error spreads.
  int channels = image->nChannels >= 3 && s.oneIn(2) ? 3 : 1;
  if (s.timed()) channels = image->nChannels >= 3 ? 3 : 1;
  Size size{s.pick(1, image.region().width), s.pick(1, image.region().height)};
  if (s.timed()) size = {image.region().width, image.region().height};
  bool floyd = s.oneIn(2);
  constexpr const char* kSpreads[] = {"Floyd", "S-J"};
  const auto name = [&](int kind) { return std::string{kSpreads[kind]}; };
  if (const std::optional<int> kind = s.kindOf(int(std::size(kSpreads)), name)) floyd = *kind == 0;
  // Errors reach no further than the next tile: full tiles are at least as wide and high as that.
  const int reach = floyd ? 1 : 2;
  Size tile{s.pick(std::min(reach, size.width), size.width),
            s.pick(std::min(reach, size.height), size.height)};
  if (s.timed()) tile = {std::min(kTimedTile, size.width), std::min(kTimedTile, size.height)};
  const int step = image->widthStep, planeHeight = image->height;
  const int stride = image->dataOrder == ZEM_ORDER_PLANE ? 1 : image->nChannels;
  const int shift = s.number(0, std::numeric_limits<T>::digits);
  ZemDitherWeights weights;
  for (int& weight : weights.weights) weight = s.number(0, 2048);

  const auto first = [&](Image& of, Point at) {
    const ptrdiff_t x = of.region().x + at.x, y = of.region().y + at.y;
    return reinterpret_cast<T*>(of->imageData + y * step) + x * stride;
  };
  const auto channel = [&](T* data, int c) {
    return stride == 1 ? reinterpret_cast<T*>(reinterpret_cast<char*>(data) +
                                              ptrdiff_t{c} * step * planeHeight)
                       : data + c;
  };
  T* block = first(image, {});
  if (channels == 1) {
    floyd ? forms.grayFloyd(block, size.width, size.height, step, stride, shift)
          : forms.graySJ(block, size.width, size.height, step, stride, shift, &weights);
  } else {
    floyd ? forms.floyd(block, channel(block, 1), channel(block, 2), size.width, size.height, step,
                        stride, shift)
          : forms.sJ(block, channel(block, 1), channel(block, 2), size.width, size.height, step,
                     stride, shift, &weights);
  }
  if (zemGetErrStatus() < 0) return;
  Image& tiled = copy ? *copy : s.image();

  // The layout of the tiles, for the forms that take one: the block's size and the tile size.
  ZemTileInfo tileInfo{nullptr, nullptr, nullptr, tile.width, tile.height};
  ZemImage layout = *tiled.operator->();
  layout.width = size.width;
  layout.height = size.height;
  layout.roi = nullptr;
  layout.maskROI = nullptr;
  layout.tileInfo = &tileInfo;
  std::vector<int> errors((tile.width + 2 * reach) * channels);
  const Point count{(size.width + tile.width - 1) / tile.width,
                    (size.height + tile.height - 1) / tile.height};
  for (int ty = 0; ty < count.y; ++ty) {
    const int height = std::min(tile.height, size.height - ty * tile.height);
    for (int row = 0; row < height; ++row) {
      for (int tx = 0; tx < count.x; ++tx) {
        const int width = std::min(tile.width, size.width - tx * tile.width);
        T* here = first(tiled, {tx * tile.width, ty * tile.height});
        T* right =
            tx + 1 < count.x ? first(tiled, {(tx + 1) * tile.width, ty * tile.height}) : nullptr;
        T* below =
            ty + 1 < count.y ? first(tiled, {tx * tile.width, (ty + 1) * tile.height}) : nullptr;
        if (channels == 1 && floyd) {
          forms.grayFloydTiles(here, right, below, width, height, step, stride, shift, row, tx > 0,
                               errors.data(), tile.width);
        } else if (channels == 1) {
          forms.graySJTiles(&layout, here, right, below, width, height, step, stride, shift, row,
                            tx, ty, errors.data(), tile.width, &weights);
        } else if (floyd) {
          forms.floydTiles(&layout, here, right, below, width, height, step, stride, shift, row,
                           tx > 0, planeHeight, errors.data(), tile.width);
        } else {
          forms.sJTiles(&layout, here, right, below, width, height, step, stride, shift, row, tx,
                        ty, planeHeight, errors.data(), tile.width, &weights);
        }
      }
    }
  }
  if (!s.timed()) {
    EXPECT_EQ(tiled.samples(), image.samples())
        << "tiles of " << tile.width << " x " << tile.height;
  }
}

// The 16-bit saturation rows exist only where there are vectors.
#pragma weak ownwSatRow1U
#pragma weak ownwSatRow8U
#pragma weak ownwSatRow8S
#pragma weak ownwSatRow32F

// A saturation row, against the nearest value of its type.
template <class From, class To>
void saturateRow(Scene& s, void (*row)(const From*, To*, int), bool bits) {
  if (!row) return;  // not in this build
  std::vector<From> values(s.pick(0, 40));
  for (From& value : values) {
    value = From(s.oneIn(4) ? s.pick(std::array{INT_MIN, -32769, -129, 256, 65536, INT_MAX})
                            : s.pick(-300, 300));
  }
  std::vector<To> out(values.size());
  row(values.data(), out.data(), int(values.size()));
  for (size_t i = 0; i < values.size(); ++i) {
    const double value = values[i];
    double nearest = roundedTo<float>(value);
    if constexpr (std::is_integral_v<To>) {
      nearest = bits ? value > 0
                     : std::clamp<double>(value, std::numeric_limits<To>::lowest(),
                                          std::numeric_limits<To>::max());
    }
    EXPECT_EQ(double(out[i]), nearest) << "from " << value;
  }
}

}  // namespace zem::test
