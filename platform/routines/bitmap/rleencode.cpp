// Encoding the bits of a bitmap as run lengths.
#include <cstring>

#include "dib.h"

namespace zem {
namespace {

constexpr int kLongestRun = 255;

// Counts all that it is given, and stores what fits.
class Output {
 public:
  Output(uint8_t* bytes, int capacity) : bytes_{bytes}, capacity_{capacity} {}

  void put(int first, int second) {
    if (size_ + 2 <= capacity_) {
      bytes_[size_] = static_cast<uint8_t>(first);
      bytes_[size_ + 1] = static_cast<uint8_t>(second);
    }
    size_ += 2;
  }
  int64_t size() const { return size_; }

 private:
  uint8_t* bytes_;
  int capacity_;
  int64_t size_ = 0;
};

// A run repeats one byte, which is one pixel or two in turn.
template <int kBits>
class RowEncoder {
 public:
  RowEncoder(const uint8_t* row, int width, Output& out) : row_{row}, width_{width}, out_{out} {}

  void run() {
    constexpr int kLookAhead = kBits == 8 ? 3 : 5;
    while (left() > kLookAhead) encodeNext();
    while (left() > 0) putRun(std::min(left(), kPerByte));
    out_.put(kEscape, kEndOfLine);
  }

 private:
  static constexpr int kPerByte = 8 / kBits;

  // Pixels are counted from the first one that is not encoded yet.
  int left() const { return width_ - x_; }
  int pixel(int i) const { return indexAt<kBits>(row_, x_ + i); }

  // Whether pixel i comes again one byte later, inside the row.
  bool repeats(int i) const { return i + kPerByte < left() && pixel(i) == pixel(i + kPerByte); }

  // The pixels from i on as one byte, with zeros for those from `end` on.
  int byteAt(int i, int end) const {
    int byte = 0;
    for (int k = i; k < i + kPerByte; ++k) byte = byte << kBits | (k < end ? pixel(k) : 0);
    return byte;
  }

  void putRun(int count) {
    out_.put(count, byteAt(0, count));
    x_ += count;
  }

  void putLiteral(int count) {
    out_.put(kEscape, count);
    for (int i = 0; i < count; i += 2 * kPerByte) {
      out_.put(byteAt(i, count), byteAt(i + kPerByte, count));
    }
    x_ += count;
  }

  int runLength() const {
    int count = kPerByte;
    while (count < kLongestRun && repeats(count - kPerByte)) ++count;
    return count;
  }

  // A literal ends where two pixels in a row repeat.
  int literalLength() const {
    const auto startsRun = [&](int i) { return repeats(i) && repeats(i + 1); };
    const int most = std::min(left(), kLongestRun);
    int count = kShortestLiteral;
    if constexpr (kBits == 8) {
      while (count < most && !startsRun(count)) ++count;
    } else {
      while (count < most && !startsRun(count + 1)) count += 2;
      if (count < most && !repeats(count)) ++count;
    }
    return std::min(count, most);
  }

  // Pixels just before a repetition go out as short runs, so that it is met next.
  void encodeNext() {
    if constexpr (kBits == 8) {
      if (repeats(0)) return putRun(runLength());
      if (repeats(1)) return putRun(1);
      if (!repeats(2)) return putLiteral(literalLength());
      putRun(1);
    } else {
      if (!repeats(1)) return repeats(2) ? putRun(2) : putLiteral(literalLength());
      if (repeats(0)) return putRun(runLength());
      if (!repeats(2)) putRun(2);
    }
    putRun(1);
  }

  const uint8_t* row_;
  int width_;
  Output& out_;
  int x_ = 0;
};

template <int kBits>
Fault encode(BITMAPINFOHEADER& dib, uint8_t* bits, const char* noMemory) {
  const int plainSize = bitsSizeOf(dib);
  const Buffer<uint8_t> work{plainSize};
  if (!work) return {ZEM_ERR_NO_MEMORY, noMemory};

  Output out{work.data(), plainSize};
  const ptrdiff_t rowStep = rowStepOf(dib);
  for (int y = 0; y < dib.biHeight && out.size() < plainSize; ++y) {
    RowEncoder<kBits>{bits + y * rowStep, dib.biWidth, out}.run();
  }
  out.put(kEscape, kEndOfBitmap);

  if (out.size() < plainSize) {
    dib.biSizeImage = static_cast<uint32_t>(out.size());
    std::memcpy(bits, work.data(), dib.biSizeImage);
  } else {
    dib.biCompression = BI_RGB;
  }
  return {};
}

}  // namespace

Fault encodeRuns(BITMAPINFOHEADER& dib, void* bits) {
  auto* bytes = static_cast<uint8_t*>(bits);
  return dib.biCompression == BI_RLE8
             ? encode<8>(dib, bytes, "Not enough memory to compress DIB at BI_RLE8 DIB")
             : encode<4>(dib, bytes, "Not enough memory to compress DIB at BI_RLE4 DIB");
}

}  // namespace zem

int ownCompressRLE(BITMAPINFOHEADER* dib) {
  return zem::encodeRuns(*dib, GetImageData(dib)).status;
}
