// Which build of the library the tests are linked against.
#pragma once

namespace zem::test {

enum class Build { kGeneric, kMmx, kSse };

Build build();

}  // namespace zem::test
