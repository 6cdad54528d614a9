// The images and arguments of one call, all drawn from a string of bytes, so that the same bytes
// give the same call. The fault test and the fuzzer both run the table of calls on scenes.
#pragma once

#include <cstring>
#include <deque>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "support/image.h"

namespace zem::test {

class Scene;

// An entry of the table: it takes what it needs from the scene and frees what it creates.
struct Call {
  const char* name;
  std::span<const int> depths;  // those that it serves
  void (*run)(Scene&);
};

std::span<const Call> allCalls();

// A tame scene has small images that agree and arguments within their ranges. In a wild one
// anything may differ, and a number may be NaN, infinite or at the limits of its type.
enum class Temper { kTame, kWild };

// The images of the scenes that time a call, all of one size and layout, in memory: made by the
// first scene, and handed to each later one with the same bytes in the order in which
// it asks for them, with the samples that they were made with.
class ImagePool {
 public:
  // With `channels` from 1 to 4, the scenes' images have that many in pixel order, as the calls
  // allow; with 0, whatever layout the bytes draw.
  ImagePool(Size size, int channels) : size{size}, channels{channels} {}

  Image& take(int depth, Size size, const Layout& layout);
  // Puts the samples back, and starts handing out again from the first image.
  void rewind();

  const Size size;  // of the scenes' images
  const int channels;
  // How the scenes' images are laid out beyond that: channels in plane order, a region that
  // leaves this much of the image around it, and the first image with a mask drawn as the tests
  // draw masks.
  bool planar = false;
  Point margin{};
  bool masked = false;
  // Whether the calls' large kinds (the widest windows, say) are among the kinds, after the
  // others, whose numbers stay the same either way.
  bool largeKinds = false;
  // The kind that the scenes take, by its number among those that the call offers (Scene::kindOf),
  // or -1 for the one that the bytes draw. The last scene leaves how many the call offers (1 if it
  // has no kinds) and the name of the one that it took.
  int kind = -1;
  int kinds = 1;
  std::string kindName;

 private:
  struct Kept {
    Kept(int depth, Size size, const Layout& layout, const Image& made)
        : depth{depth}, size{size}, layout{layout}, image{made}, made{made} {}
    int depth;
    Size size;
    Layout layout;
    Image image;
    const Image made;
  };
  std::deque<Kept> kept_;
  size_t next_ = 0;
};

// Request number `request`, from 1, for a tile of image number `image`, from 0, gets no data; or,
// if `delivered`, gets its tile while the callback reports a failure, and then the call must
// release it unless `kept`.
struct WithheldTile {
  int image = 0;
  int request = 0;
  bool delivered = false;
  bool kept = false;
};

// Image number `image`, from 0, comes with its record spoiled in the way numbered `kind`, from 0
// to kKinds - 1. With `parameters`, the records of the other arguments are spoiled.
struct Spoiled {
  static constexpr int kKinds = 13;

  int image = -1;
  int kind = 0;
  bool parameters = false;
};

// Where a stretch of an outcome's values comes from: the samples of an image of this depth, or
// the other results (depth 0).
struct Stretch {
  int depth;
  int count;
};

// What a call left behind.
struct Outcome {
  bool failed = false;             // by the error status or by the returned value
  Samples values;                  // the other results, and then all samples of all images
  std::vector<int> tileRequests;   // by image
  std::vector<Stretch> stretches;  // of `values`, in order
  bool givenReals = false;         // whether the call was given a drawn double or float

  bool sameValues(const Outcome& other) const;
};

// Runs a call and clears the status. A changed record (of an image or of a parameter), a held tile,
// a write to row padding and an uncleared MMX state are test failures.
Outcome perform(const Call& call, std::span<const uint8_t> bytes, Temper temper,
                WithheldTile withheld = {}, Spoiled spoiled = {});

// What the images of a call have in common, unless the call changes it for one of them.
struct Shape {
  int depth;
  Size size;  // of the region
  Layout layout;
  bool whole = false;     // no region
  bool inMemory = false;  // no tiles
  const char* model = nullptr;
  // As wanted, with a region inside it, and never spoiled: for the entries that trust their caller.
  bool sound = false;
};

class Scene {
 public:
  Scene(std::span<const uint8_t> bytes, std::span<const int> depths, Temper temper,
        WithheldTile withheld, Spoiled spoiled, ImagePool* pool = nullptr);

  // Always within the range.
  int pick(int lowest, int highest);
  bool oneIn(int n) { return pick(1, n) == n; }
  int pick(std::span<const int> values) { return values[pick(0, int(values.size()) - 1)]; }

  // Within the range, or one of the values, unless the scene is wild. Reals, and the samples of new
  // images, come out the same whatever floating-point state the calls are made under.
  int number(int lowest, int highest);
  int code(std::initializer_list<int> values);
  double real(double lowest, double highest);

  // A call's choice among its kinds (the filter, the window's shape, the interpolation): drawn
  // like any other, except in a timed scene that takes one kind of its own, whose number among
  // the `count` this gives. Only the first such choice of a scene is its kind; `name(number)`
  // tells it.
  template <class Name>
  std::optional<int> kindOf(int count, Name name) {
    const std::optional<int> taken = takeKind(count);
    if (taken) pool_->kindName = name(*taken);
    return taken;
  }
  // The same for a number or a code, whose value names the kind unless `names` does.
  int kind(int lowest, int highest, std::span<const char* const> names = {});
  int kind(std::initializer_list<int> values, std::span<const char* const> names = {});
  // Whether the scene is timed, on the images of a pool.
  bool timed() const { return pool_ != nullptr; }
  // Whether a timed scene may take a call's large kinds.
  bool takesLargeKinds() const { return pool_ && pool_->largeKinds; }
  float single(double lowest, double highest);

  // A number that sets the cost of a call: a wild one is never merely large.
  int extent(int lowest, int highest);

  // A new image, with a region, mask, tiles and borders of its own. It lives as long as the scene.
  Image& image(Shape wanted);
  Image& image() { return image(shape); }
  Image& imageOf(int depth);
  Image& plane(int depth);  // one channel

  // The first source and the destination, made on first use. The second form is sometimes src().
  Image& src();
  Image& dst();
  Image& dstOrSrc();

  // Whether the records of parameters are to be spoiled.
  bool spoilsParameters() const { return spoiled_.parameters; }

  // A copy of a parameter's record for the call, which must give it back unchanged. If parameters
  // are spoiled, it is null instead, or `spoil` gives it an impossible field.
  template <class Record>
  Record* record(const Record* given, void (*spoil)(Scene&, Record&)) {
    if (!given || (spoilsParameters() && oneIn(3))) return nullptr;
    Passed& passed = passed_.emplace_back(sizeof *given);
    auto* copy = static_cast<Record*>(std::memcpy(passed.copy.get(), given, sizeof *given));
    if (spoilsParameters()) spoil(*this, *copy);
    passed.keep();
    return copy;
  }

  // Record a returned status, and any other result.
  void status(int returned) { failed_ = failed_ || returned < 0; }
  void keep(double value) { results_.push_back(value); }

  Outcome finish();
  // Whether the call has failed so far, by the error status or by a returned value.
  bool failed() const { return failed_ || zemGetErrStatus() < 0; }

  Shape shape;

 private:
  // The records of an image as the caller made them.
  struct Records {
    ZemImage image;
    ZemROI roi;
    ZemTileInfo tiles;
  };

  struct Member {
    Member(int depth, Size size, const Layout& layout, ImagePool* pool)
        : depth{depth},
          owned{pool ? nullptr : std::make_unique<Image>(depth, size, layout)},
          image{pool ? pool->take(depth, size, layout) : *owned} {}

    int depth;  // of its samples, whatever its record says
    std::string tileLog;
    std::unique_ptr<Image> owned;
    Image& image;
    std::vector<Records> records;  // its own and its mask's
  };

  std::optional<int> takeKind(int count);
  static std::vector<Records> recordsOf(const ZemImage* image);
  bool strays() { return temper_ == Temper::kWild && oneIn(16); }
  int largestSide() const;
  Layout anyLayout();
  void roughen(Image& image, bool sound);
  void spoil(Image& image, int kind);

  std::span<const uint8_t> bytes_;
  Temper temper_;
  WithheldTile withheld_;
  Spoiled spoiled_;
  ImagePool* pool_;
  std::deque<Member> members_;
  Image* src_ = nullptr;
  Image* dst_ = nullptr;
  Samples results_;
  bool failed_ = false;
  bool drewReals_ = false;
  bool choseKind_ = false;
  // A parameter's record as passed, and as it was then.
  struct Passed {
    explicit Passed(size_t size) : copy{std::make_unique<unsigned char[]>(size)}, was(size) {}
    void keep() { std::memcpy(was.data(), copy.get(), was.size()); }
    bool unchanged() const { return std::memcmp(was.data(), copy.get(), was.size()) == 0; }

    std::unique_ptr<unsigned char[]> copy;
    std::vector<unsigned char> was;
  };
  std::deque<Passed> passed_;
};

}  // namespace zem::test
