# The Windows console build, cross-built here with MinGW-w64
# (cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake): the layers, the
# console host and the program, linked statically so that the .exe imports
# only Windows' own DLLs. The terminal host, the examples, the benchmarks and
# the tests that need a POSIX system are not part of it.
include(cmake/layers.cmake)
quorvandine_layer(host_console src/hosts/console Quorvandine::host_core Quorvandine::host_keys)

add_executable(quorvandine src/app/main_windows.cpp)
target_link_libraries(quorvandine PRIVATE Quorvandine::app Quorvandine::host_console)
target_compile_definitions(quorvandine PRIVATE QUORVANDINE_VERSION="${PROJECT_VERSION}")
quorvandine_options(quorvandine)
# The C++ runtime and the threads library in the .exe; stripped unless the
# build keeps debugging information.
target_link_options(quorvandine PRIVATE -static)
if(CMAKE_BUILD_TYPE MATCHES "^(Release|MinSizeRel)$")
  target_link_options(quorvandine PRIVATE -s)
endif()

include(CTest)
if(BUILD_TESTING)
  add_subdirectory(tests/windows)
endif()
