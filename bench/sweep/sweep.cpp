// Times every call of the tests' table of calls on large images, a few scenes for each depth that
// it serves, for scripts/bench --sweep. Prints memcpy's time per byte, then a line for each scene
// that the call accepts: its key, the best time per pixel at each side (the first scene of a depth
// only, at the second), and the call.
//
// Usage: zem_sweep_<build> [--sides 1024,2048] [--scenes 3] [--repetitions 3] [--only key,...]
//                          [--serve] [regular expression for the calls' names]
// With --serve it reads the numbers of calls in the table from its input, one a line, and times
// each in turn, ending its lines with "done" ("end" past the last call): so several builds can take
// turns, and a machine whose load changes over time weighs on all alike.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <limits>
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

struct Options {
  std::vector<int> sides{1024, 2048};
  int scenes = 3;
  int repetitions = 3;
  std::set<std::string> only;  // keys; empty for all
  bool serves = false;
  std::regex names{""};
};

std::vector<std::string> split(const std::string& list) {
  std::vector<std::string> parts;
  std::stringstream stream{list};
  for (std::string part; std::getline(stream, part, ',');) parts.push_back(part);
  return parts;
}

Options parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    const bool valued = i + 1 < argc;
    if (option == "--sides" && valued) {
      options.sides.clear();
      for (const std::string& side : split(argv[++i])) options.sides.push_back(std::stoi(side));
    } else if (option == "--scenes" && valued) {
      options.scenes = std::stoi(argv[++i]);
    } else if (option == "--repetitions" && valued) {
      options.repetitions = std::stoi(argv[++i]);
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

// Per byte.
double memcpySeconds(size_t bytes) {
  std::vector<char> from(bytes, 1), to(bytes);
  double best = std::numeric_limits<double>::infinity();
  for (int i = 0; i < 50; ++i) {
    const Clock::time_point start = Clock::now();
    std::memcpy(to.data(), from.data(), bytes);
    asm volatile("" : : "r"(to.data()) : "memory");
    best = std::min(best, secondsSince(start));
  }
  return best / double(bytes);
}

// A call that takes longer than this is timed once more at most.
constexpr double kLongCall = 0.5;

// The best time per pixel of a call on images of one size, or a NaN if it fails. The first run
// makes the images and is not timed.
double bestPerPixel(const Call& call, int depth, std::span<const uint8_t> bytes, int side,
                    bool layouts, int repetitions) {
  ImagePool pool{{side, side}, layouts};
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
  if (best != best) return best;
  best = std::numeric_limits<double>::infinity();
  for (int i = 0; i < repetitions; ++i) {
    const double seconds = run();
    best = std::min(best, seconds);
    if (seconds > kLongCall) break;
  }
  return best / (double{1.0} * side * side);
}

void timeCall(const Options& options, size_t index) {
  const Call& call = allCalls()[index];
  if (!std::regex_search(call.name, options.names)) return;
  for (const int depth : call.depths) {
    // The same bytes for every build. Images of one channel come first: they are made once for
    // all calls. Only a call that refuses all of them gets other layouts.
    std::mt19937 generator{unsigned(index * 64 + (depth & 0xFF))};
    const int attempts = 3 * options.scenes;
    int accepted = 0;
    for (int attempt = 0; attempt < 2 * attempts && accepted < options.scenes; ++attempt) {
      const bool layouts = attempt >= attempts;
      if (layouts && accepted > 0) break;
      std::array<uint8_t, 400> bytes;
      for (uint8_t& byte : bytes) byte = uint8_t(generator());
      const std::string key =
          std::to_string(index) + "/" + depthName(depth) + "/" + std::to_string(attempt);
      if (!options.only.empty() && !options.only.contains(key)) continue;
      // Growth is a matter of the call and the depth: the first scene shows it.
      const std::span<const int> sides{
          options.sides.data(), accepted == 0 || !options.only.empty() ? options.sides.size() : 1};
      std::string line = key;
      bool failed = false;
      for (const int side : sides) {
        const double seconds = bestPerPixel(call, depth, bytes, side, layouts, options.repetitions);
        failed = failed || seconds != seconds;
        if (failed) break;
        char figure[32];
        std::snprintf(figure, sizeof figure, "\t%.6g", seconds);
        line += figure;
      }
      if (failed) continue;
      if (sides.size() < options.sides.size()) line += "\t";
      ++accepted;
      std::printf("%s\t%s\n", line.c_str(), call.name);
      std::fflush(stdout);
    }
  }
}

void sweep(const Options& options) {
  // The yardstick, then memcpy on images of 32-bit samples at each side, which shows what the
  // memory alone adds as images grow.
  std::printf("memcpy\t%.6g", memcpySeconds(size_t{1} << 20));
  for (const int side : options.sides)
    std::printf("\t%.6g", memcpySeconds(size_t{4} * side * side));
  std::printf("\n");
  std::fflush(stdout);
  if (!options.serves) {
    for (size_t index = 0; index < allCalls().size(); ++index) timeCall(options, index);
    return;
  }
  for (size_t index; std::scanf("%zu", &index) == 1;) {
    if (index < allCalls().size()) timeCall(options, index);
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
