// Test images: guarded memory, samples and tiles.
#include "image.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "fixture.h"
#include "floatingstate.h"

namespace zem::test {
namespace {

// An Image keeps two records of the same pixels: store_, through which the tests read and write
// samples, and record_, which describes the image to the library and has no data pointer when the
// image is tiled. Tile requests then come in through tileCallBack, and serveTile copies samples
// between store_ and separate tile buffers while it counts holds. The destructor checks those
// counts and the padding. expectedResult applies a model to a copy of the destination, and
// sameSamples compares two images sample by sample.
constexpr uint8_t kPadding = 0xA5;

// The distinct x87 control words seen in tile callbacks, in order of first appearance, until
// takeTileControlWords empties the list.
std::vector<unsigned> tileControlWords;

int64_t usedBitsPerRow(const ZemImage& image) {
  const int samples = image.dataOrder == ZEM_ORDER_PLANE ? 1 : image.nChannels;
  return int64_t{image.width} * samples * bitsPerSample(image.depth);
}

// Completes a record whose layout and size are set, and gives it memory.
std::unique_ptr<GuardedBytes> allocateFor(ZemImage& image) {
  // Rounding up is done in bits so that 1-bit rows work too. Five pixels of three 8-bit channels
  // with align 4 are 120 bits, which gives 4 units of 32 bits and a step of 16 bytes; ten 1-bit
  // pixels give 4 bytes.
  const int alignBits = 8 * image.align;
  image.widthStep =
      static_cast<int>((usedBitsPerRow(image) + alignBits - 1) / alignBits * image.align);
  image.imageSize = image.widthStep * image.height * planeCount(image);
  auto bytes = std::make_unique<GuardedBytes>(image.imageSize);
  // The known pattern is what paddingIsIntact later looks for behind each row.
  std::memset(bytes->data(), kPadding, bytes->size());
  image.imageData = reinterpret_cast<char*>(bytes->data());
  return bytes;
}

uint8_t* addressOf(const ZemImage& image, int x, int y, int channel) {
  const bool planar = image.dataOrder == ZEM_ORDER_PLANE;
  // Planes lie one below the other: with a height of 10, row 3 of channel 2 is row 23 of the
  // memory.
  const int row = planar ? channel * image.height + y : y;
  const int index = planar ? x : x * image.nChannels + channel;
  const int byte = image.depth == ZEM_DEPTH_1U ? x / 8 : index * bytesPerSample(image.depth);
  return reinterpret_cast<uint8_t*>(image.imageData) + row * image.widthStep + byte;
}

double load(const ZemImage& image, int x, int y, int channel) {
  const uint8_t* address = addressOf(image, x, y, channel);
  // The leftmost pixel is the top bit: x = 10 is in byte 1, shifted down by 5.
  if (image.depth == ZEM_DEPTH_1U) return (*address >> (7 - x % 8)) & 1;
  return withSampleType(image.depth,
                        [&]<Sample T>() -> double { return *reinterpret_cast<const T*>(address); });
}

void store(const ZemImage& image, int x, int y, int channel, double value) {
  uint8_t* address = addressOf(image, x, y, channel);
  if (image.depth == ZEM_DEPTH_1U) {
    const int bit = 0x80 >> x % 8;
    *address = static_cast<uint8_t>(value != 0 ? *address | bit : *address & ~bit);
    return;
  }
  withSampleType(image.depth,
                 [&]<Sample T>() { *reinterpret_cast<T*>(address) = static_cast<T>(value); });
}

void copySample(const ZemImage& from, Point fromPixel, const ZemImage& to, Point toPixel, int c) {
  // One-bit pixels share a byte with their neighbours and must go through load and store. Other
  // samples are copied as bytes, so that no conversion can alter them.
  if (from.depth == ZEM_DEPTH_1U) {
    return store(to, toPixel.x, toPixel.y, c, load(from, fromPixel.x, fromPixel.y, c));
  }
  std::memcpy(addressOf(to, toPixel.x, toPixel.y, c), addressOf(from, fromPixel.x, fromPixel.y, c),
              bytesPerSample(from.depth));
}

double randomSample(int depth) {
  if (depth == ZEM_DEPTH_32F) return randomReal(-1000, 1000);
  const int lowest = static_cast<int>(lowestOf(depth));
  const int highest = static_cast<int>(highestOf(depth));
  // Three draws in sixteen go to the two limits and to values near 0, which an even draw over a
  // wide range would hardly ever hit.
  switch (randomInt(0, 15)) {
    case 0: return lowest;
    case 1: return highest;
    case 2: return randomInt(std::max(lowest, -9), std::min(highest, 9));
    default: return randomInt(lowest, highest);
  }
}

// With an extent of 4, reflection has a period of 8 and repeats the edge: -1 becomes place 7 and
// then 0, and 4 becomes 3. The remaining mode wraps, so -1 becomes 3. Adding the period before the
// second remainder is needed because % keeps the sign of a negative coordinate.
int mappedCoordinate(int coordinate, int extent, int mode) {
  if (mode == ZEM_BORDER_REPLICATE) return std::clamp(coordinate, 0, extent - 1);
  const int period = mode == ZEM_BORDER_REFLECT ? 2 * extent : extent;
  const int place = (coordinate % period + period) % period;
  return place < extent ? place : period - 1 - place;
}

double borderConstant(int constant, int depth) {
  if (depth == ZEM_DEPTH_1U) return constant & 1;
  // The constant is first converted to the sample type, which wraps instead of saturating: 300
  // becomes 44 in an unsigned 8-bit sample.
  return withSampleType(depth,
                        [&]<Sample T>() { return limited(static_cast<T>(constant), depth); });
}

}  // namespace

// A tile is a copy, as it would be for an image on disk: what is written to one that was requested
// for reading is lost, and it holds garbage once it is released.
struct Image::Tile {
  ZemImage record;
  std::unique_ptr<GuardedBytes> pixels;
  // Requests for a tile may nest, and its contents are good until this is back at 0.
  int holds = 0;
  int refusals = 0;  // a request that got no data may be released, but need not be
  int failures = 0;  // requests that got the tile and failed, and are not yet released
  // Stays set once a request has failed, unlike failures, which goes down again on release; the
  // destructor needs to know of both.
  bool failed = false;
  bool written = false;
};

Image::Image(int depth, Size size, const Layout& layout) {
  record_.nChannels = layout.channels;
  // The alpha channel is the last one, numbered from 1; 0 means that there is none.
  record_.alphaChannel = layout.alpha ? layout.channels : 0;
  record_.depth = depth;
  record_.dataOrder = layout.planar ? ZEM_ORDER_PLANE : ZEM_ORDER_PIXEL;
  record_.origin = layout.origin;
  record_.align = layout.align;
  // The size asked for is that of the region. The margin is added on both sides, and the region is
  // then set to leave it out.
  record_.width = size.width + 2 * layout.margin.x;
  record_.height = size.height + 2 * layout.margin.y;
  const char* name = layout.channels < 3 ? "GRAY" : layout.channels == 3 ? "RGB" : "RGBA";
  setNames(name, name);
  if (layout.margin != Point{} || layout.coi != 0)
    setRegion(rectAt(layout.margin, size), layout.coi);
  tileInfo_ = {tileCallBack, this, nullptr, layout.tile.width, layout.tile.height};
  // Has to come after the layout, size and tile fields are set, since it computes the row step
  // from them and copies the record to store_; fill needs the memory.
  allocate();
  fill([depth](int, int, int) { return randomSample(depth); });

  if (!layout.masked) return;
  // Noise, but for whole rows of ones and zeros, which take other paths.
  Image mask{ZEM_DEPTH_1U, size, Layout{.margin = {3, 1}}};
  mask.fill([](int, int y, int) { return y % 5 == 2 || (y % 5 != 4 && randomInt(0, 1) == 1); });
  setMask(mask);
}

void Image::fillRegion(const Samples& samples) {
  const auto [x, y, width, height] = region();
  ASSERT_EQ(std::ssize(samples), width * height * store_.nChannels);
  for (int i = 0; i < std::ssize(samples); ++i) {
    // Samples are listed channel by channel, then pixel by pixel, then row by row. With three
    // channels and a width of 2, sample 7 is channel 1 of the first pixel in the second row.
    const int pixel = i / store_.nChannels;
    setSample(x + pixel % width, y + pixel / width, i % store_.nChannels, samples[i]);
  }
}

Image::Image(const Image& other) : record_{other.record_}, tileInfo_{other.tileInfo_} {
  // The copied record still points into the other image. The callback's tag, the region and the
  // mask must be redirected to this one, or the copy would serve tiles from, and depend on, the
  // other's members.
  tileInfo_.clientTag = this;
  if (record_.roi) setRegion(rectOf(*record_.roi), record_.roi->coi);
  // A maskROI that does not point to the other image's own mask is kept as it is.
  if (other.mask_ && record_.maskROI == &other.mask_->record_) setMask(*other.mask_);
  allocate();
  std::memcpy(pixels_->data(), other.pixels_->data(), pixels_->size());
}

Image::~Image() {
  for (const auto& [index, tile] : tiles_) {
    // With failureKept_ true, a tile whose request failed is expected to stay outstanding exactly
    // once; in all other cases nothing may be left.
    const int outstanding = tile->holds + tile->failures;
    const int kept = tile->failed && failureKept_.value_or(false) ? 1 : 0;
    EXPECT_EQ(outstanding, kept) << "tile " << index.first << ',' << index.second
                                 << (outstanding > kept ? " is still held"
                                                        : " was released after its request failed");
  }
  EXPECT_TRUE(paddingIsIntact()) << "something wrote past the end of a row";
}

void Image::allocate() {
  pixels_ = allocateFor(record_);
  // Taken before the data pointer is cleared below, so that the tests can still reach the pixels
  // of a tiled image.
  store_ = record_;
  if (tileInfo_.tileWidth <= 0) return;
  record_.tileInfo = &tileInfo_;
  record_.imageData = nullptr;
}

bool Image::paddingIsIntact() const {
  const int64_t used = usedBitsPerRow(store_);
  for (int row = 0; row < store_.height * planeCount(store_); ++row) {
    const uint8_t* bytes = pixels_->data() + row * store_.widthStep;
    for (int64_t i = used / 8; i < store_.widthStep; ++i) {
      // A row may end inside a byte. For 10 used bits, byte 1 is checked under the mask 0x3F,
      // which spares the two pixels in its top bits.
      const int unused = i == used / 8 ? 0xFF >> used % 8 : 0xFF;
      if ((bytes[i] ^ kPadding) & unused) return false;
    }
  }
  return true;
}

double Image::sample(int x, int y, int channel) const { return load(store_, x, y, channel); }

void Image::setSample(int x, int y, int channel, double value) {
  store(store_, x, y, channel, limited(value, store_.depth));
}

double Image::borderedSample(int x, int y, int channel) const {
  const bool insideRows = y >= 0 && y < store_.height;
  if (insideRows && x >= 0 && x < store_.width) return sample(x, y, channel);
  // Rows above and below the image belong to the top and bottom sides over their whole length, so
  // the corners do too.
  const int side = insideRows ? (x < 0 ? ZEM_SIDE_LEFT : ZEM_SIDE_RIGHT)
                              : (y < 0 ? ZEM_SIDE_TOP : ZEM_SIDE_BOTTOM);
  const int mode = record_.borderMode[side] & 3;
  if (mode == ZEM_BORDER_CONSTANT) return borderConstant(record_.borderConst[side], store_.depth);
  // The mode of the one side chosen maps both coordinates; one that is already inside stays
  // unchanged.
  return sample(mappedCoordinate(x, store_.width, mode), mappedCoordinate(y, store_.height, mode),
                channel);
}

Rect Image::region() const { return record_.roi ? rectOf(*record_.roi) : boundsOf(store_); }

int Image::channels() const {
  // A selected channel counts alone; otherwise the alpha channel is left out.
  return coiOf(record_) != 0 ? 1 : store_.nChannels - (record_.alphaChannel != 0 ? 1 : 0);
}

double Image::at(int x, int y, int channel) const {
  // The channel of interest is numbered from 1, with 0 for none: 2 selects index 1, while both 0
  // and 1 start at index 0.
  return sample(region().x + x, region().y + y, std::max(coiOf(record_) - 1, 0) + channel);
}

void Image::put(int x, int y, int channel, double value) {
  setSample(region().x + x, region().y + y, std::max(coiOf(record_) - 1, 0) + channel, value);
}

bool Image::selects(int x, int y) const {
  if (!mask_) return true;
  // Coordinates count from the corner of each image's region, and pixels beyond the mask's region
  // are not selected.
  return x < mask_->region().width && y < mask_->region().height && mask_->at(x, y) != 0;
}

Samples Image::samples() const {
  Samples all;
  all.reserve(size_t(store_.height) * size_t(store_.width) * size_t(store_.nChannels));
  for (int y = 0; y < store_.height; ++y) {
    for (int x = 0; x < store_.width; ++x) {
      // Channels vary fastest whatever the data order, so planar and interleaved images can be
      // compared, and sameSamples can work out a position from an index.
      for (int c = 0; c < store_.nChannels; ++c) all.push_back(sample(x, y, c));
    }
  }
  return all;
}

void Image::fill(const std::function<double(int, int, int)>& value) {
  // The order of the calls is fixed, which matters for functions that draw random numbers.
  for (int y = 0; y < store_.height; ++y) {
    for (int x = 0; x < store_.width; ++x) {
      for (int c = 0; c < store_.nChannels; ++c) setSample(x, y, c, value(x, y, c));
    }
  }
}

void Image::fill(double value) {
  fill([value](int, int, int) { return value; });
}

void Image::setRegion(Rect region, int coi) {
  roi_ = roiOf(region, coi);
  record_.roi = &roi_;
}

void Image::setMask(const Image& mask) {
  // The mask is copied, so the caller's image may change or go away afterwards.
  mask_ = std::make_unique<Image>(mask);
  record_.maskROI = *mask_;
}

void Image::setBorder(int mode, int constant) {
  std::fill_n(record_.borderMode, 4, mode);
  std::fill_n(record_.borderConst, 4, constant);
}

void Image::setNames(const char* colorSpace, const char* channelSeq) {
  // The fields hold four bytes: RGB is padded with a zero, and RGBA fills its field with no
  // terminator. The appended zeros make sure that four bytes can be read from a shorter name.
  std::memcpy(record_.colorSpace, (colorSpace + std::string(4, '\0')).data(), 4);
  std::memcpy(record_.channelSeq, (channelSeq + std::string(4, '\0')).data(), 4);
}

void Image::logTiles(std::string& log, const std::string& name) {
  // Only the address is kept, so the string has to live as long as tiles are served.
  log_ = &log;
  name_ = name;
}

std::vector<unsigned> takeTileControlWords() { return std::exchange(tileControlWords, {}); }

void Image::tileCallBack(ZemImage* image, int xIndex, int yIndex, int mode) {
  // A callback may be any caller's code and may use the x87, so MMX state must be cleared before
  // it is called.
  EXPECT_TRUE(mmxStateIsClear()) << "in a tile callback";
  const unsigned control = currentFloatingState().control;
  if (std::ranges::find(tileControlWords, control) == tileControlWords.end()) {
    tileControlWords.push_back(control);
  }
  static_cast<Image*>(image->tileInfo->clientTag)->serveTile({xIndex, yIndex}, mode);
}

void Image::serveTile(Point index, int mode) {
  if (log_) {
    const char letter = mode == ZEM_TILE_READ ? 'R' : mode == ZEM_TILE_WRITE ? 'W' : 'F';
    *log_ += name_ + letter + '(' + std::to_string(index.x) + ',' + std::to_string(index.y) + ") ";
  }
  // Clearing the pointer at once means that a request which delivers nothing leaves null, not the
  // data of an earlier one.
  char* const handed = std::exchange(tileInfo_.tileData, nullptr);
  // The last tile may stick out of the image: a width of 100 with tiles of 32 allows x indices 0
  // to 3.
  ASSERT_TRUE(index.x >= 0 && index.x * tileInfo_.tileWidth < store_.width && index.y >= 0 &&
              index.y * tileInfo_.tileHeight < store_.height)
      << "there is no tile " << index.x << ',' << index.y;

  std::unique_ptr<Tile>& tile = tiles_[{index.x, index.y}];
  if (!tile) {
    // Starting from store_ gives the tile the same depth, data order and alignment; edge tiles
    // still get the full tile size.
    tile = std::make_unique<Tile>(Tile{store_});
    tile->record.width = tileInfo_.tileWidth;
    tile->record.height = tileInfo_.tileHeight;
    tile->pixels = allocateFor(tile->record);
  }
  if (mode == ZEM_TILE_RELEASE) {
    // A release hands back what the request delivered, which may be nothing.
    if (!handed) {
      EXPECT_GT(tile->refusals--, 0) << "release without data of a tile that came with data";
    } else {
      EXPECT_EQ(handed, tile->record.imageData) << "release with the data of another tile";
      // A release with data is set against the successful requests first, and only then against
      // failed ones.
      if (tile->holds == 0) {
        EXPECT_GT(tile->failures--, 0) << "release of a tile that is not held";
      } else if (--tile->holds == 0) {
        // Written samples reach the image only when the last hold ends. A tile held only for
        // reading is not copied back, and either way its buffer is overwritten.
        if (std::exchange(tile->written, false)) transferTile(index, *tile, false);
        std::memset(tile->pixels->data(), kPadding, tile->pixels->size());
      }
    }
  } else if (requestsUntilRefusal_ > 0 && --requestsUntilRefusal_ == 0) {
    // Without a value in failureKept_, the chosen request is refused with no data. With one, it
    // delivers the tile but sets an error status, and the value tells the destructor whether the
    // tile should remain unreleased.
    if (!failureKept_) {
      ++tile->refusals;
      return;
    }
    // The buffer is filled only when no request has it outstanding, since a refill would wipe out
    // what a holder has already written.
    if (tile->holds == 0 && tile->failures == 0) transferTile(index, *tile, true);
    ++tile->failures;
    tile->failed = true;
    tileInfo_.tileData = tile->record.imageData;
    zemSetErrStatus(ZEM_ERR_FAILED);
  } else {
    if (tile->holds++ == 0) transferTile(index, *tile, true);
    tile->written = tile->written || mode == ZEM_TILE_WRITE;
    tileInfo_.tileData = tile->record.imageData;
  }
}

void Image::transferTile(Point index, Tile& tile, bool toTile) {
  const Point corner{index.x * tile.record.width, index.y * tile.record.height};
  // An edge tile is copied only as far as the image goes: tile 3 of width 32 in an image 100 wide
  // has 4 columns, and the rest keeps its padding bytes.
  for (int y = 0; y < std::min(tile.record.height, store_.height - corner.y); ++y) {
    for (int x = 0; x < std::min(tile.record.width, store_.width - corner.x); ++x) {
      for (int c = 0; c < store_.nChannels; ++c) {
        if (toTile) {
          copySample(store_, corner + Point{x, y}, tile.record, {x, y}, c);
        } else {
          copySample(tile.record, {x, y}, store_, corner + Point{x, y}, c);
        }
      }
    }
  }
}

Image expectedResult(const Image& dst, std::initializer_list<const Image*> sources,
                     const std::function<double(int, int, int)>& model) {
  // Models are written for the x87's 64 bits, whatever precision the library runs at.
  const X87Precision modelPrecision{_FPU_EXTENDED};
  // Starting from a copy keeps every sample that the model does not cover: those outside the
  // region, masked out, or in other channels. It must therefore be taken before the library writes
  // to dst.
  Image expected = dst;
  Size size = dst.region().size();
  for (const Image* source : sources) size = smallest(size, source->region().size());
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      const auto selects = [&](const Image* image) { return image->selects(x, y); };
      if (!selects(&dst) || !std::all_of(sources.begin(), sources.end(), selects)) continue;
      for (int c = 0; c < dst.channels(); ++c) expected.put(x, y, c, model(x, y, c));
    }
  }
  return expected;
}

testing::AssertionResult sameSamples(const Image& actual, const Image& expected, double tolerance) {
  const Samples got = actual.samples();
  const Samples wanted = expected.samples();
  if (got.size() != wanted.size()) return testing::AssertionFailure() << "the sizes differ";
  for (int i = 0; i < std::ssize(got); ++i) {
    // Equality is tested first because two equal infinities have a difference of NaN, which is
    // within no tolerance.
    if (got[i] == wanted[i] || std::abs(got[i] - wanted[i]) <= tolerance) continue;
    if (std::isnan(got[i]) && std::isnan(wanted[i])) continue;
    const int pixel = i / actual->nChannels;
    return testing::AssertionFailure()
           << "pixel " << pixel % actual->width << ',' << pixel / actual->width << " channel "
           << i % actual->nChannels << " is " << got[i] << ", expected " << wanted[i];
  }
  return testing::AssertionSuccess();
}

}  // namespace zem::test
