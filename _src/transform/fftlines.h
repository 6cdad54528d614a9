// The two kinds of arithmetic of the Fourier transform, and the transforms of one line in either.
#pragma once

#include "fft.h"

namespace zem {

// Which side of a transform is real. The other is a packed spectrum.
enum class Flow { kFromReal, kToReal };

struct FloatArithmetic {
  using Value = float;
  using Twiddle = float;
  static constexpr int kScratch = kDftScratch;

  static constexpr auto buffer = ownFftGetBuffer_s;
  static constexpr auto directTable = ownDftGetTwdTbl_cCore;
  static constexpr auto fftTable = owncGetFftTwdTbl_In;
  static constexpr auto fft = owncFft;
  static constexpr auto recombineReal = owncRealRecombine, recombineCcs = owncCcsRecombine;
  static constexpr auto directReal = ownDft_cCore_Real, directCcs = ownDft_cCore_Ccs,
                        directComplex = ownDft_cCore;

  static const float* recombineTable(int order, Flow flow) {
    return flow == Flow::kFromReal ? ownFftGetTwdTbl_cCore_Real(order - 1)
                                   : owncGetFftTwdTbl_Radix2(order);
  }

  static void loadRow(int y, float* row, const OwnFftWork& w) { w.loadRow(y, row, &w); }
  static void loadColumn(float* column, const OwnFftWork& w) { w.loadCol(0, column, &w); }
  static constexpr auto saveRow = &OwnFftWork::saveRow, saveColumn = &OwnFftWork::saveCol;
  static constexpr auto saveSpectrum = &OwnFftWork::saveCcs;

  static void finish(float* values, int count, const OwnFftWork& w) {
    if (w.scale) ownsbFftMpy1(roundedTo<float>(1.0 / w.width / w.height), values, count);
  }
};

struct FixedArithmetic {
  using Value = int;
  using Twiddle = short;
  static constexpr int kScratch = 0;

  static constexpr auto buffer = ownFftGetBuffer_i;
  static constexpr auto directTable = ownDftGetTwdTbl_iCore;
  static constexpr auto fftTable = ownFftGetTwdTbl_iCore;
  static constexpr auto recombineReal = ownjRealRecombine, recombineCcs = ownjCcsRecombine;
  static constexpr auto directReal = ownDft_iCore_Real, directCcs = ownDft_iCore_Ccs,
                        directComplex = ownDft_iCore;

  static const short* recombineTable(int order, Flow) { return ownFftGetTwdTbl_iCore(order); }

  static void fft(int* data, int n, int direction, const short* table, const int* bitReverse) {
    ownFft_iCore(data, n, direction, table);
    ownBitRev1_8(data, n, bitReverse);
  }

  static void loadRow(int y, int* row, const OwnFftWork& w) {
    w.iLoadRow(y, row, &w);
    ownibFftLeftShift(row, w.width);
  }
  static void loadColumn(int* column, const OwnFftWork& w) {
    w.iLoadCol(0, column, &w);
    ownibFftLeftShift(column, w.height);
  }
  static constexpr auto saveRow = &OwnFftWork::iSaveRow, saveColumn = &OwnFftWork::iSaveCol;
  static constexpr auto saveSpectrum = &OwnFftWork::iSaveCcs;

  // Drops the fraction bits. Scaling joins that shift for a region whose sides are powers of two,
  // and for such a line from length 4 on.
  static void finish(int* values, int count, const OwnFftWork& w) {
    const int order = w.widthOrder + w.heightOrder;
    const bool isLine = w.width == 1 || w.height == 1;
    const bool shifts = w.scale && (isLine ? order >= 2 : w.widthOrder > 0 && w.heightOrder > 0);
    ownibFftRightShift(values, count, kFractionBits + (shifts ? order : 0));
    if (w.scale && !shifts) ownibFftDiv1(w.width * w.height, values, count);
  }
};

// The transforms of one length, in place. A real line of a power-of-two length from 4 on is taken
// as a complex one of half the length; any other length is transformed directly.
template <class A>
class LineTransform {
 public:
  using Value = typename A::Value;

  // False without memory.
  bool prepare(int length, int order, Flow flow, bool complexToo, OwnFftWork& work) {
    length_ = length;
    flow_ = flow;
    direction_ = work.direction;
    if (order < 2) {
      table_ = A::directTable(length);
      output_ = table_ ? A::buffer(checkedProduct({length, 2 + A::kScratch}), &work) : nullptr;
      return output_ != nullptr;
    }
    return half_.prepare(order - 1) && (table_ = A::recombineTable(order, flow)) &&
           (!complexToo || whole_.prepare(order));
  }

  // From real values to a packed row, or back.
  void real(Value* line) const {
    if (output_)
      return direct(flow_ == Flow::kFromReal ? A::directReal : A::directCcs, line, length_);
    flow_ == Flow::kFromReal ? pack(line) : unpack(line);
  }

  void complex(Value* line) const {
    if (output_) return direct(A::directComplex, line, 2 * length_);
    A::fft(line, length_, direction_, whole_.twiddles, whole_.bitReverse);
  }

 private:
  struct Tables {
    const int* bitReverse = nullptr;
    const typename A::Twiddle* twiddles = nullptr;

    bool prepare(int order) {
      return (bitReverse = ownFftGetBitRev(order)) && (twiddles = A::fftTable(order));
    }
  };

  template <class Core>
  void direct(Core core, Value* line, int values) const {
    if constexpr (A::kScratch > 0) {
      core(line, output_, length_, direction_, table_, output_ + ptrdiff_t{2} * length_);
    } else {
      core(line, output_, length_, direction_, table_);
    }
    std::copy_n(output_, values, line);
  }

  void pack(Value* line) const {
    A::fft(line, length_ / 2, direction_, half_.twiddles, half_.bitReverse);
    A::recombineReal(line, length_ / 2, direction_, table_);
    const Value odd = line[1];
    std::copy(line + 2, line + length_, line + 1);
    line[length_ - 1] = line[0] - odd;
    line[0] += odd;
  }

  void unpack(Value* line) const {
    const Value middle = line[length_ - 1];
    std::copy_backward(line + 1, line + length_ - 1, line + length_);
    line[1] = line[0] - middle;
    line[0] += middle;
    A::recombineCcs(line, length_ / 2, direction_, table_);
    A::fft(line, length_ / 2, direction_, half_.twiddles, half_.bitReverse);
  }

  int length_ = 0;
  Flow flow_ = Flow::kFromReal;
  int direction_ = 0;
  const typename A::Twiddle* table_ = nullptr;  // for the direct transform, or the recombination
  Value* output_ = nullptr;                     // only for the direct transform
  Tables half_;
  Tables whole_;
};

}  // namespace zem
