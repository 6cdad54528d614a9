# The library gtest, for the tests and the fuzzers.
include_guard(GLOBAL)

# Built from source, since there is no packaged GoogleTest for i386.
set(ZEM_GOOGLETEST_DIR /usr/src/googletest/googletest CACHE PATH "The GoogleTest sources")
add_library(gtest STATIC ${ZEM_GOOGLETEST_DIR}/src/gtest-all.cc)
target_include_directories(gtest SYSTEM PUBLIC ${ZEM_GOOGLETEST_DIR}/include)
target_include_directories(gtest PRIVATE ${ZEM_GOOGLETEST_DIR})
target_compile_options(gtest PRIVATE -w -O1)
