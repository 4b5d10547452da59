# The Windows console build, cross-built here with MinGW-w64
# (cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake): the layers, the
# console host and the program, linked statically so that the .exe imports
# only Windows' own DLLs. The terminal host, the examples, the benchmarks and
# the tests that need a POSIX system are not part of it.
include(cmake/layers.cmake)
quorvandine_layer(host_console src/hosts/console Quorvandine::host_core Quorvandine::host_keys)

# The version resource and the manifest, compiled by windres.
enable_language(RC)
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE QUORVANDINE_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)
set(QUORVANDINE_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/quorvandine.manifest)
configure_file(packaging/windows/quorvandine.manifest.in ${QUORVANDINE_MANIFEST} @ONLY)
configure_file(packaging/windows/quorvandine.rc.in quorvandine.rc @ONLY)

add_executable(quorvandine src/app/main_windows.cpp ${CMAKE_CURRENT_BINARY_DIR}/quorvandine.rc)
target_link_libraries(quorvandine PRIVATE Quorvandine::app Quorvandine::host_console)
target_compile_definitions(quorvandine PRIVATE QUORVANDINE_VERSION="${PROJECT_VERSION}")
quorvandine_options(quorvandine)
# The C++ runtime and the threads library in the .exe; stripped unless the
# build keeps debugging information. wmain: the arguments from the wide
# command line. The header's versions are Vista's (6.0), the oldest Windows
# that has every function the .exe imports (GetTickCount64 the newest of
# them). No time stamp in the header, so that the same sources give the
# same bytes.
target_link_options(quorvandine PRIVATE -static -municode -Wl,--major-os-version,6
                    -Wl,--minor-os-version,0 -Wl,--major-subsystem-version,6
                    -Wl,--minor-subsystem-version,0 -Wl,--no-insert-timestamp)
if(CMAKE_BUILD_TYPE MATCHES "^(Release|MinSizeRel)$")
  target_link_options(quorvandine PRIVATE -s)
endif()

include(CTest)
if(BUILD_TESTING)
  add_subdirectory(tests/windows)
endif()
