// Draws images and arguments from bytes, and checks what a call has left of them.
#include "scene.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

#include "support/fixture.h"
#include "support/floatingstate.h"

namespace zem::test {
namespace {

// Turns a string of bytes into the images and arguments of one library call, then gathers what the
// call left behind. Scene::pick consumes the bytes, and the other draws build on it, so the order
// of draws decides what each byte means. Scene::image makes an image, damages it if asked and
// takes a snapshot of its records; Scene::finish compares the snapshots and collects results and
// samples into an Outcome. Timed scenes take their images from an ImagePool, which restores the
// samples between runs.
constexpr int kLimits[] = {INT_MIN, INT_MIN + 1, -1, 0, 1 << 30, INT_MAX - 1, INT_MAX};
constexpr int kEdges[] = {-65536, -32769, -129, 31, 32, 33, 255, 256, 32768, 65535, 65536, 1 << 24};
// As a float, 1e-40 is subnormal; 0x1p31 and 0x1p63 are the first values past the signed 32-bit
// and 64-bit ranges.
constexpr double kOddReals[] = {NAN,     INFINITY, -INFINITY, DBL_MAX, -DBL_MAX, DBL_MIN,
                                FLT_MAX, -FLT_MAX, 1e-40,     0x1p31,  -0x1p31,  0x1p63,
                                1e-6,    65536,    -1e6,      -0.0};

float narrowed(double value) {
  // Converting a finite double beyond the float range is undefined, so DBL_MAX becomes FLT_MAX
  // first. NaN and the infinities convert as they are.
  return float(std::isfinite(value) ? std::clamp<double>(value, -FLT_MAX, FLT_MAX) : value);
}

template <typename Record>
bool sameBytes(const Record& a, const Record& b) {
  // This compares padding too, which is why recordsOf clears its records with memset before
  // filling them.
  return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

bool Outcome::sameValues(const Outcome& other) const {
  // NaN counts as equal to NaN here, and 0.0 equals -0.0; lists of different length differ.
  return std::ranges::equal(values, other.values, [](double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
  });
}

Outcome perform(const Call& call, std::span<const uint8_t> bytes, Temper temper,
                WithheldTile withheld, Spoiled spoiled) {
  Scene scene{bytes, call.depths, temper, withheld, spoiled};
  call.run(scene);
  // MMX registers share the x87 state, so this is checked before finish does any floating-point
  // work.
  EXPECT_TRUE(mmxStateIsClear());
  return scene.finish();
}

namespace {

// Making the samples of a large image takes far longer than copying them, so the images that
// timed scenes have made stay here, by what they were made for, until they take too much memory.
Image& madeImage(int depth, Size size, const Layout& layout, int ordinal) {
  using Key = std::tuple<int, int, int, int, bool, bool, int, int, int, int, int, int, bool>;
  static std::map<Key, Image> made;
  static size_t bytes = 0;
  constexpr size_t kMostBytes = size_t{1} << 30;
  // The tile size is left out of the key, because Scene::image draws none for a scene with a pool.
  const Key key{depth,           size.width,      size.height,   layout.channels, layout.alpha,
                layout.planar,   layout.coi,      layout.origin, layout.align,    ordinal,
                layout.margin.x, layout.margin.y, layout.masked};
  if (const auto found = made.find(key); found != made.end()) return found->second;
  // The total is tested before the new image is added, so it can pass the limit by one image.
  if (bytes > kMostBytes) made.clear(), bytes = 0;
  Image& image = made.try_emplace(key, depth, size, layout).first->second;
  bytes += size_t(image->imageSize);
  return image;
}

}  // namespace

Image& ImagePool::take(int depth, Size size, const Layout& layout) {
  // Once images are kept, requests are answered by position alone, without a look at the
  // arguments. After a rewind a call must therefore ask for the same images in the same order.
  if (next_ == kept_.size()) {
    // Two images of a scene that are made alike have samples of their own.
    const int ordinal = int(std::ranges::count_if(kept_, [&](const Kept& kept) {
      return kept.depth == depth && kept.size == size && kept.layout == layout;
    }));
    kept_.emplace_back(depth, size, layout, madeImage(depth, size, layout, ordinal));
  }
  return kept_[next_++].image;
}

void ImagePool::rewind() {
  // Only the samples are copied back; the records are left as they are.
  for (Kept& kept : kept_) {
    std::memcpy(kept.image->imageData, kept.made->imageData, kept.made->imageSize);
  }
  next_ = 0;
}

Scene::Scene(std::span<const uint8_t> bytes, std::span<const int> depths, Temper temper,
             WithheldTile withheld, Spoiled spoiled, ImagePool* pool)
    : bytes_{bytes}, temper_{temper}, withheld_{withheld}, spoiled_{spoiled}, pool_{pool} {
  seedRandom(pick(0, 255));
  // These draws follow the order of the bytes, so moving one changes what every stored input
  // means.
  shape.depth = strays() ? pick(kAllDepths) : pick(depths);
  shape.size = {pick(1, largestSide()), pick(1, largestSide() / 2 + 2)};
  // The pool's size replaces the drawn one only after the draw, which leaves the bytes for later
  // choices in place.
  if (pool_) shape.size = pool_->size, pool_->kinds = 1, pool_->kindName.clear();
  shape.layout = anyLayout();
  if (pool_ && pool_->channels > 0) {
    shape.layout = {.channels = pool_->channels, .planar = pool_->planar};
  }
  if (shape.depth == ZEM_DEPTH_1U && !strays()) shape.layout = {};
}

// When the bytes run out, every choice is the first.
int Scene::pick(int lowest, int highest) {
  // Counted in 64 bits, as the range from INT_MIN to INT_MAX has more values than an int can hold.
  const int64_t count = int64_t{highest} - lowest + 1;
  int64_t drawn = 0;
  // Takes as many bytes as the count needs, lowest first, and none for a single choice. For 300
  // choices, bytes 5 and 2 give 5 + 2 * 256 = 517, and 517 % 300 picks the choice at offset 217.
  for (int64_t reach = 1; reach < count && !bytes_.empty(); reach *= 256) {
    drawn += reach * bytes_.front();
    bytes_ = bytes_.subspan(1);
  }
  return int(lowest + drawn % count);
}

int Scene::extent(int lowest, int highest) {
  return strays() ? pick(kLimits) : pick(lowest, highest);
}

int Scene::number(int lowest, int highest) {
  // Either an edge, or an extent that may itself stray to one of kLimits.
  return strays() ? pick(kEdges) : extent(lowest, highest);
}

int Scene::code(std::initializer_list<int> values) {
  return strays() ? number(0, 255) : pick(values);
}

double Scene::real(double lowest, double highest) {
  const DrawingState drawing;
  drewReals_ = true;
  if (strays()) return kOddReals[pick(0, int(std::size(kOddReals)) - 1)];
  // There are 241 even steps with both ends included: from 0 to 2, a draw of 120 gives 1.
  return lowest + (highest - lowest) * pick(0, 240) / 240;
}

std::optional<int> Scene::takeKind(int count) {
  // Only the first choice of kind in a timed scene is steered by the pool; later ones keep their
  // drawn values.
  if (!pool_ || choseKind_) return std::nullopt;
  choseKind_ = true;
  // The count is reported even when the pool's kind is negative, so a run with no kind set still
  // tells how many there are. Otherwise kind 7 of 5 wraps to 2.
  pool_->kinds = count;
  pool_->kindName.clear();
  if (pool_->kind < 0) return std::nullopt;
  return pool_->kind % count;
}

int Scene::kind(int lowest, int highest, std::span<const char* const> names) {
  // Drawn even if the pool's kind replaces it, so the bytes that follow keep their meaning.
  const int drawn = number(lowest, highest);
  const auto name = [&](int taken) {
    return size_t(taken) < names.size() ? names[taken] : std::to_string(lowest + taken);
  };
  const std::optional<int> taken = kindOf(highest - lowest + 1, name);
  return taken ? lowest + *taken : drawn;
}

int Scene::kind(std::initializer_list<int> values, std::span<const char* const> names) {
  const int drawn = code(values);
  const auto name = [&](int taken) {
    return size_t(taken) < names.size() ? names[taken] : std::to_string(values.begin()[taken]);
  };
  // The values need not be consecutive, so the kind is an index into the list and not an offset
  // from the lowest.
  const std::optional<int> taken = kindOf(int(values.size()), name);
  return taken ? values.begin()[*taken] : drawn;
}

float Scene::single(double lowest, double highest) {
  const DrawingState drawing;
  return narrowed(real(lowest, highest));
}

// A wild image may be wider than a few vectors.
int Scene::largestSide() const { return temper_ == Temper::kWild ? 40 : 12; }

Layout Scene::anyLayout() {
  Layout layout{.channels = pick(1, 4), .planar = oneIn(3), .origin = oneIn(4)};
  // An image of one channel gets an alpha channel only when the scene strays.
  layout.alpha = (layout.channels > 1 || strays()) && oneIn(3);
  if (oneIn(4)) layout.coi = pick(1, layout.channels);
  return layout;
}

Image& Scene::image(Shape wanted) {
  const DrawingState drawing;
  // Hides the member function: a sound shape never strays, and the short circuit spends no bytes
  // on asking.
  const auto strays = [&] { return !wanted.sound && this->strays(); };
  if (strays()) wanted.depth = pick(kAllDepths);
  if (strays()) wanted.size = {pick(1, largestSide()), pick(1, largestSide())};
  if (strays()) wanted.layout = anyLayout();
  if (strays()) wanted.whole = wanted.inMemory = false;
  if (pool_) wanted.inMemory = true;

  Layout& layout = wanted.layout;
  if (wanted.whole) layout.coi = 0;
  // A timed image keeps its channel of interest in a region that covers it.
  const bool framed = !wanted.whole && !pool_;
  if (framed && oneIn(2)) layout.margin = {pick(0, 9), pick(0, 2)};
  const int leastTile = temper_ == Temper::kWild ? 1 : 6;
  if (!wanted.inMemory && oneIn(2)) layout.tile = {pick(leastTile, 20), pick(leastTile, 12)};
  layout.masked = oneIn(2) && !pool_;
  if (pool_ && !wanted.whole) layout.margin = pool_->margin;
  // In a timed scene only the first image can carry a mask.
  if (pool_) layout.masked = pool_->masked && members_.empty();
  // Gives 4, 8, 16 or 32.
  if (framed) layout.align = 4 << pick(0, 3);

  // src_ and dst_ keep the addresses of images in members_, so adding a member must not move the
  // earlier ones.
  Member& member = members_.emplace_back(wanted.depth, wanted.size, layout, pool_);
  Image& image = member.image;
  if (wanted.model) image.setNames(wanted.model, wanted.model);
  for (int side = 0; side < 4; ++side) {
    image->borderMode[side] = number(ZEM_BORDER_CONSTANT, ZEM_BORDER_WRAP);
    image->borderConst[side] = number(0, 127);
  }
  roughen(image, wanted.sound);
  // Images are numbered from 0 in the order they are made; the spoiled and the withheld image are
  // named by that number.
  const int number = int(std::ssize(members_)) - 1;
  if (spoiled_.image == number && !wanted.sound) spoil(image, spoiled_.kind);
  image.logTiles(member.tileLog);
  if (withheld_.image == number && withheld_.delivered) {
    image.failTile(withheld_.request, withheld_.kept);
  } else if (withheld_.image == number) {
    image.withholdTile(withheld_.request);
  }
  // Taken last, so that the damage done above belongs to the snapshot and finish reports only what
  // the call itself changed.
  member.records = recordsOf(image.operator->());
  return image;
}

// Regions that leave their images, and samples that are not numbers.
void Scene::roughen(Image& image, bool sound) {
  const auto anyRect = [this] {
    return Rect{number(-2, 20), number(-2, 20), number(-1, 60), number(-1, 60)};
  };
  if (!sound && strays()) image.setRegion(anyRect(), number(0, 5));
  if (!sound && image->maskROI && strays()) image.mask().setRegion(anyRect());
  if (strays()) image.fill(number(0, 1));
  // Each round plants one odd value and then asks again, so an image may hold several.
  while (image->depth == ZEM_DEPTH_32F && strays()) {
    const double odd = narrowed(kOddReals[pick(0, int(std::size(kOddReals)) - 1)]);
    image.setSample(pick(0, image->width - 1), pick(0, image->height - 1),
                    pick(0, image->nChannels - 1), odd);
  }
}

// No record, or one field that the checks of an operation must refuse. Every other field stays as
// it was, so that a call that accepts the record all the same shows itself.
void Scene::spoil(Image& image, int kind) {
  ZemImage& record = *image.operator->();
  const auto oneOf = [this](std::initializer_list<int> values) {
    return values.begin()[pick(0, int(values.size()) - 1)];
  };
  switch (kind) {
    case 0: return image.passNull();
    case 1: record.nChannels = oneOf({0, -1, 5, INT_MIN}); return;
    case 2: record.depth = oneOf({0, 2, 7, 64, ZEM_DEPTH_SIGN, ZEM_DEPTH_SIGN | 1, -32}); return;
    case 3: record.dataOrder = oneOf({-1, 2}); return;
    case 4: record.origin = oneOf({-1, 2}); return;
    case 5: record.align = oneOf({0, 1, 2, 12, 64}); return;
    case 6: (oneIn(2) ? record.width : record.height) = oneOf({0, -1, INT_MIN}); return;
    // Smaller than any row, so that no step can be mistaken for a valid one.
    case 7: record.widthStep = oneOf({0, -1, -record.widthStep, INT_MIN}); return;
    // Nothing may rely on it.
    case 8: record.imageSize = oneOf({0, -1, record.imageSize + 1, INT_MAX}); return;
    case 9: {
      // Among these, INT_MAX + 1 and 1 + INT_MAX overflow an int, which catches checks that add
      // the offset to the extent.
      const Rect outside[] = {{record.width, 0, 1, 1},  {0, record.height, 1, 1}, {-1, 0, 2, 2},
                              {0, INT_MIN, 1, 1},       {INT_MAX, 0, 1, 1},       {0, 0, -1, 1},
                              {0, 0, INT_MIN, INT_MIN}, {1, 1, INT_MAX, INT_MAX}};
      return image.setRegion(outside[pick(0, int(std::size(outside)) - 1)], coiOf(record));
    }
    case 10: return image.setRegion(image.region(), oneOf({-1, record.nChannels + 1, INT_MIN}));
    case 11:
      // Without a mask this kind changes nothing, and neither does the next one without tiles.
      if (record.maskROI) {
        record.maskROI->depth = oneOf({ZEM_DEPTH_8U, ZEM_DEPTH_8S, ZEM_DEPTH_16U, ZEM_DEPTH_32F});
      }
      return;
    case 12:
      if (!record.tileInfo) return;
      if (oneIn(2))
        record.tileInfo->callBack = nullptr;
      else
        (oneIn(2) ? record.tileInfo->tileWidth : record.tileInfo->tileHeight) = oneOf({0, -1});
      return;
    default: return;
  }
}

Image& Scene::imageOf(int depth) {
  Shape wanted = shape;
  wanted.depth = depth;
  return image(wanted);
}

Image& Scene::plane(int depth) {
  Shape wanted = shape;
  wanted.depth = depth;
  // Starts from a default layout and keeps only the origin, so the scene's channels, plane order
  // and channel of interest do not carry over.
  wanted.layout = {.origin = shape.layout.origin};
  return image(wanted);
}

Image& Scene::src() { return *(src_ ? src_ : src_ = &image()); }

// Chosen once and then fixed; a stray scene works in place by making the source its own
// destination.
Image& Scene::dst() { return *(dst_ ? dst_ : dst_ = strays() ? &src() : &image()); }

Image& Scene::dstOrSrc() { return oneIn(4) ? src() : dst(); }

// Without the names, which the colour conversions write, and the last tile's address.
std::vector<Scene::Records> Scene::recordsOf(const ZemImage* image) {
  std::vector<Records> all;
  // Follows the chain of masks, so a change to a mask's record is noticed as well.
  for (; image; image = image->maskROI) {
    Records& records = all.emplace_back();
    std::memset(&records, 0, sizeof records);
    std::memcpy(&records.image, image, sizeof *image);
    std::memset(records.image.colorSpace, 0, sizeof image->colorSpace);
    std::memset(records.image.channelSeq, 0, sizeof image->channelSeq);
    if (image->roi) records.roi = *image->roi;
    if (image->tileInfo) records.tiles = *image->tileInfo;
    records.tiles.tileData = nullptr;
  }
  return all;
}

Outcome Scene::finish() {
  // The emulator that runs i386 code rounds a double that it loads to the caller's precision.
  const DrawingState drawing;
  // The error status is read here, before it is reset below for the next scene.
  Outcome outcome{failed_ || zemGetErrStatus() < 0, results_};
  outcome.stretches.push_back({0, int(std::ssize(results_))});
  outcome.givenReals = drewReals_;
  zemSetErrStatus(ZEM_OK);
  for (const Passed& passed : passed_) EXPECT_TRUE(passed.unchanged()) << "a parameter has changed";
  for (Member& member : members_) {
    EXPECT_TRUE(std::ranges::equal(member.records, recordsOf(member.image.operator->()),
                                   sameBytes<Records>))
        << "a record has changed";
    const Samples samples = member.image.samples();
    outcome.values.insert(outcome.values.end(), samples.begin(), samples.end());
    // Stretches divide the flat list of values: three results and an 8-bit image of 12 samples
    // give {0, 3} and {ZEM_DEPTH_8U, 12} over 15 values. The depth is the one the image was made
    // with, since a spoiled record may show another.
    outcome.stretches.push_back({member.depth, int(std::ssize(samples))});
    outcome.tileRequests.push_back(
        int(std::ranges::count_if(member.tileLog, [](char c) { return c == 'R' || c == 'W'; })));
  }
  return outcome;
}

}  // namespace zem::test
