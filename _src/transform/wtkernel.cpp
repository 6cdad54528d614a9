// Wavelet kernel records, and the checks that the wavelet functions share.
#include <string_view>

#include "guards.h"
#include "wavelet.h"
#include "x87control.h"

// Turns four filters from the caller into a kernel record that owns copies of their taps, clears
// such a record again, and implements the checker that the wavelet functions share. Each way of
// filling a record gathers the filter descriptions in a local array, checks them and ends in
// fillKernel. The checker holds on to its first failure, so checks can run in a row and their
// outcome be read once. The type field later tells zemWtFree whether the record owns its taps.
// With 4-byte pointers the record is four 4-byte fields and four 16-byte filters, 16 + 64 = 80
// bytes.
static_assert(sizeof(void*) != 4 || sizeof(ZemWtKernel) == 80);

using namespace zem;

// The result tells whether all checks so far have passed, not only this one: after a failure the
// call returns false even if holds is true, and neither reports again nor replaces the status.
// Callers may therefore ignore single results and look at the last one.
bool WaveletChecks::require(bool holds, int status, const char* message, const char* name,
                            const char* other) {
  if (holds || status_ != ZEM_OK) return status_ == ZEM_OK;
  std::array<char, 160> text{};
  size_t length = 0;
  // Puts name in place of '#' and other in place of '@', so "Error #.length < 2." with the name
  // "filt[1]" becomes "Error filt[1].length < 2.". A name must not be null if its sign occurs in
  // the message, since a string_view is built from it.
  for (const char& letter : std::string_view{message}) {
    const std::string_view part = letter == '#'   ? name
                                  : letter == '@' ? other
                                                  : std::string_view{&letter, 1};
    for (const char added : part) {
      // Text past 159 characters is dropped. The array starts zeroed and its last element is never
      // written, so the message stays terminated.
      if (length + 1 < text.size()) text[length++] = added;
    }
  }
  status_ = report_.status(status, text.data());
  return false;
}

bool WaveletChecks::requireFilter(const ZemWtFilter& filter, const char* name) {
  // A negative offset passes the comparison with the length and is caught by the last check. A
  // filter of length 4 thus accepts the offsets 0 to 3.
  return require(filter.taps != nullptr, ZEM_ERR_BAD_FILTER, "Error #.taps == NULL.", name) &&
         require(filter.length >= 2, ZEM_ERR_BAD_FILTER, "Error #.length < 2.", name) &&
         require(filter.offset < filter.length, ZEM_ERR_BAD_FILTER, "Error #.offset >= #.length.",
                 name) &&
         require(filter.offset >= 0, ZEM_ERR_BAD_FILTER, "Error #.offset < 0.", name);
}

namespace {

constexpr int kUserKernel = 9;
constexpr int kUserParam = 3;
constexpr int kFilters = 4;
// Pointers to members let one loop run over the four fields. Their order has to match that of
// Filters and Names: decomposition low and high, then reconstruction low and high.
constexpr ZemWtFilter ZemWtKernel::*kFields[kFilters] = {
    &ZemWtKernel::filtDecLow, &ZemWtKernel::filtDecHigh, &ZemWtKernel::filtRecLow,
    &ZemWtKernel::filtRecHigh};

using Filters = std::array<ZemWtFilter, kFilters>;
using Names = std::array<const char*, kFilters>;

// `filters` is a copy, since the caller's may lie in the record itself.
int fillKernel(WaveletChecks& checks, const Filters& filters, ZemWtKernel& kernel) {
  // A refused argument leaves the caller's record as it was. From the next line on its former
  // contents are overwritten without being freed, so a record that owns taps has to go through
  // zemWtFree first.
  if (checks.status() != ZEM_OK) return checks.status();
  kernel = {kUserKernel, 0, 0, kUserParam, {}, {}, {}, {}};
  std::array<Buffer<float>, kFilters> taps;
  bool allocated = true;
  for (int i = 0; i < kFilters; ++i) {
    kernel.*kFields[i] = {nullptr, filters[i].length, filters[i].offset, kUserParam};
    // After one failed allocation no more are tried, but the loop still sets the other fields. No
    // taps pointer enters the record until all four buffers exist, so a lack of memory leaves only
    // null taps in it.
    allocated = allocated && taps[i].allocate(filters[i].length);
  }
  if (!checks.require(allocated, ZEM_ERR_NO_MEMORY, "No working memory.")) return checks.status();
  for (int i = 0; i < kFilters; ++i) {
    std::memcpy(taps[i].data(), filters[i].taps, filters[i].length * sizeof(float));
    (kernel.*kFields[i]).taps = taps[i].release();
  }
  return ZEM_OK;
}

int checkAndFill(WaveletChecks& checks, const Filters& filters, const Names& names,
                 ZemWtKernel& kernel) {
  // The results can be ignored because the checker keeps the first failure, which fillKernel looks
  // at before it writes.
  for (int i = 0; i < kFilters; ++i) checks.requireFilter(filters[i], names[i]);
  return fillKernel(checks, filters, kernel);
}

}  // namespace

int zemWtInitUserFilter4(const ZemWtFilter filt[4], ZemWtKernel* wtKernel) {
  const FullPrecision precision;
  WaveletChecks checks{"zemWtInitUserFilter4"};
  if (!checks.requirePointer(wtKernel, "wtKernel") || !checks.requirePointer(filt, "filt"))
    return checks.status();
  return checkAndFill(checks, {filt[0], filt[1], filt[2], filt[3]},
                      {"filt[0]", "filt[1]", "filt[2]", "filt[3]"}, *wtKernel);
}

int zemWtInitUserFilter(const ZemWtFilter* decLow, const ZemWtFilter* decHigh,
                        const ZemWtFilter* recLow, const ZemWtFilter* recHigh,
                        ZemWtKernel* wtKernel) {
  const FullPrecision precision;
  WaveletChecks checks{"zemWtInitUserFilter"};
  const bool given =
      checks.requirePointer(wtKernel, "wtKernel") && checks.requirePointer(decLow, "decLow") &&
      checks.requirePointer(decHigh, "decHigh") && checks.requirePointer(recLow, "recLow") &&
      checks.requirePointer(recHigh, "recHigh");
  if (!given) return checks.status();
  return checkAndFill(checks, {*decLow, *decHigh, *recLow, *recHigh},
                      {"(*decLow)", "(*decHigh)", "(*recLow)", "(*recHigh)"}, *wtKernel);
}

int zemWtInitUserTaps(float* tap_filt[4], int len_filt[4], int ofs_filt[4], ZemWtKernel* wtKernel) {
  const FullPrecision precision;
  WaveletChecks checks{"zemWtInitUserTaps"};
  const bool given =
      checks.requirePointer(wtKernel, "wtKernel") && checks.requirePointer(tap_filt, "tap_filt") &&
      checks.requirePointer(len_filt, "len_filt") && checks.requirePointer(ofs_filt, "ofs_filt");
  if (!given) return checks.status();
  Filters filters;
  // A null entry of tap_filt is only copied here, not followed; the first group of checks below
  // refuses it.
  for (int i = 0; i < kFilters; ++i) filters[i] = {tap_filt[i], len_filt[i], ofs_filt[i], 0};

  // Applies one rule to all four filters before the next rule is tried. If len_filt[0] is 1 and
  // tap_filt[3] is null, the null pointer is what gets reported, whereas requireFilter would
  // finish with the first filter before it looked at the last.
  const auto requireOfEach = [&](auto holds, int status, const char* message) {
    constexpr Names kDigits{"0", "1", "2", "3"};
    for (int i = 0; i < kFilters; ++i)
      checks.require(holds(filters[i]), status, message, kDigits[i]);
  };
  requireOfEach([](auto& f) { return f.taps != nullptr; }, ZEM_ERR_NULL_PTR,
                "Null pointer by tap_filt[#] was passed.");
  requireOfEach([](auto& f) { return f.length >= 2; }, ZEM_ERR_BAD_LENGTH,
                "Error len_filt[#] < 2.");
  requireOfEach([](auto& f) { return f.offset < f.length; }, ZEM_ERR_BAD_FILTER_OFFSET,
                "Error ofs_filt[#] >= len_filt[#].");
  requireOfEach([](auto& f) { return f.offset >= 0; }, ZEM_ERR_BAD_FILTER_OFFSET,
                "Error ofs_filt[#] < 0.");
  return fillKernel(checks, filters, *wtKernel);
}

int zemWtFree(ZemWtKernel* wtKernel) {
  const FullPrecision precision;
  if (!wtKernel)
    return Reporter{"zemWtFree", "_src/zemwt"}.status(ZEM_ERR_NULL_PTR,
                                                      "Null pointer by wtKernel was passed.");
  // Only a record filled by the functions above owns its taps; one of another type is cleared and
  // nothing is freed. Clearing also resets the type, so a second call on the same record frees
  // nothing.
  if (wtKernel->type == kUserKernel) {
    for (const auto field : kFields) zemFree((wtKernel->*field).taps);
  }
  *wtKernel = {};
  return ZEM_OK;
}
