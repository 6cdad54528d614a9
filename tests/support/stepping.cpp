// A call run one instruction at a time, while other bytes change under it.
#include <signal.h>
#include <ucontext.h>
#include <x86intrin.h>

#include <atomic>

#include "image.h"

namespace zem::test {
namespace {

constexpr unsigned kTrapFlag = 0x100;  // of EFLAGS: a trap after each instruction

struct Watch {
  std::span<uint8_t* const> bytes;
  std::vector<uint8_t> given;  // the value that each byte was given last
  int writtenBack = 0;
  std::atomic<bool> stepping{true};
};

Watch* watch = nullptr;

void onStep(int, siginfo_t*, void* context) {
  auto& flags = static_cast<ucontext_t*>(context)->uc_mcontext.gregs[REG_EFL];
  if (!watch->stepping.load()) {
    flags &= ~greg_t{kTrapFlag};
    return;
  }
  for (size_t i = 0; i < watch->bytes.size(); ++i) {
    uint8_t& byte = *watch->bytes[i];
    if (byte != watch->given[i]) ++watch->writtenBack;
    byte = watch->given[i] = static_cast<uint8_t>(byte + 1);
  }
}

}  // namespace

int bytesWrittenBack(std::span<uint8_t* const> bytes, const std::function<void()>& call) {
  Watch watched{bytes, {}};
  for (uint8_t* byte : bytes) watched.given.push_back(*byte);
  watch = &watched;
  struct sigaction action {
  }, saved{};
  action.sa_sigaction = onStep;
  action.sa_flags = SA_SIGINFO;
  sigaction(SIGTRAP, &action, &saved);
  __writeeflags(__readeflags() | kTrapFlag);
  call();
  watched.stepping.store(false);
  // The next trap clears the flag; this instruction is not the last one of the function.
  asm volatile("nop");
  sigaction(SIGTRAP, &saved, nullptr);
  watch = nullptr;
  return watched.writtenBack;
}

}  // namespace zem::test
