// Test images in every layout. They address their samples with code of their own, so that a fault
// in the library's addressing cannot hide itself.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "views.h"
#include "zem.h"

namespace zem::test {

inline constexpr std::array kAllDepths{ZEM_DEPTH_1U,  ZEM_DEPTH_8U,  ZEM_DEPTH_8S, ZEM_DEPTH_16U,
                                       ZEM_DEPTH_16S, ZEM_DEPTH_32S, ZEM_DEPTH_32F};
inline constexpr std::array kSampleDepths{ZEM_DEPTH_8U,  ZEM_DEPTH_8S,  ZEM_DEPTH_16U,
                                          ZEM_DEPTH_16S, ZEM_DEPTH_32S, ZEM_DEPTH_32F};
inline constexpr std::array kIntegerDepths{ZEM_DEPTH_1U,  ZEM_DEPTH_8U,  ZEM_DEPTH_8S,
                                           ZEM_DEPTH_16U, ZEM_DEPTH_16S, ZEM_DEPTH_32S};

const char* depthName(int depth);
double lowestOf(int depth);
double highestOf(int depth);

// The nearest value that an integer depth can hold, for a whole `value`; the nearest float for 32F.
double limited(double value, int depth);

// Every test starts from the same seed.
void seedRandom(unsigned seed);
int randomInt(int lowest, int highest);
double randomReal(double lowest, double highest);

// Memory that ends at a page which cannot be touched.
class GuardedBytes {
 public:
  explicit GuardedBytes(size_t size);
  ~GuardedBytes();
  GuardedBytes(const GuardedBytes&) = delete;
  GuardedBytes& operator=(const GuardedBytes&) = delete;

  uint8_t* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  size_t size_;
  size_t mappedSize_;
  uint8_t* mapping_;
  uint8_t* data_;
};

// Whether this processor faults on the bytes that a masked vector store (maskmovq on i386,
// maskmovdqu on x86-64) leaves out, where they lie on a page that cannot be written, though it
// writes none of them. An emulator that stores byte by byte does not. Found out once, in a child
// process.
bool maskedStoresFaultOnLeftOutBytes();

// Runs `call` one instruction at a time and, after each instruction, gives each of `bytes` a value
// that it did not hold: the count of bytes found since not to hold the value last given shows a
// write of what a byte held before, over that value. Under qemu-i386 as on a processor.
int bytesWrittenBack(std::span<uint8_t* const> bytes, const std::function<void()>& call);

// All channels, pixel by pixel and row by row.
using Samples = std::vector<double>;

struct Layout {
  int channels = 1;
  bool alpha = false;  // the last channel
  bool planar = false;
  int coi = 0;
  Point margin{};       // if not 0, the image has a region with this much around it
  bool masked = false;  // a random mask, whose own region starts inside a byte
  Size tile{};          // empty for an image in memory
  int origin = ZEM_ORIGIN_TOP_LEFT;
  int align = 4;

  friend bool operator==(const Layout&, const Layout&) = default;
};

std::ostream& operator<<(std::ostream& out, const Layout& layout);

// The layouts of a source and a destination that have equal order and processed channels.
struct LayoutPair {
  Layout src;
  Layout dst;
};

// Runs `test` under a trace for each of these depths and each of a table of layout pairs: pixel and
// plane order, alpha, channel of interest, regions, masks and tiles. 1U gets one-channel pairs
// only.
void forEachLayout(std::span<const int> depths,
                   const std::function<void(int depth, const LayoutPair&)>& test);

// An image of random samples, the extremes of the depth among them (32F: finite, within +-1000).
// Its pixels and each tile end at a guard page. When it goes it checks that no tile is held and
// that the padding of its rows is untouched.
class Image {
 public:
  // `size` is that of the region.
  Image(int depth, Size size, const Layout& layout = {});

  // With Samples{...} in its region. A template, so that bare braces always mean a Layout.
  template <std::same_as<Samples> List>
  Image(int depth, Size size, const List& samples, const Layout& layout = {})
      : Image{depth, size, layout} {
    fillRegion(samples);
  }

  // The same samples, region, borders and mask, in memory of its own.
  Image(const Image& other);
  Image& operator=(const Image&) = delete;
  ~Image();

  operator ZemImage*() { return passesNull_ ? nullptr : &record_; }
  ZemImage* operator->() { return &record_; }
  const ZemImage* operator->() const { return &record_; }

  // By the image's own coordinates and channels.
  double sample(int x, int y, int channel = 0) const;
  void setSample(int x, int y, int channel, double value);

  // The same, continued outside the image by its border modes.
  double borderedSample(int x, int y, int channel = 0) const;

  // By coordinates in the region and by processed channel. `put` limits the value to the depth.
  double at(int x, int y, int channel = 0) const;
  void put(int x, int y, int channel, double value);

  // Whether the mask, if there is one, selects this pixel of the region.
  bool selects(int x, int y) const;

  // The region as it is stored, and the number of processed channels.
  Rect region() const;
  int channels() const;

  // Those of the whole image.
  Samples samples() const;

  // Sets every sample of the image to value(x, y, channel), limited to the depth.
  void fill(const std::function<double(int x, int y, int channel)>& value);
  void fill(double value);

  void setRegion(Rect region, int coi = 0);
  void setMask(const Image& mask);
  Image& mask() { return *mask_; }
  void setBorder(int mode, int constant = 0);
  void setNames(const char* colorSpace, const char* channelSeq);

  // Tile calls are appended to `log` as "<name>R(0,1) ", with W for write and F for release.
  void logTiles(std::string& log, const std::string& name = "");

  // The n-th tile request from now, counting from 1, gets no data.
  void withholdTile(int n) { requestsUntilRefusal_ = n, failureKept_ = std::nullopt; }
  // The n-th tile request from now gets its tile, and the callback then reports a failure. If
  // `kept`, the call must not release that tile; otherwise it must.
  void failTile(int n, bool kept) { requestsUntilRefusal_ = n, failureKept_ = kept; }

  // From now on the image stands for a null pointer wherever it is passed as a record. Its own
  // members, and operator->, still see the record.
  void passNull() { passesNull_ = true; }

 private:
  struct Tile;

  static void tileCallBack(ZemImage* image, int xIndex, int yIndex, int mode);
  void allocate();
  void fillRegion(const Samples& samples);
  void serveTile(Point index, int mode);
  void transferTile(Point index, Tile& tile, bool toTile);
  bool paddingIsIntact() const;

  ZemImage record_{};
  ZemROI roi_{};
  ZemTileInfo tileInfo_{};
  ZemImage store_{};  // describes pixels_, whatever a test does to record_
  std::unique_ptr<GuardedBytes> pixels_;
  std::unique_ptr<Image> mask_;
  std::map<std::pair<int, int>, std::unique_ptr<Tile>> tiles_;
  std::string* log_ = nullptr;
  std::string name_;
  int requestsUntilRefusal_ = 0;
  std::optional<bool> failureKept_;  // for a request that gets its tile and fails
  bool passesNull_ = false;
};

// The x87 control words under which tile callbacks have run since the last look, each once.
std::vector<unsigned> takeTileControlWords();

// A copy of `dst` in which each processed sample that the masks of dst and of `sources` select is
// model(x, y, channel), limited to the depth: what an operation should leave behind. The
// coordinates are those of Image::at.
Image expectedResult(const Image& dst, std::initializer_list<const Image*> sources,
                     const std::function<double(int x, int y, int channel)>& model);

// Whether all samples of two images agree within `tolerance`. A NaN equals a NaN.
testing::AssertionResult sameSamples(const Image& actual, const Image& expected,
                                     double tolerance = 0);

}  // namespace zem::test
