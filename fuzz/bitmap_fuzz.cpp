// Feeds the bitmap readers exactly the bytes that zem/bitmap.h asks a caller to vouch for, and
// writes what they accept back through the run-length encoders.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "allocator.h"
#include "zem.h"

namespace zem::fuzz {
namespace {

using Bytes = std::vector<char>;

constexpr uint64_t kLargestBitmap = 1 << 14;
constexpr int kSide = 40;

uint64_t tableBytes(const BITMAPINFOHEADER& dib) {
  const int bits = dib.biBitCount;
  if (dib.biClrUsed == 0 && (bits == 1 || bits == 4 || bits == 8)) return 4 << bits;
  const bool masks = dib.biCompression == BI_BITFIELDS && (bits == 16 || bits == 32);
  return 4 * (uint64_t{dib.biClrUsed} + (masks ? 3 : 0));
}

// A header that is refused needs no bits.
double bitsBytes(const BITMAPINFOHEADER& dib) {
  if (dib.biCompression == BI_RLE8 || dib.biCompression == BI_RLE4) return dib.biSizeImage;
  const int64_t step = (int64_t{std::max(int{dib.biWidth}, 0)} * dib.biBitCount + 31) / 32 * 4;
  const double bytes = double(step) * std::llabs(dib.biHeight);
  return bytes > INT32_MAX ? 0 : bytes;
}

// Mostly plausible values, since a header of random bytes never passes the checks.
BITMAPINFOHEADER makeHeader(FuzzedDataProvider& input) {
  BITMAPINFOHEADER dib{};
  if (input.ConsumeIntegral<uint8_t>() % 8 == 7) {
    input.ConsumeData(&dib, sizeof dib);
    return dib;
  }
  dib.biSize = sizeof dib;
  dib.biPlanes = 1;
  dib.biWidth = input.ConsumeIntegralInRange(1, kSide);
  dib.biHeight = input.ConsumeIntegralInRange(-kSide, kSide);
  dib.biBitCount = input.PickValueInArray<uint16_t>({1, 4, 8, 16, 24, 32});
  dib.biCompression = input.ConsumeIntegralInRange(BI_RGB, BI_BITFIELDS);
  dib.biClrUsed = input.ConsumeIntegral<uint8_t>();
  return dib;
}

ZemImage* makeImage(FuzzedDataProvider& input) {
  const int channels = input.PickValueInArray({1, 3, 4});
  const int depth = input.PickValueInArray({ZEM_DEPTH_1U, ZEM_DEPTH_8U, ZEM_DEPTH_16U});
  const char* sequence = input.PickValueInArray({"G", "BGR", "RGBA"});
  const int flags = input.ConsumeIntegral<uint8_t>();
  return zemCreateImageHeader(channels, 0, depth, "", sequence, flags & 1, flags >> 1 & 1, 4, kSide,
                              kSide, nullptr, nullptr, nullptr, nullptr);
}

// A run-length bitmap must hold the same picture as an uncompressed one.
void checkEncoder(const ZemImage& image, int bits, int dither, int palette) {
  if (int64_t{image.width} * image.height > kSide * kSide) return;
  Bytes pictures[2];
  for (const bool runs : {false, true}) {
    const uint32_t compression = !runs ? BI_RGB : bits == 8 ? BI_RLE8 : BI_RLE4;
    const BITMAPINFOHEADER header{
        40, image.width, image.height, 1, uint16_t(bits), compression, 0, 0, 0, 0, 0};
    Bytes block(sizeof header + tableBytes(header) +
                (image.width * bits + 31) / 32 * 4 * image.height);
    auto* dib = static_cast<BITMAPINFOHEADER*>(std::memcpy(block.data(), &header, sizeof header));
    zemConvertToDIB(&image, dib, dither, palette);
    if (zemGetErrStatus() != ZEM_OK) return;

    ZemImage back = image;
    pictures[runs].resize(image.imageSize);
    back.imageData = pictures[runs].data();
    zemConvertFromDIB(dib, &back);
  }
  if (zemGetErrStatus() != ZEM_OK || pictures[0] != pictures[1]) std::abort();
}

const BITMAPINFOHEADER* headerAt(const char* bytes) {
  return reinterpret_cast<const BITMAPINFOHEADER*>(bytes);
}

// A reader's result must agree with the status, which is then cleared.
void checkOutcome(bool failed) {
  if (failed != (zemGetErrStatus() < 0)) std::abort();
  zemSetErrStatus(ZEM_OK);
}

void run(FuzzedDataProvider& input, ZemImage* image) {
  const int failure = input.ConsumeIntegralInRange(0, 15);
  const int bitCount = input.PickValueInArray({4, 8});
  const int dither = 1 << input.ConsumeIntegralInRange(0, 4);
  const bool medianCut = input.ConsumeIntegral<uint8_t>() == 1;  // rarely, for it is slow
  BITMAPINFOHEADER header = makeHeader(input);
  // The start of the table is enough to vary the masks and the gray ramps.
  const Bytes tableStart = input.ConsumeBytes<char>(std::min<uint64_t>(tableBytes(header), 16));
  header.biSizeImage = uint32_t(std::max<size_t>(input.remaining_bytes(), 1));
  if (tableBytes(header) > kLargestBitmap || bitsBytes(header) > kLargestBitmap) return;

  Bytes head(sizeof header + tableBytes(header));
  std::memcpy(head.data(), &header, sizeof header);
  std::copy(tableStart.begin(), tableStart.end(), head.begin() + sizeof header);
  Bytes bits(std::max<size_t>(size_t(bitsBytes(header)), 1));
  input.ConsumeData(bits.data(), bits.size());
  Bytes packed(1 + head.size() + bits.size());  // one byte in front makes it unaligned
  std::copy(bits.begin(), bits.end(), std::copy(head.begin(), head.end(), packed.begin() + 1));

  failAllocation(failure);
  checkOutcome(zemConvertFromDIBSep(headerAt(head.data()), bits.data(), image) < 0);
  int cloned = 0;
  ZemImage* whole = zemTranslateDIB(headerAt(packed.data() + 1), &cloned);
  checkOutcome(whole == nullptr);
  failAllocation(0);
  if (!whole) return;
  checkEncoder(*whole, bitCount, dither, medianCut ? ZEM_PALETTE_MEDIAN_CUT : ZEM_PALETTE_POPULATE);
  zemDeallocate(whole, cloned ? ZEM_FREE_ALL : ZEM_FREE_HEADER);
}

}  // namespace
}  // namespace zem::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input{data, size};
  zemSetErrStatus(ZEM_OK);
  ZemImage* image = zem::fuzz::makeImage(input);
  zem::fuzz::run(input, image);
  zemDeallocate(image, ZEM_FREE_ALL);
  return 0;
}
