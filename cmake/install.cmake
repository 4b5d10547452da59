# What `cmake --install` puts in place: the program and its manual page, and
# the layers as a library for other programs: their static libraries, their
# public headers in one directory of our own, a CMake package
# (find_package(Quorvandine) gives Quorvandine::txtwnd and the rest, with
# their dependencies) and a pkg-config file.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

install(TARGETS quorvandine RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES docs/quorvandine.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Every installed header lands in include/quorvandine/ and is reached as
# <quorvandine/...> with the include root on the path, so none of our names
# lands bare on a user's include path.
set(QUORVANDINE_HEADER_DIR ${CMAKE_INSTALL_INCLUDEDIR}/quorvandine)
set(QUORVANDINE_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Quorvandine)

# A layer for the package: its library as libquorvandine_<layer>.a (a bare
# libpc.a would be anyone's), its target as Quorvandine::<layer>, and the
# headers named after it (the layer's others stay private).
function(install_layer name dir)
  set_target_properties(${name} PROPERTIES OUTPUT_NAME quorvandine_${name} EXPORT_NAME ${name})
  target_include_directories(${name} INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  install(TARGETS ${name} EXPORT QuorvandineTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
  file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/include/quorvandine/*.h)
  if(headers)
    install(FILES ${headers} DESTINATION ${QUORVANDINE_HEADER_DIR})
  endif()
endfunction()

install_layer(pc src/pc)
install_layer(host_headless src/hosts/headless)
# The key tables have no public header; the terminal host's library needs them.
install_layer(host_keys src/hosts/keys)
install_layer(host_terminal src/hosts/terminal)
install_layer(lowlevel src/lowlevel)
install_layer(txtwnd src/txtwnd)
install_layer(wndutil src/wndutil)
install_layer(dpwnd src/dpwnd)

install(EXPORT QuorvandineTargets NAMESPACE Quorvandine:: DESTINATION ${QUORVANDINE_CMAKE_DIR})
configure_package_config_file(cmake/QuorvandineConfig.cmake.in
                              ${CMAKE_BINARY_DIR}/QuorvandineConfig.cmake
                              INSTALL_DESTINATION ${QUORVANDINE_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/QuorvandineConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/QuorvandineConfig.cmake
              ${CMAKE_BINARY_DIR}/QuorvandineConfigVersion.cmake
        DESTINATION ${QUORVANDINE_CMAKE_DIR})

# The pkg-config file finds the prefix from where it lies, so an install with
# `cmake --install --prefix` elsewhere than the configured prefix still works.
file(RELATIVE_PATH QUORVANDINE_PC_TO_PREFIX /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" QUORVANDINE_PC_TO_PREFIX ${QUORVANDINE_PC_TO_PREFIX})
configure_file(cmake/quorvandine.pc.in ${CMAKE_BINARY_DIR}/quorvandine.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/quorvandine.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
