// The SSE build's masked rows write the selected samples and no other byte: not even a byte written
// back with the value it had, which would undo what another writer put there meanwhile.
#include <sys/mman.h>

#include <climits>
#include <cstring>

#include "support/fixture.h"

namespace zem::test {
namespace {

constexpr size_t kPage = 4096;

// An untiled image of two rows of 64 bytes, whose memory from about the middle of the second row on
// is read-only: a write there ends the test with a fault. The mask leaves those pixels out.
class HalfReadOnly {
 public:
  static constexpr int kRowBytes = 64;
  // Those of a masked store, counted from the row's start.
#ifdef __x86_64__
  static constexpr int kGroupBytes = 16;
#else
  static constexpr int kGroupBytes = 8;
#endif

  // The boundary lies inside a group whose bytes before it are all selected: a kernel that writes
  // a partly selected group whole faults. A processor that faults on the bytes that a masked store
  // leaves out allows no more than a boundary between two groups.
  static int writableBytes() {
    return kRowBytes + 2 * kGroupBytes + (maskedStoresFaultOnLeftOutBytes() ? 0 : 4);
  }

  explicit HalfReadOnly(int depth)
      : mapping_{static_cast<uint8_t*>(
            mmap(nullptr, 2 * kPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0))},
        width_{kRowBytes / (bitsPerSample(depth) / 8)},
        writableBytes_{writableBytes()},
        mask_{ZEM_DEPTH_1U, {width_, 2}} {
    if (mapping_ == MAP_FAILED) std::abort();
    record_ =
        zemCreateImageHeader(1, 0, depth, "GRAY", "GRAY", ZEM_ORDER_PIXEL, ZEM_ORIGIN_TOP_LEFT, 4,
                             width_, 2, nullptr, nullptr, nullptr, nullptr);
    record_->imageData = reinterpret_cast<char*>(mapping_ + kPage - writableBytes_);
    for (int i = 0; i < 2 * kRowBytes; ++i) bytes()[i] = static_cast<uint8_t>(randomInt(0, 255));
    // A first group of pixels all selected, so are those of the boundary's group, and then a random
    // choice.
    mask_.fill([&](int x, int y, int) {
      return selectable(x, y) &&
             ((x < 16 && y == 0) || beforeBoundary(x, y) || randomInt(0, 2) != 0);
    });
    record_->maskROI = mask_;
    std::memcpy(before_, bytes(), sizeof before_);
    mprotect(mapping_ + kPage, kPage, PROT_READ);
  }
  ~HalfReadOnly() {
    zemDeallocate(record_, ZEM_FREE_HEADER);
    munmap(mapping_, 2 * kPage);
  }
  HalfReadOnly(const HalfReadOnly&) = delete;
  HalfReadOnly& operator=(const HalfReadOnly&) = delete;

  operator ZemImage*() const { return record_; }
  int width() const { return width_; }

  bool selected(int x, int y) const { return mask_.sample(x, y) != 0; }

  // The sample as it was before the call, and as it is now.
  template <class T>
  T before(int x, int y) const {
    T sample;
    std::memcpy(&sample, before_ + y * kRowBytes + x * sizeof(T), sizeof sample);
    return sample;
  }
  template <class T>
  T now(int x, int y) const {
    T sample;
    std::memcpy(&sample, bytes() + y * kRowBytes + x * sizeof(T), sizeof sample);
    return sample;
  }

 private:
  int offset(int x, int y) const { return y * kRowBytes + x * (kRowBytes / width_); }
  bool selectable(int x, int y) const { return offset(x, y) < writableBytes_; }
  bool beforeBoundary(int x, int y) const {
    return offset(x, y) >= writableBytes_ / kGroupBytes * kGroupBytes;
  }
  uint8_t* bytes() const { return reinterpret_cast<uint8_t*>(record_->imageData); }

  uint8_t* mapping_;
  int width_;
  int writableBytes_;
  Image mask_;
  ZemImage* record_ = nullptr;
  uint8_t before_[2 * kRowBytes];
};

// Calls `operation` with the image as source and destination, and compares each sample with
// model(old sample) where the mask selects it, and with the old sample elsewhere.
template <class T>
void expectOnlySelectedChange(int depth, const std::function<void(ZemImage*)>& operation,
                              const std::function<long long(long long)>& model) {
  const HalfReadOnly image{depth};
  operation(image);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const T old = image.before<T>(x, y);
      const auto expected = image.selected(x, y) ? limited(double(model(old)), depth) : old;
      ASSERT_EQ(image.now<T>(x, y), expected) << depthName(depth) << " pixel " << x << ',' << y;
    }
  }
}

TEST(MaskedStores, ConstantsWriteOnlyTheSelectedSamples) {
  // The 8-bit values cover each way that the kernels split a constant.
  for (const int value : {37, -37, 200, -200, 255}) {
    SCOPED_TRACE(value);
    const auto direct = [value](ZemImage* image) { zemSubtractS(image, image, value, 0); };
    const auto flipped = [value](ZemImage* image) { zemSubtractS(image, image, value, 2); };
    expectOnlySelectedChange<uint8_t>(ZEM_DEPTH_8U, direct, [=](long long s) { return s - value; });
    expectOnlySelectedChange<int8_t>(ZEM_DEPTH_8S, direct, [=](long long s) { return s - value; });
    expectOnlySelectedChange<uint8_t>(ZEM_DEPTH_8U, flipped,
                                      [=](long long s) { return value - s; });
    expectOnlySelectedChange<int8_t>(ZEM_DEPTH_8S, flipped, [=](long long s) { return value - s; });
    expectOnlySelectedChange<uint16_t>(ZEM_DEPTH_16U, direct,
                                       [=](long long s) { return s - value; });
    expectOnlySelectedChange<int32_t>(ZEM_DEPTH_32S, flipped,
                                      [=](long long s) { return value - s; });
  }
  expectOnlySelectedChange<uint8_t>(
      ZEM_DEPTH_8U, [](ZemImage* image) { zemRShiftS(image, image, 3); },
      [](long long s) { return s >> 3; });
}

TEST(MaskedStores, TwoImagesWriteOnlyTheSelectedSamples) {
  const struct {
    void (*call)(const ZemImage*, const ZemImage*, ZemImage*);
    long long (*model)(long long);
  } operations[] = {{zemAdd, [](long long s) { return 2 * s; }},
                    {zemSubtract, [](long long) { return 0LL; }},
                    {zemAnd, [](long long s) { return s; }},
                    {zemXor, [](long long) { return 0LL; }}};
  for (const auto& operation : operations) {
    const auto onItself = [&](ZemImage* image) { operation.call(image, image, image); };
    expectOnlySelectedChange<uint8_t>(ZEM_DEPTH_8U, onItself, operation.model);
    expectOnlySelectedChange<int8_t>(ZEM_DEPTH_8S, onItself, operation.model);
  }
  expectOnlySelectedChange<int16_t>(
      ZEM_DEPTH_16S, [](ZemImage* image) { zemXor(image, image, image); },
      [](long long) { return 0LL; });
}

// The bytes that the mask leaves out may change meanwhile, by another writer: no store writes one
// back as it read it.
TEST(MaskedStores, WriteNoLeftOutByteBack) {
  const struct {
    const char* name;
    int depth;
    void (*call)(ZemImage* image);
  } operations[] = {
      {"zemSubtractS", ZEM_DEPTH_8U, [](ZemImage* image) { zemSubtractS(image, image, 37, 0); }},
      {"zemSubtractS", ZEM_DEPTH_32S, [](ZemImage* image) { zemSubtractS(image, image, 37, 2); }},
      {"zemAdd", ZEM_DEPTH_8S, [](ZemImage* image) { zemAdd(image, image, image); }},
      {"zemXor", ZEM_DEPTH_16S, [](ZemImage* image) { zemXor(image, image, image); }},
  };
  for (const auto& operation : operations) {
    Image image{operation.depth, {67, 3}, {.masked = true}};
    const int sampleBytes = bitsPerSample(operation.depth) / 8;
    std::vector<uint8_t*> leftOut;
    for (int y = 0; y < 3; ++y) {
      uint8_t* row = reinterpret_cast<uint8_t*>(image->imageData) + y * image->widthStep;
      for (int x = 0; x < 67; ++x) {
        if (image.selects(x, y)) continue;
        for (int k = 0; k < sampleBytes; ++k) leftOut.push_back(row + x * sampleBytes + k);
      }
    }
    EXPECT_EQ(bytesWrittenBack(leftOut, [&] { operation.call(image); }), 0)
        << operation.name << ", " << depthName(operation.depth);
    EXPECT_EQ(zemGetErrStatus(), ZEM_OK);
  }
}

}  // namespace
}  // namespace zem::test
