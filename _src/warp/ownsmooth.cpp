// Softening the stair steps along the oblique edges of a warped quadrangle.
#include "cubic.h"
#include "geometry.h"
#include "tiles.h"

namespace zem::warp {
namespace {

// Calls use(sample) on one sample, holding its tile for just that long. False without the tile.
template <Sample T, class Use>
bool withSample(const ZemImage& image, Point pixel, int channel, int mode, Use use) {
  HeldTile tile{image};
  if (image.tileInfo && !tile.request(pixel, mode)) return false;
  const View view = image.tileInfo ? tile.view(pixel) : viewOfImage(image).at(pixel);
  use(*view.channel(firstChannel(image) + channel).row<T>(0));
  return true;
}

// The blend of two samples, summed from 0 in extended precision.
template <Sample T>
T blended(T outer, T inner, double outerWeight, double innerWeight) {
  Extended sum = 0;
  sum += Extended{innerWeight} * inner;
  sum += Extended{outerWeight} * outer;
  return toSample<T>(roundedTo<double>(sum));
}

template <Sample T>
bool ownSmoothPel(const ZemImage& image, Point outer, Point inner, double outerWeight,
                  double innerWeight) {
  // Without tiles the samples are at hand, and the sum stays in a register: through a tile held
  // for each sample, it went to memory and back twice a sample.
  if (!image.tileInfo) {
    const View pixels = viewOfImage(image).channel(firstChannel(image));
    for (int c = 0; c < processedChannels(image); ++c) {
      const View channel = pixels.channel(c);
      T& changed = *channel.at(outer).row<T>(0);
      changed = blended(changed, *channel.at(inner).row<T>(0), outerWeight, innerWeight);
    }
    return true;
  }
  for (int c = 0; c < processedChannels(image); ++c) {
    Extended sum = 0;
    const auto add = [&](Point pixel, Extended weight) {
      return withSample<T>(image, pixel, c, ZEM_TILE_READ, [&](T value) { sum += weight * value; });
    };
    const auto store = [&](T& value) { value = toSample<T>(roundedTo<double>(sum)); };
    if (!add(inner, innerWeight) || !add(outer, outerWeight) ||
        !withSample<T>(image, outer, c, ZEM_TILE_WRITE, store)) {
      return false;
    }
  }
  return true;
}

// Visits each row that a steep edge crosses, or each column that a flat one does.
template <Sample T>
bool smoothEdge(const ZemImage& image, const Vertex from, const Vertex to, Box box,
                bool clockwise) {
  const double delta[2]{roundedTo<double>(to[0] - from[0]), roundedTo<double>(to[1] - from[1])};
  if (delta[0] == 0 || delta[1] == 0) return true;
  const bool steep = std::abs(delta[0]) < std::abs(delta[1]);
  const int along = steep ? 1 : 0, across = 1 - along;
  const double slope = roundedTo<double>(delta[across] / delta[along]);
  const bool outsideIsHigher = (clockwise == (delta[along] > 0)) == steep;

  const int last = flooredWhole<int>(std::max(from[along], to[along]));
  for (int i = ceiledWhole<int>(std::min(from[along], to[along])); i <= last; ++i) {
    const double t = roundedTo<double>(from[across] + (i - from[along]) * slope);
    if (t < (steep ? box.x0 : box.y0) || t > (steep ? box.x1 : box.y1)) continue;
    const int low = truncatedWhole<int>(t);
    if (low == t) continue;
    const int outer = outsideIsHigher ? low + 1 : low, inner = outsideIsHigher ? low : low + 1;
    const auto pixel = [&](int k) { return steep ? Point{k, i} : Point{i, k}; };
    if (!ownSmoothPel<T>(image, pixel(outer), pixel(inner), std::abs(t - outer),
                         std::abs(t - inner))) {
      return false;
    }
  }
  return true;
}

}  // namespace

int ownSmoothBorder(const ZemImage* image, const Vertex quad[4], int x0, int y0, int x1, int y1,
                    int orientation) {
  if (image->depth == ZEM_DEPTH_1U) return 1;
  Vertex poly[kMaxVertices], scratch[kMaxVertices];
  int count = 4;
  std::memcpy(poly, quad, count * sizeof(Vertex));
  ownClipPolygon(poly, scratch, &count, x0, y0, x1, y1);
  if (count < 3) return 1;

  constexpr decltype(&smoothEdge<float>) kBySize[]{smoothEdge<uint8_t>, smoothEdge<uint16_t>,
                                                   smoothEdge<float>};
  const auto smooth = kBySize[sizeSlot(image->depth)];
  for (int i = 0; i < count; ++i) {
    if (!smooth(*image, poly[i], poly[(i + 1) % count], {x0, y0, x1, y1}, orientation)) return 0;
  }
  return 1;
}

}  // namespace zem::warp
