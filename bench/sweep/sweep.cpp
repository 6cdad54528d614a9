// Times every call of the tests' table of calls, for scripts/sweep. A call is timed for each depth
// that it serves, on each form of image: a size, a number of channels and how they are laid out;
// by default 1024 x 1024 with one channel, rows of odd width (1023 x 385 with one and three
// channels, 1919 x 271 with one, 641 x 240 with four), 641 x 240 with a mask on the first image,
// with three channels in plane order, and with a region from column 1 (one channel, then three),
// and the small images 32 x 32 and 7 x 5 with one and three channels; and each of its kinds
// (filter, window, kernels, taps, template, interpolation, dither, ...) in scenes of its own. The
// largest windows are kinds of one form only, the region of one channel. Only a call that refuses
// all of these forms at a depth gets the layouts that its scenes draw.
//
// Prints memcpy's time per byte and the clock's step, then a line for each scene that the call
// accepts: its key, the best time per pixel, the same on the larger size that shows growth (the
// first scene of each kind on the first form, timed a third as often), the kind's name and the
// call's. A small image (32 x 32 or less) is timed 64 times as often, so that its time per pixel,
// which is the cost of a call shared among its pixels, is as steady as a large one's. A key reads
// call/depth/size/channels/kind/scene, e.g. 58/32F/1023x385/c1/k3/s0: the size carries the column
// where a region starts (641x240@1), the channels "p" for plane order and "m" for a mask (c3p,
// c1m), "cx" stands for the layouts that the bytes draw, and the kind is its number among the
// call's (k0 if it has none).
//
// Usage: zem_sweep_<build> [--forms 1024x1024/1/2,641x240/1m/1,641x240@1/1/1/w,...]
//                          [--growth 2048x2048] [--repetitions 3] [--least 0.015] [--shard K/N]
//                          [--only key,...] [--serve] [regular expression for the calls' names]
// A form reads size/channels/scenes[/w], its size and channels written as in a key, and w to take
// the large kinds: the scenes are those of each depth, and at least one of each kind. The larger
// size that shows growth is 0x0 for none. A scene's calls go on for --least seconds at least.
// --shard K/N times only the K-th (from 0) of every N of the table's pairs of call and depth, so
// that N programs share a sweep. --only times the scenes of these keys alone (or of a call and a
// depth, such as 51/32F), whatever the other options. With --serve it reads the numbers of calls in
// the table from its input, one a line, and times each in turn, ending its lines with "done" ("end"
// past the last call): so several builds can take turns, and a machine whose load changes over time
// weighs on all alike.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "calls/scene.h"

namespace zem::test {
namespace {

using Clock = std::chrono::steady_clock;
using SceneBytes = std::array<uint8_t, 400>;

// How the images of a form are laid out beyond their size and channels.
struct Arrangement {
  bool planar = false;   // channels in plane order
  bool masked = false;   // a mask on the first image
  int regionColumn = 0;  // where a region starts, with as much of the image to its right
  bool largeKinds = false;
};

// Images that a call is timed on.
struct FormPlan {
  Size size;
  int channels;  // in pixel order unless planar; 0 for the layouts that the bytes draw
  int scenes;
  Arrangement arrangement;
};

// Images of at most this many pixels are small: what a call costs before its first pixel shows
// there, and they are timed this many times as often.
constexpr int kSmallPixels = 32 * 32;
constexpr int kSmallRepetitions = 64;

// By default a scene's calls go on for at least this long, whatever the repetitions. The first
// milliseconds of a scene run slower, in every build alike, and by how much changes from one
// process to the next: a call that mirrors a 150 KiB image and settles at 28.6 us took 32 to 51 us
// at best in its first 30 calls, and 28.6 in every process once they went on for 10 ms.
constexpr double kLeastTimed = 0.015;

struct Options {
  std::vector<FormPlan> forms{{{1024, 1024}, 1, 2},
                              {{1023, 385}, 1, 1},
                              {{1023, 385}, 3, 1},
                              {{641, 240}, 4, 1},
                              {{1919, 271}, 1, 1},
                              {{641, 240}, 1, 1, {.masked = true}},
                              {{641, 240}, 3, 1, {.planar = true}},
                              {{641, 240}, 1, 1, {.regionColumn = 1, .largeKinds = true}},
                              {{641, 240}, 3, 1, {.regionColumn = 1}},
                              {{32, 32}, 1, 1},
                              {{32, 32}, 3, 1},
                              {{7, 5}, 1, 1},
                              {{7, 5}, 3, 1}};
  Size growth{2048, 2048};  // empty for none
  int repetitions = 3;
  // A scene's calls go on for at least this many seconds, whatever the repetitions.
  double least = kLeastTimed;
  // The larger size takes long: it is timed a third as often.
  int growthRepetitions() const { return std::max(1, repetitions / 3); }
  int shard = 0;
  int shards = 1;
  std::set<std::string> only;  // keys; empty for all
  bool serves = false;
  std::regex names{""};
};

std::vector<std::string> split(const std::string& list, char separator = ',') {
  std::vector<std::string> parts;
  std::stringstream stream{list};
  for (std::string part; std::getline(stream, part, separator);) parts.push_back(part);
  return parts;
}

Size sizeOf(const std::string& text) {
  const std::vector<std::string> sides = split(text, 'x');
  if (sides.size() != 2) return {};
  return {std::stoi(sides[0]), std::stoi(sides[1])};
}

std::string nameOf(Size size) {
  return std::to_string(size.width) + "x" + std::to_string(size.height);
}

// A size with the column of its region: 641x240@1.
Size sizeAndColumn(const std::string& text, Arrangement& arrangement) {
  const size_t at = text.find('@');
  if (at != std::string::npos) arrangement.regionColumn = std::stoi(text.substr(at + 1));
  return sizeOf(text.substr(0, at));
}

// Channels with the letters of their arrangement: 3p for three planes, 1m for one masked
// channel, x for the layouts that the bytes draw. The "c" of a key may lead.
int channelsOf(const std::string& key, Arrangement& arrangement) {
  const std::string text = key.substr(key.starts_with('c') ? 1 : 0);
  arrangement.planar = text.find('p') != std::string::npos;
  arrangement.masked = text.find('m') != std::string::npos;
  return text.empty() || text.front() == 'x' ? 0 : std::stoi(text);
}

Options parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    const bool valued = i + 1 < argc;
    if (option == "--forms" && valued) {
      options.forms.clear();
      for (const std::string& form : split(argv[++i])) {
        const std::vector<std::string> parts = split(form, '/');
        FormPlan& plan = options.forms.emplace_back();
        plan.size = sizeAndColumn(parts.at(0), plan.arrangement);
        plan.channels = channelsOf(parts.at(1), plan.arrangement);
        plan.scenes = std::stoi(parts.at(2));
        plan.arrangement.largeKinds = parts.size() > 3 && parts[3] == "w";
      }
    } else if (option == "--growth" && valued) {
      options.growth = sizeOf(argv[++i]);
    } else if (option == "--repetitions" && valued) {
      options.repetitions = std::stoi(argv[++i]);
    } else if (option == "--least" && valued) {
      options.least = std::stod(argv[++i]);
    } else if (option == "--shard" && valued) {
      const std::vector<std::string> parts = split(argv[++i], '/');
      options.shard = std::stoi(parts.at(0));
      options.shards = std::max(1, std::stoi(parts.at(1)));
    } else if (option == "--serve") {
      options.serves = true;
    } else if (option == "--only" && valued) {
      for (const std::string& key : split(argv[++i])) options.only.insert(key);
    } else {
      options.names = std::regex{option};
    }
  }
  return options;
}

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Per byte. As a scene is timed, where `asScenes`: both blocks are copied back from blocks of
// their own before each copy, as the images of a scene are, and what that leaves of them in the
// caches is what the copy finds. On images larger than the last-level cache, that is memory.
double memcpySeconds(size_t bytes, bool asScenes = false) {
  std::vector<char> from(bytes, 1), to(bytes);
  std::vector<char> fromMade(asScenes ? bytes : 0, 1), toMade(asScenes ? bytes : 0, 2);
  double best = std::numeric_limits<double>::infinity();
  for (int i = 0; i < 50; ++i) {
    if (asScenes) {
      std::memcpy(from.data(), fromMade.data(), bytes);
      std::memcpy(to.data(), toMade.data(), bytes);
    }
    const Clock::time_point start = Clock::now();
    std::memcpy(to.data(), from.data(), bytes);
    asm volatile("" : : "r"(to.data()) : "memory");
    best = std::min(best, secondsSince(start));
  }
  return best / double(bytes);
}

// The least step of the clock, which no time it gives is finer than: on some machines tens of
// nanoseconds, a tenth of a small image's call.
double clockStep() {
  double step = std::numeric_limits<double>::infinity();
  for (int i = 0; i < 1000; ++i) {
    Clock::time_point start = Clock::now(), next;
    while ((next = Clock::now()) == start) {
    }
    start = next;
    while ((next = Clock::now()) == start) {
    }
    step = std::min(step, std::chrono::duration<double>(next - start).count());
  }
  return step;
}

// A call that takes longer than this is timed once more at most.
constexpr double kLongCall = 0.5;

// What a scene is timed on.
struct Form {
  Size size;
  int channels;  // in pixel order unless planar; 0 for the layouts that the bytes draw
  int kind;      // by its number among the call's
  Arrangement arrangement;
};

// The best time per pixel of a scene, or a NaN if it fails. The first run makes the images and is
// not timed; it tells how many kinds the call has, and the name of this one.
struct Timing {
  double seconds;
  int kinds;
  std::string kindName;
};

Timing bestPerPixel(const Call& call, int depth, std::span<const uint8_t> bytes, const Form& form,
                    int repetitions, double least) {
  ImagePool pool{form.size, form.channels};
  pool.kind = form.kind;
  pool.planar = form.arrangement.planar;
  pool.masked = form.arrangement.masked;
  pool.margin = {form.arrangement.regionColumn, 0};
  pool.largeKinds = form.arrangement.largeKinds;
  const auto run = [&] {
    pool.rewind();
    Scene scene{bytes, {&depth, 1}, Temper::kTame, {}, {}, &pool};
    const Clock::time_point start = Clock::now();
    call.run(scene);
    const double seconds = secondsSince(start);
    const bool failed = scene.failed();
    zemSetErrStatus(ZEM_OK);
    return failed ? std::numeric_limits<double>::quiet_NaN() : seconds;
  };
  double best = run();
  Timing timing{best, pool.kinds, pool.kindName};
  if (best != best) return timing;
  best = std::numeric_limits<double>::infinity();
  const double pixels = double{1.0} * form.size.width * form.size.height;
  if (pixels <= kSmallPixels) repetitions *= kSmallRepetitions;
  const Clock::time_point started = Clock::now();
  for (int i = 0; i < repetitions || secondsSince(started) < least; ++i) {
    const double seconds = run();
    best = std::min(best, seconds);
    if (seconds > kLongCall) break;
  }
  timing.seconds = best / pixels;
  return timing;
}

// call/depth/size/channels/kind/scene, where the size carries the column of a region (@1) and
// the channels their arrangement (p for planes, m for a mask).
std::string keyOf(size_t index, int depth, const Form& form, int attempt) {
  const Arrangement& arrangement = form.arrangement;
  std::ostringstream key;
  key << index << '/' << depthName(depth) << '/' << nameOf(form.size);
  if (arrangement.regionColumn) key << '@' << arrangement.regionColumn;
  key << "/c";
  if (form.channels > 0)
    key << form.channels;
  else
    key << 'x';
  if (arrangement.planar && form.channels > 1) key << 'p';
  if (arrangement.masked) key << 'm';
  key << "/k" << form.kind << "/s" << attempt;
  return key.str();
}

// The same bytes for every build, size and number of channels.
std::mt19937 generatorOf(size_t index, int depth) {
  return std::mt19937{unsigned(index * 64 + (depth & 0xFF))};
}

SceneBytes draw(std::mt19937& generator) {
  SceneBytes bytes;
  for (uint8_t& byte : bytes) byte = uint8_t(generator());
  return bytes;
}

// Times a scene and prints its line, unless it fails: then it says so by returning false. Its
// kinds, if any, come back in `kinds`.
bool timeScene(const Options& options, size_t index, int depth, const SceneBytes& bytes,
               const Form& form, int attempt, bool grows, int* kinds = nullptr) {
  const Call& call = allCalls()[index];
  const Timing timing = bestPerPixel(call, depth, bytes, form, options.repetitions, options.least);
  if (kinds) *kinds = timing.kinds;
  if (timing.seconds != timing.seconds) return false;
  std::string line = keyOf(index, depth, form, attempt);
  char figure[32];
  std::snprintf(figure, sizeof figure, "\t%.6g\t", timing.seconds);
  line += figure;
  if (grows && !options.growth.empty()) {
    const Form larger{options.growth, form.channels, form.kind, form.arrangement};
    const Timing large =
        bestPerPixel(call, depth, bytes, larger, options.growthRepetitions(), options.least);
    if (large.seconds == large.seconds) {
      std::snprintf(figure, sizeof figure, "%.6g", large.seconds);
      line += figure;
    }
  }
  std::printf("%s\t%s\t%s\n", line.c_str(), timing.kindName.c_str(), call.name);
  std::fflush(stdout);
  return true;
}

// The first few scenes of the call at a depth that each kind accepts in a form: its number in
// all, and at least one for each kind. Tells whether it accepted any.
bool timeForm(const Options& options, size_t index, int depth, const FormPlan& plan, bool grows) {
  constexpr int kLeastAttempts = 9;
  std::mt19937 generator = generatorOf(index, depth);
  int kinds = 1;
  std::vector<int> accepted(1);
  const auto wanted = [&] { return std::max(1, (plan.scenes + kinds - 1) / kinds); };
  const auto done = [&] {
    return std::ranges::all_of(accepted, [&](int count) { return count >= wanted(); });
  };
  const int attempts = std::max(kLeastAttempts, 3 * plan.scenes);
  for (int attempt = 0; attempt < attempts && !done(); ++attempt) {
    const SceneBytes bytes = draw(generator);
    for (int kind = 0; kind < kinds; ++kind) {
      if (accepted[kind] >= wanted()) continue;
      const Form form{plan.size, plan.channels, kind, plan.arrangement};
      int offered = kinds;
      if (timeScene(options, index, depth, bytes, form, attempt, grows && accepted[kind] == 0,
                    &offered)) {
        ++accepted[kind];
      }
      if (kind == 0 && offered != kinds) kinds = offered, accepted.resize(kinds);
    }
  }
  return std::ranges::any_of(accepted, [](int count) { return count > 0; });
}

// All forms of the call at a depth.
void timeDepth(const Options& options, size_t index, int depth) {
  bool accepted = false;
  for (const FormPlan& form : options.forms) {
    // Bits come in one channel only.
    if (depth == ZEM_DEPTH_1U && form.channels > 1) continue;
    const bool grows = &form == &options.forms.front();
    accepted = timeForm(options, index, depth, form, grows) || accepted;
  }
  if (accepted) return;
  for (const FormPlan& form : options.forms) {
    if (form.channels != 1) continue;
    timeForm(options, index, depth, {form.size, 0, form.scenes, form.arrangement},
             &form == &options.forms.front());
  }
}

void timeCall(const Options& options, size_t index, int& unit) {
  const Call& call = allCalls()[index];
  if (!std::regex_search(call.name, options.names)) return;
  for (const int depth : call.depths) {
    if (unit++ % options.shards == options.shard) timeDepth(options, index, depth);
  }
}

// The scenes of the keys that name this call. A key of a call and a depth alone, such as 51/32F,
// stands for all of their scenes.
void timeKeys(const Options& options, size_t index) {
  for (const std::string& key : options.only) {
    const std::vector<std::string> parts = split(key, '/');
    if ((parts.size() != 6 && parts.size() != 2) || parts[0] != std::to_string(index)) continue;
    const Call& call = allCalls()[index];
    const auto depth =
        std::ranges::find_if(call.depths, [&](int depth) { return parts[1] == depthName(depth); });
    if (depth == call.depths.end()) continue;
    if (parts.size() == 2) {
      timeDepth(options, index, *depth);
      continue;
    }
    // Large kinds follow the others, whose numbers are the same with them or without.
    Form form{{}, 0, std::stoi(parts[4].substr(1)), {.largeKinds = true}};
    form.size = sizeAndColumn(parts[2], form.arrangement);
    form.channels = channelsOf(parts[3], form.arrangement);
    const int attempt = std::stoi(parts[5].substr(1));
    std::mt19937 generator = generatorOf(index, *depth);
    SceneBytes bytes = draw(generator);
    for (int i = 0; i < attempt; ++i) bytes = draw(generator);
    const FormPlan& first = options.forms.front();
    const bool grows = form.size == first.size && form.channels == first.channels &&
                       form.arrangement.planar == first.arrangement.planar &&
                       form.arrangement.masked == first.arrangement.masked &&
                       form.arrangement.regionColumn == first.arrangement.regionColumn;
    timeScene(options, index, *depth, bytes, form, attempt, grows);
  }
}

void sweep(const Options& options) {
  // The yardstick, then memcpy on images of 32-bit samples of the first size and of the larger
  // one, timed as the scenes are, which shows what the memory alone adds as images grow, then the
  // clock's step.
  std::printf("memcpy\t%.6g", memcpySeconds(size_t{1} << 20));
  for (const Size& size : {options.forms.front().size, options.growth}) {
    const size_t pixels = size_t(size.width) * size_t(size.height);
    std::printf("\t%.6g", pixels > 0 ? memcpySeconds(4 * pixels, true) : 0.0);
  }
  std::printf("\t%.6g\n", clockStep());
  std::fflush(stdout);
  int unit = 0;
  const auto time = [&](size_t index) {
    options.only.empty() ? timeCall(options, index, unit) : timeKeys(options, index);
  };
  if (!options.serves) {
    for (size_t index = 0; index < allCalls().size(); ++index) time(index);
    return;
  }
  for (size_t index; std::scanf("%zu", &index) == 1;) {
    if (index < allCalls().size()) time(index);
    std::printf(index < allCalls().size() ? "done\n" : "end\n");
    std::fflush(stdout);
  }
}

}  // namespace
}  // namespace zem::test

int main(int argc, char** argv) {
  zem::test::sweep(zem::test::parse(argc, argv));
  return 0;
}
