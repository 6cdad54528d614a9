// The image core: records, memory and the error status.
#include <climits>
#include <cstring>

#include "support/fixture.h"

namespace zem::test {
namespace {

// Creates a bare record without sample data. The channel sequence is deliberately one letter
// longer than the four that the record keeps.
ZemImage* createHeader(int channels, int depth, int order, int align, Size size,
                       ZemTileInfo* tiles = nullptr) {
  return zemCreateImageHeader(channels, 0, depth, "RGB", "BGRAX", order, ZEM_ORIGIN_TOP_LEFT, align,
                              size.width, size.height, nullptr, nullptr, nullptr, tiles);
}

// Stands in where a tile callback must be non-null but its work does not matter.
void ignoreTile(ZemImage*, int, int, int) {}

TEST(Core, HeaderFollowsFromItsFields) {
  // The step is the row's bytes rounded up to the alignment: 33 one-bit samples take 5 bytes,
  // hence 8. The planar row has 5 floats, 20 bytes, hence 24, and 24 * 3 rows * 3 planes gives
  // 216.
  const struct {
    int channels, depth, order, align, width, step, size;
  } cases[] = {
      {1, ZEM_DEPTH_1U, ZEM_ORDER_PIXEL, 4, 33, 8, 24},
      {1, ZEM_DEPTH_8U, ZEM_ORDER_PIXEL, 32, 5, 32, 96},
      {3, ZEM_DEPTH_16S, ZEM_ORDER_PIXEL, 4, 5, 32, 96},
      {3, ZEM_DEPTH_32F, ZEM_ORDER_PLANE, 8, 5, 24, 216},
  };
  for (const auto& c : cases) {
    ZemImage* image = createHeader(c.channels, c.depth, c.order, c.align, {c.width, 3});
    EXPECT_EQ(image->widthStep, c.step);
    EXPECT_EQ(image->imageSize, c.size);
    // Four bytes are compared, so the zero that pads the three-letter name is checked as well.
    EXPECT_EQ(std::memcmp(image->colorSpace, "RGB\0", 4), 0);
    EXPECT_EQ(std::memcmp(image->channelSeq, "BGRA", 4), 0);
    EXPECT_EQ(zemCheckImageHeader(image), ZEM_OK);
    zemDeallocateHeader(image);
  }
}

TEST(Core, OnlyATiledImageMayOutgrowAnInt) {
  // 60000 * 60000 is 3.6e9 bytes, above INT_MAX at 2147483647.
  const Size huge{60000, 60000};
  EXPECT_EQ(createHeader(1, ZEM_DEPTH_8U, ZEM_ORDER_PIXEL, 4, huge), nullptr);
  EXPECT_TRUE(reported(ZEM_ERR_BAD_SIZE, "zemCreateImageHeader", "Image is too large"));

  ZemImage* tiled = createHeader(1, ZEM_DEPTH_8U, ZEM_ORDER_PIXEL, 4, huge,
                                 zemCreateTileInfo(ignoreTile, nullptr, 64, 64));
  // A tiled record stores 0 in place of a size that an int cannot hold, and the check accepts it.
  EXPECT_EQ(tiled->imageSize, 0);
  EXPECT_EQ(zemCheckImageHeader(tiled), ZEM_OK);
  // Asking for the samples in one block needs the full size again, so this fails where creating
  // the header did not.
  zemAllocateImage(tiled, 0, 0);
  EXPECT_EQ(tiled->imageData, nullptr);
  EXPECT_TRUE(reported(ZEM_ERR_BAD_SIZE, "zemAllocateImage", "Image is too large"));
  zemDeallocate(tiled, ZEM_FREE_ALL);
}

// The record takes its attachments as they come; only the check looks at them.
TEST(Core, TheHeaderTakesTileInformationUnread) {
  // In turn: no callback, a zero and a negative tile size, and a tile whose area of 2^60 samples
  // overflows an int.
  for (ZemTileInfo tiles : {ZemTileInfo{nullptr, nullptr, nullptr, 4, 4},
                            ZemTileInfo{ignoreTile, nullptr, nullptr, 0, -4},
                            ZemTileInfo{ignoreTile, nullptr, nullptr, 1 << 30, 1 << 30}}) {
    ZemImage* image = createHeader(1, ZEM_DEPTH_8U, ZEM_ORDER_PIXEL, 4, {5, 3}, &tiles);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->tileInfo, &tiles);
    EXPECT_EQ(zemCheckImageHeader(image), tiles.callBack ? ZEM_ERR_BAD_SIZE : ZEM_ERR_NULL_PTR);
    zemDeallocateHeader(image);
    // The check has set the error status, which would otherwise carry over into the next round.
    zemSetErrStatus(ZEM_OK);
  }
}

TEST(Core, CheckJudgesOnlyTheRecordsOwnFields) {
  // Each row changes one field of an otherwise valid 5 by 3 record. A step of 4 is too short for 5
  // bytes, a step of 100 is merely generous, and a height of INT_MAX overflows the image size.
  const struct {
    int ZemImage::*field;
    int value, status;
  } cases[] = {
      {&ZemImage::depth, 24, ZEM_ERR_BAD_DEPTH},
      {&ZemImage::dataOrder, 2, ZEM_ERR_BAD_ORDER},
      {&ZemImage::origin, -1, ZEM_ERR_BAD_ORIGIN},
      {&ZemImage::align, 2, ZEM_ERR_BAD_ALIGN},
      {&ZemImage::width, 0, ZEM_ERR_BAD_SIZE},
      {&ZemImage::height, INT_MAX, ZEM_ERR_BAD_SIZE},
      {&ZemImage::nChannels, 5, ZEM_ERR_BAD_CHANNELS},
      {&ZemImage::widthStep, 4, ZEM_ERR_BAD_STEP},
      {&ZemImage::widthStep, 100, ZEM_OK},
      {&ZemImage::alphaChannel, 9, ZEM_OK},
  };
  Image image{ZEM_DEPTH_8U, {5, 3}};
  // The region reaches outside the image and names channel 7 of a smaller image. The rows that
  // expect ZEM_OK show that the check does not look at it.
  image.setRegion({-1, -1, 99, 99}, 7);
  for (const auto& c : cases) {
    // The record is copied so that a bad value never reaches the image that owns the samples.
    ZemImage copy = *image;
    copy.*c.field = c.value;
    // An error is left pending to tell two outcomes apart: a failed check replaces it, and a
    // passed check neither clears nor changes it.
    zemSetErrStatus(ZEM_ERR_FAILED);
    EXPECT_EQ(zemCheckImageHeader(&copy), c.status);
    EXPECT_EQ(zemGetErrStatus(), c.status != ZEM_OK ? c.status : ZEM_ERR_FAILED);
  }
  EXPECT_EQ(zemCheckImageHeader(nullptr), ZEM_ERR_NULL_PTR);
  for (ZemTileInfo tiles : {ZemTileInfo{ignoreTile, nullptr, nullptr, 0, 4},
                            ZemTileInfo{nullptr, nullptr, nullptr, 4, 4}}) {
    ZemImage copy = *image;
    copy.tileInfo = &tiles;
    EXPECT_LT(zemCheckImageHeader(&copy), 0);
  }
}

TEST(Core, AllocationFillsAStackCopyOfAnotherSize) {
  ZemImage copy = *Image{ZEM_DEPTH_16S, {1, 1}};
  copy.width = 7;
  zemAllocateImage(&copy, 1, -40000);
  // The size follows the new width: 7 samples of 2 bytes are 14, padded to 16. The size left over
  // from width 1 must not be used.
  EXPECT_EQ(copy.imageSize, 16);
  // Index 6 is the last sample of the row, and the fill value -40000 is clamped to the lowest
  // 16-bit value.
  EXPECT_EQ(reinterpret_cast<int16_t*>(copy.imageData)[6], -32768);
  zemDeallocateImage(&copy);
  EXPECT_EQ(copy.imageData, nullptr);

  copy.depth = ZEM_DEPTH_32F;
  zemAllocateImageFP(&copy, 1, 1.5F);
  EXPECT_EQ(reinterpret_cast<float*>(copy.imageData)[6], 1.5F);
  zemDeallocateImage(&copy);

  // Makes the next allocation fail. The record must then show no data and the status must name the
  // cause.
  failAllocation(1);
  zemAllocateImage(&copy, 1, 0);
  EXPECT_EQ(copy.imageData, nullptr);
  EXPECT_EQ(zemGetErrStatus(), ZEM_ERR_NO_MEMORY);
}

TEST(Core, DeallocateFreesTheNamedParts) {
  ZemImage* image = createHeader(1, ZEM_DEPTH_1U, ZEM_ORDER_PIXEL, 4, {8, 8});
  image->roi = zemCreateROI(0, 1, 2, 3, 4);
  image->maskROI = createHeader(1, ZEM_DEPTH_1U, ZEM_ORDER_PIXEL, 4, {8, 8});
  zemAllocateImage(image, 0, 0);
  zemAllocateImage(image->maskROI, 0, 0);
  zemDeallocate(image, ZEM_FREE_ROI | ZEM_FREE_MASK);
  // The freed parts are set to null, so the later call cannot free them again, and the sample data
  // that was not named stays.
  EXPECT_TRUE(!image->roi && !image->maskROI && image->imageData);
  // An image may be its own mask. Freeing everything must then release the record and its samples
  // once, not twice.
  image->maskROI = image;
  zemDeallocate(image, ZEM_FREE_ALL);
}

TEST(Core, Allocators) {
  // A request for 0 bytes still yields a real, aligned block that has to be freed.
  for (void* block : {zemMalloc(0), zemMalloc(33), static_cast<void*>(zemwMalloc(3))}) {
    EXPECT_TRUE(block && reinterpret_cast<uintptr_t>(block) % 32 == 0);
    zemFree(block);
  }
  EXPECT_EQ(zemGetErrStatus(), ZEM_OK);
  EXPECT_EQ(zemMalloc(-1), nullptr);
  // This count is positive and fits an int, yet it is refused like the negative ones around it.
  EXPECT_EQ(zemiMalloc(1 << 30), nullptr);
  EXPECT_EQ(zemsMalloc(INT_MIN), nullptr);
  EXPECT_EQ(zemGetErrStatus(), ZEM_ERR_NO_MEMORY);
}

// A block freed and asked for again, of sizes on both sides of those that the C library maps
// afresh: the second must hold all its bytes (the test's allocator writes them) and keep the
// alignment of its own size, whatever the first left behind.
TEST(Core, AFreedBlockServesOnlyRequestsThatItFits) {
  constexpr int kKiB = 1 << 10, kMiB = 1 << 20;
#if defined(__linux__)
  constexpr uintptr_t kLargeAlignment = 2 * kMiB;  // blocks of 4 MiB start on a large page
#else
  constexpr uintptr_t kLargeAlignment = 32;
#endif
  // Every ordered pair is tried. The last two sizes differ by one byte: a freed block of 4 MiB - 1
  // is too short for 4 MiB, and on Linux the larger one also needs the stricter alignment.
  const int sizes[] = {100 * kKiB, 128 * kKiB, 300 * kKiB, 601 * kKiB, 4 * kMiB - 1, 4 * kMiB};
  for (const int first : sizes) {
    for (const int second : sizes) {
      SCOPED_TRACE(testing::Message() << first << " bytes, then " << second);
      void* freed = zemMalloc(first);
      ASSERT_TRUE(freed);
      zemFree(freed);
      auto* block = static_cast<unsigned char*>(zemMalloc(second));
      ASSERT_TRUE(block);
      const uintptr_t alignment = second >= 4 * kMiB ? kLargeAlignment : 32;
      EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % alignment, 0U);
      block[second - 1] = 1;
      zemFree(block);
    }
  }
}

TEST(Core, TheLastReportWins) {
  zemError(ZEM_ERR_BAD_ARG, "first", "one", "file", 1);
  // The temporary string is gone after this statement while the message is read later, so the
  // report must keep its own copy. That copy is cut to 255 characters.
  EXPECT_EQ(zemError(ZEM_ERR_FAILED, "second", std::string(999, 'x').c_str(), "file", 2),
            ZEM_ERR_FAILED);
  const char* function = nullptr;
  const char* message = nullptr;
  EXPECT_EQ(zemGetLastError(&function, &message), ZEM_ERR_FAILED);
  EXPECT_STREQ(function, "second");
  EXPECT_EQ(message, std::string(255, 'x'));
  takeReports();
  // Once the reports are taken, the message is an empty string, not null. A caller may pass null
  // for an output it does not want.
  EXPECT_EQ(zemGetLastError(nullptr, &message), ZEM_OK);
  EXPECT_STREQ(message, "");
}

}  // namespace
}  // namespace zem::test
