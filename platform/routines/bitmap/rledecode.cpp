// Decoding the run-length streams of bitmaps, which may be hostile.
#include <cstring>

#include "dib.h"

namespace zem {
namespace {

// One set of texts per depth lets both depths share the decoder. The sets below are filled by
// position, so a field moved here has to move there too.
struct Messages {
  const char* memory;
  const char* overrun;
  const char* width;
  const char* height;
  const char* delta;
  const char* end;
};

constexpr Messages kRle8{"Not enough memory to decompress BI_RLE8 DIB at DIB",
                         "Incorrect format of BI_RLE8 DIB (mismatch biHeight or biWidth)",
                         "Incorrect format of BI_RLE8 DIB (mismatch biWidth)",
                         "Incorrect format of BI_RLE8 DIB (mismatch biHeight)",
                         "Incorrect format of BI_RLE8 DIB (bad Delta command)",
                         "Incorrect format of BI_RLE8 DIB (mismatch biSizeImage)"};
constexpr Messages kRle4{"Not enough memory to decompress BI_RLE4 DIB at DIB",
                         "Incorrect format of BI_RLE4 DIB (mismatch biHeight or biWidth)",
                         "Incorrect format of BI_RLE4 DIB (mismatch biWidth)",
                         "Incorrect format of BI_RLE4 DIB (mismatch biHeight)",
                         "Incorrect format of BI_RLE4 DIB (bad Delta command)",
                         "Incorrect format of BI_RLE4 DIB (mismatch biSizeImage)"};

// Each step gives what is wrong with the stream, or null. The position never leaves
// 0 <= x <= width and 0 <= y <= height.
template <int kBits>
class Decoder {
 public:
  static constexpr const Messages& kMessages = kBits == 8 ? kRle8 : kRle4;

  Decoder(const BITMAPINFOHEADER& dib, const void* stream, uint8_t* rows)
      : next_{static_cast<const uint8_t*>(stream)},
        left_{dib.biSizeImage != 0 ? dib.biSizeImage : kHighest<int64_t>},
        rows_{rows},
        rowStep_{rowStepOf(dib)},
        size_{dib.biWidth, dib.biHeight} {}

  const char* run() {
    // A negative height marks a top-down bitmap. It is refused before anything is read, as no y
    // could satisfy 0 <= y <= height.
    if (size_.height < 0) return kMessages.overrun;
    while (const uint8_t* pair = take(2)) {
      if (pair[0] == kEscape && pair[1] == kEndOfBitmap) {
        // The end may come while the last row is still open or after its end-of-line code: with
        // height 4, y may be 3 or 4, while 2 is a fault. The last row need not be full.
        return at_.y >= size_.height - 1 ? nullptr : kMessages.height;
      }
      if (const char* fault = obey(pair)) return fault;
    }
    return kMessages.end;
  }

 private:
  static constexpr int kPerByte = 8 / kBits;

  // The next bytes of the stream; null if it has too few.
  const uint8_t* take(int count) {
    if (count > left_) return nullptr;
    left_ -= count;
    return std::exchange(next_, next_ + count);
  }

  // A first byte other than the escape is a run length. After an escape the second byte is a code
  // or, failing that, a literal's pixel count; run() has already dealt with the end of the bitmap.
  const char* obey(const uint8_t* pair) {
    if (pair[0] != kEscape) return repeat(pair[0], pair[1]);
    if (pair[1] == kEndOfLine) return endLine();
    return pair[1] == kDelta ? skip() : copyLiteral(pair[1]);
  }

  // With width 10 and x 7, three pixels fit and four do not. At y == height nothing fits, though
  // the position itself is allowed.
  bool hasRoom(int count) const { return at_.y < size_.height && count <= size_.width - at_.x; }
  // Checks nothing itself: callers ask hasRoom() for the whole count first. It moves x but not y,
  // so a run does not wrap into the next row.
  void put(int index) { setIndex<kBits>(rows_ + at_.y * rowStep_, at_.x++, index); }

  const char* repeat(int count, uint8_t pattern) {
    if (!hasRoom(count)) return kMessages.overrun;
    // At 4 bits the two halves of the byte take turns: a count of 5 with 0x12 writes 1, 2, 1, 2,
    // 1.
    for (int i = 0; i < count; ++i) put(indexAt<kBits>(&pattern, i % kPerByte));
    return nullptr;
  }

  const char* copyLiteral(int count) {
    if (!hasRoom(count)) return kMessages.overrun;
    // Literals are padded to 16 bits, and the padding has to be consumed or the next pair would
    // start inside it: 5 pixels of 4 bits occupy 4 bytes, not 3.
    const uint8_t* pixels = take(GetAlignWidth(count, kBits, 2));
    if (!pixels) return kMessages.end;
    for (int i = 0; i < count; ++i) put(indexAt<kBits>(pixels, i));
    return nullptr;
  }

  const char* endLine() {
    // A row has to be full before it may end; a stream that leaves pixels out moves on by a delta
    // instead.
    if (at_.x != size_.width) return kMessages.width;
    if (at_.y == size_.height) return kMessages.overrun;
    at_ = {0, at_.y + 1};
    return nullptr;
  }

  const char* skip() {
    const uint8_t* delta = take(2);
    if (!delta) return kMessages.end;
    // Both offsets are unsigned, so the position can't move back. Landing exactly on width or
    // height is allowed, since hasRoom() then refuses pixels.
    if (delta[0] > size_.width - at_.x || delta[1] > size_.height - at_.y) return kMessages.delta;
    at_ = at_ + Point{delta[0], delta[1]};
    return nullptr;
  }

  const uint8_t* next_;
  int64_t left_;
  uint8_t* rows_;
  ptrdiff_t rowStep_;
  Size size_;
  Point at_;
};

template <int kBits>
Fault decode(const BITMAPINFOHEADER& dib, const void* stream, Buffer<uint8_t>& rows) {
  const int bytes = bitsSizeOf(dib);
  if (!rows.allocate(bytes)) return {ZEM_ERR_NO_MEMORY, Decoder<kBits>::kMessages.memory};
  // Deltas and an early end leave pixels unwritten; clearing first makes those index 0.
  std::memset(rows.data(), 0, bytes);
  const char* message = Decoder<kBits>{dib, stream, rows.data()}.run();
  return message ? Fault{ZEM_ERR_BAD_ARG, message} : Fault{};
}

}  // namespace

// Whatever is not BI_RLE8 is decoded as 4-bit runs, so the caller has to have established that the
// bitmap is run-length coded.
Fault decodeRuns(const BITMAPINFOHEADER& dib, const void* stream, Buffer<uint8_t>& rows) {
  return dib.biCompression == BI_RLE8 ? decode<8>(dib, stream, rows) : decode<4>(dib, stream, rows);
}

}  // namespace zem

using namespace zem;

// The caller owns the returned rows. A fault gives null, and its status and message are dropped.
void* ownDecompressRLE(const BITMAPINFOHEADER* dib) {
  Buffer<uint8_t> rows;
  return decodeRuns(*dib, GetImageData(dib), rows) ? nullptr : rows.release();
}
