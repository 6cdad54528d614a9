# The three builds of the library, and the functions by which a folder lists its files for them.
#
# Each build is a pair of archives: zem_<build> (the operations) and zem_core_<build> (the platform
# layer). The first calls the second and never the other way round, so they link in that order.

set(ZEM_BUILDS gn vd ke)

set(ZEM_MACROS_gn _ZEM_GN)
set(ZEM_MACROS_vd _ZEM_R8 _ZEM_XR)
set(ZEM_MACROS_ke _ZEM_R8 _ZEM_XR _ZEM_XR2)

# On i386 a build may use only what its processor has. Every x86-64 processor has SSE2.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(ZEM_INSTRUCTIONS_gn -mno-mmx -mno-sse)
  set(ZEM_INSTRUCTIONS_vd -mmmx -mno-sse)
  set(ZEM_INSTRUCTIONS_ke -mmmx -msse -mno-sse2)
endif()

# Nothing here may need the C++ runtime. Samples are also moved as raw bits, hence no type-based
# aliasing.
#
# Functions and loops start on 64 bytes, the line of the processor's cache of decoded instructions:
# a short loop that straddles two lines runs at up to half its rate. With functions on 32 bytes an
# object that all three builds share came at a different offset within a line in each program, so
# that the same code ran up to twice as fast in one build as in another (Plane_8US mirrored its
# rows in a loop that straddled a line in the vector programs and not in the generic one). GCC
# aligns a loop only where its block runs at least a hundredth as often as the busiest block of
# its function; the threshold below aligns the loops of the rarer forms too, such as that one.
#
# The padding before a loop runs each time the code before it falls into the loop. For i386 clang's
# own assembler fills it with one-byte nops, up to 63 of them, as the long nop is missing from some
# processors that run i686 code; a short loop entered for every pixel paid up to a third of its
# time for them. The system's assembler, which GCC uses too, fills it with a few long forms of
# `lea` that every i386 runs, and jumps over a long stretch. Without autolinking clang writes no
# section of linker options, whose type that assembler does not know.
set(ZEM_ALIGNMENT -falign-functions=64 -falign-loops=64)
if(CMAKE_CXX_COMPILER_ID STREQUAL GNU)
  list(APPEND ZEM_ALIGNMENT --param=align-threshold=10000)
elseif(CMAKE_SIZEOF_VOID_P EQUAL 4)
  list(APPEND ZEM_ALIGNMENT -fno-integrated-as -fno-autolink)
endif()

function(zem_configure_library target)
  target_include_directories(${target} PRIVATE
    ${PROJECT_SOURCE_DIR}/include ${PROJECT_SOURCE_DIR}/_include)
  target_compile_definitions(${target} PRIVATE ZEM_DEBUG)
  target_compile_options(${target} PRIVATE
    -fno-exceptions -fno-rtti -fno-threadsafe-statics -fno-strict-aliasing -fno-math-errno
    ${ZEM_ALIGNMENT})
endfunction()

foreach(layer zem zem_core)
  add_library(${layer}_common OBJECT)
  zem_configure_library(${layer}_common)
  target_compile_options(${layer}_common PRIVATE ${ZEM_INSTRUCTIONS_gn})
  foreach(build ${ZEM_BUILDS})
    add_library(${layer}_${build} STATIC $<TARGET_OBJECTS:${layer}_common>)
    zem_configure_library(${layer}_${build})
    target_compile_definitions(${layer}_${build} PRIVATE ${ZEM_MACROS_${build}})
    target_compile_options(${layer}_${build} PRIVATE ${ZEM_INSTRUCTIONS_${build}})
    target_include_directories(${layer}_${build} INTERFACE
      $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>)
  endforeach()
endforeach()

foreach(build ${ZEM_BUILDS})
  target_link_libraries(zem_core_${build} PUBLIC m)
  target_link_libraries(zem_${build} PUBLIC zem_core_${build})
  add_library(zem::${build} ALIAS zem_${build})
endforeach()

# zem_sources(<zem | zem_core> [COMMON files] [GENERIC files] [SIMD files] [MMX files] [SSE files])
#
# COMMON files are compiled once, as plain code without a build's macros, and go into all three
# archives. The others are compiled for the builds that they name; SIMD means both MMX and SSE.
function(zem_sources layer)
  cmake_parse_arguments(PARSE_ARGV 1 FILES "" "" "COMMON;GENERIC;SIMD;MMX;SSE")
  target_sources(${layer}_common PRIVATE ${FILES_COMMON})
  target_sources(${layer}_gn PRIVATE ${FILES_GENERIC})
  target_sources(${layer}_vd PRIVATE ${FILES_SIMD} ${FILES_MMX})
  target_sources(${layer}_ke PRIVATE ${FILES_SIMD} ${FILES_SSE})
endfunction()

# Adds every family folder below `parent`.
function(zem_add_families parent)
  file(GLOB lists CONFIGURE_DEPENDS ${parent}/*/CMakeLists.txt)
  foreach(list ${lists})
    cmake_path(GET list PARENT_PATH family)
    add_subdirectory(${family})
  endforeach()
endfunction()
