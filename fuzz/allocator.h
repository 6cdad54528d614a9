// The fuzzers' allocator, which stands in for zemMalloc at link time.
#pragma once

namespace zem::fuzz {

// Larger requests always fail, which keeps every run short.
constexpr int kLargestBlock = 1 << 20;

// Makes the n-th allocation from now fail, counting from 1; with 0, none.
void failAllocation(int n);

}  // namespace zem::fuzz
