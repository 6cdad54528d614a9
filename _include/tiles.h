// Tiles: cutting a rectangle along tile edges, holding a tile, and walking images in step.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "functionref.h"
#include "guards.h"
#include "views.h"

namespace zem {

inline Size tileSizeOf(const ZemImage& image) {
  return {image.tileInfo->tileWidth, image.tileInfo->tileHeight};
}

// Channel 0 of the first pixel of one of the image's tiles.
inline View viewOfTile(const ZemImage& image, const void* tileData) {
  const Size tile = tileSizeOf(image);
  return viewOfBlock(image, tileData, ptrdiff_t(alignedRowBytes(image, tile.width)), tile.height);
}

// One of the image's tiles as an untiled image without region or mask.
ZemImage recordOfTile(const ZemImage& image, char* tileData);

// Copies every plane of a block between two views of images laid out like `layout`, such as a
// tile and the image or copy that it shows.
void copyPixels(const ZemImage& layout, View to, View from, Size size);

// Where the tile edges of one image cross the rectangle being processed. The default has no edges.
struct TileGrid {
  Size tile = kUnlimited;
  Point origin{};  // the rectangle's first pixel in the image's coordinates; not negative
};

// The grid of an image with tile information under its region; no edges for any other image.
inline TileGrid gridOf(const ZemImage& image) {
  return image.tileInfo ? TileGrid{tileSizeOf(image), regionOf(image).origin()} : TileGrid{};
}

enum class PieceOrder {
  kByRows,     // bands from the top, each from the left
  kByColumns,  // columns from the left, each from the top
};

// Cuts the rectangle (0, 0, size) at every edge of the grids and visits the pieces until one visit
// returns false. Returns whether all were visited.
bool forEachPiece(Size size, std::span<const TileGrid> grids, FunctionRef<bool(Rect)> visit,
                  PieceOrder order = PieceOrder::kByRows);

inline bool forEachPiece(Size size, TileGrid grid, FunctionRef<bool(Rect)> visit,
                         PieceOrder order = PieceOrder::kByRows) {
  return forEachPiece(size, std::span{&grid, 1}, visit, order);
}

// One tile of an image, given back at the end of the scope.
class HeldTile : NonCopyable {
 public:
  explicit HeldTile(const ZemImage& image) : image_{image} {}
  ~HeldTile() { release(); }

  // Gives back the tile in hand and requests the one with `pixel`, in image coordinates. A tile
  // that arrives without data is not held.
  [[nodiscard]] bool request(Point pixel, int mode);
  void release();

  // Forgets the tile without giving it back.
  void abandon() { data_ = nullptr; }

  bool held() const { return data_ != nullptr; }
  bool holds(Point pixel) const { return held() && indexOf(pixel) == index_; }
  char* data() const { return data_; }

  // The place inside the tile of one of its pixels.
  Point placeOf(Point pixel) const;

  // Channel 0 of a pixel of the tile.
  View view(Point pixel) const { return viewOfTile(image_, data_).at(placeOf(pixel)); }

  // The tile as an untiled image without region or mask.
  ZemImage record() const;

 private:
  Point indexOf(Point pixel) const;

  const ZemImage& image_;
  Point index_;
  char* data_ = nullptr;
};

// The region of an image, reached piece by piece whether it is tiled or in memory. Offsets count
// from the region's first pixel.
class Operand {
 public:
  // `mode` is ZEM_TILE_READ or ZEM_TILE_WRITE. Operations differ in what they take for tiled: an
  // image with tile information (the default) or one without data.
  Operand(const ZemImage& image, int mode) : Operand{image, mode, image.tileInfo != nullptr} {}
  Operand(const ZemImage& image, int mode, bool tiled)
      : Operand{image, mode, tiled, regionOf(image).origin()} {}

  // For an operation that ignores the region: offsets count from `origin`.
  Operand(const ZemImage& image, int mode, bool tiled, Point origin)
      : image_{image}, origin_{origin}, mode_{mode}, tiled_{tiled}, tile_{image} {}

  const ZemImage& image() const { return image_; }
  bool tiled() const { return tiled_; }
  TileGrid grid() const { return tiled_ ? TileGrid{tileSizeOf(image_), origin_} : TileGrid{}; }
  HeldTile& tile() { return tile_; }

  bool inReach(Point offset) const { return !tiled_ || tile_.holds(origin_ + offset); }

  // Changes tiles if this pixel lies in another one. False if that has no data.
  [[nodiscard]] bool reach(Point offset) {
    return inReach(offset) || tile_.request(origin_ + offset, mode_);
  }
  void release() { tile_.release(); }

  // The first processed channel of a pixel in reach.
  View view(Point offset) const { return pixelView(offset).channel(firstChannel(image_)); }

  // Channel 0 of a pixel in reach.
  View pixelView(Point offset) const {
    return tiled_ ? tile_.view(origin_ + offset) : viewOfImage(image_).at(origin_ + offset);
  }

 private:
  const ZemImage& image_;
  Point origin_;
  int mode_;
  bool tiled_;
  HeldTile tile_;
};

// The operand that ended a walk. False when the walk was completed.
struct [[nodiscard]] TileFault {
  const Operand* operand = nullptr;
  bool onRelease = false;  // otherwise its tile came without data

  explicit operator bool() const { return operand != nullptr; }
};

enum class AfterRelease { kAnything, kTileDataMustBeNull };

// The name of an operation's argument, such as "srcImage", for the messages below.
template <size_t N>
struct ArgumentName {
  char text[N]{};
  consteval ArgumentName(const char (&name)[N]) { std::copy_n(name, N, text); }
  constexpr std::string_view view() const { return {text, N - 1}; }
};

// How a family words the test on tileData that a tile failed: a tile that arrived without data
// (== 0, or == NULL in some families), or one that the callback did not take back (!= 0).
enum class TileDataTest { kIsZero, kIsNull, kNotZero };

template <ArgumentName kImage, TileDataTest kTest>
struct TileDataMessage {
  static constexpr std::string_view kTestText = kTest == TileDataTest::kIsZero   ? "== 0"
                                                : kTest == TileDataTest::kIsNull ? "== NULL"
                                                                                 : "!= 0";
  static constexpr std::array kParts{std::string_view{"("}, kImage.view(),
                                     std::string_view{"->tileInfo->tileData "}, kTestText,
                                     std::string_view{")"}};
  static constexpr size_t kLength = [] {
    size_t length = 0;
    for (const std::string_view part : kParts) length += part.size();
    return length;
  }();
  static constexpr std::array<char, kLength + 1> kText = [] {
    std::array<char, kLength + 1> text{};
    size_t at = 0;
    for (const std::string_view part : kParts) {
      for (const char c : part) text[at++] = c;
    }
    return text;
  }();
};

// The fault of an image whose tile failed, named as the operation's argument:
// kTileFault<"srcImage"> is -5 "(srcImage->tileInfo->tileData == 0)".
template <ArgumentName kImage, TileDataTest kTest = TileDataTest::kIsZero>
inline constexpr Fault kTileFault{ZEM_ERR_BAD_ARG, TileDataMessage<kImage, kTest>::kText.data()};

// The faults of the operations that word a tile without data as a failed request. The norms, which
// read their tiles through copies, take it for a nested failure.
inline constexpr Fault kNoTileToRead{ZEM_ERR_FAILED, "Error get tile to read"};
inline constexpr Fault kNoTileToWrite{ZEM_ERR_FAILED, "Error get tile to write"};
inline constexpr Fault kNestedNoTileToRead{ZEM_ERR_NESTED, "Error get tile to read"};

constexpr size_t kMaxOperands = 8;

// Visits the pieces of (0, 0, size) by rows with every operand in reach; null entries are skipped.
// An operand keeps its tile for as long as a band stays inside it. Requests, and the releases at
// the end of a band or after a fault, go in the order of the list.
TileFault walkInStep(Size size, std::span<Operand* const> operands, FunctionRef<void(Rect)> visit,
                     AfterRelease rule = AfterRelease::kAnything);

}  // namespace zem
