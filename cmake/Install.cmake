# Installs the headers, the six archives, the CMake package and a pkg-config file for each build.
# The i386 libraries go into the multiarch folder lib/i386-linux-gnu, beside the x86-64 ones, and
# share the headers with them; their pkg-config files carry -m32.
include(CMakePackageConfigHelpers)
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(CMAKE_INSTALL_LIBDIR lib/i386-linux-gnu CACHE PATH "Object code libraries")
  set(pkgconfig_flags "-m32 ")
endif()
include(GNUInstallDirs)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/zem)
set(pkgconfig_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

install(DIRECTORY include/ TYPE INCLUDE)

# Both kinds of description find the installation from their own place, so it can be moved.
file(RELATIVE_PATH pkgconfig_to_include
  ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_FULL_INCLUDEDIR})
foreach(build ${ZEM_BUILDS})
  install(TARGETS zem_${build} zem_core_${build})
  configure_file(cmake/zem.pc.in zem_${build}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/zem_${build}.pc DESTINATION ${pkgconfig_dir})
endforeach()

configure_package_config_file(cmake/zemConfig.cmake.in zemConfig.cmake
  INSTALL_DESTINATION ${package_dir} PATH_VARS CMAKE_INSTALL_INCLUDEDIR CMAKE_INSTALL_LIBDIR)
write_basic_package_version_file(zemConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/zemConfig.cmake ${PROJECT_BINARY_DIR}/zemConfigVersion.cmake
  DESTINATION ${package_dir})
