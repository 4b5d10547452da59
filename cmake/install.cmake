# What `cmake --install` puts in place, in two components that the Debian
# packages follow: `program` (the solver, its manual page, its copyright and
# changelog) and `dev` (the layers as a library for other programs: their
# static libraries, their public headers in one directory of our own, a CMake
# package, find_package(Quorvandine) giving Quorvandine::txtwnd and the rest
# with their dependencies, and a pkg-config file per host). Included before
# the layers' folders: each folder calls the functions below for what it
# installs (quorvandine_layer(... INSTALL ...), quorvandine_install_program,
# quorvandine_pkg_config).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# Debian's documents: the copyright file (upstream's own, in packaging/:
# nothing here reads debian/, which the upstream tarball does not hold) and
# a changelog compressed without a time stamp, and the manual page
# compressed too, so an install under /usr is what a Debian package holds.
set(QUORVANDINE_GZ_DIR ${PROJECT_BINARY_DIR}/gz)
function(quorvandine_gzip source name)
  add_custom_command(OUTPUT ${QUORVANDINE_GZ_DIR}/${name}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${QUORVANDINE_GZ_DIR}
                     COMMAND gzip -9nc ${source} > ${QUORVANDINE_GZ_DIR}/${name}
                     DEPENDS ${source} VERBATIM)
endfunction()
quorvandine_gzip(${PROJECT_SOURCE_DIR}/docs/quorvandine.1 quorvandine.1.gz)
quorvandine_gzip(${PROJECT_SOURCE_DIR}/packaging/changelog changelog.gz)
# The guide compressed as Debian compresses a document of more than 4 KiB.
quorvandine_gzip(${PROJECT_SOURCE_DIR}/docs/library.md library.md.gz)
add_custom_target(quorvandine_gz ALL DEPENDS ${QUORVANDINE_GZ_DIR}/quorvandine.1.gz
                                             ${QUORVANDINE_GZ_DIR}/changelog.gz
                                             ${QUORVANDINE_GZ_DIR}/library.md.gz)

foreach(package_and_component quorvandine:program libquorvandine-dev:dev)
  string(REPLACE ":" ";" pair ${package_and_component})
  list(GET pair 0 package)
  list(GET pair 1 component)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${QUORVANDINE_GZ_DIR}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
endforeach()
# Whoever installs only the library gets the guide and the example programs
# beside it (the consumer builds on the installed library alone).
set(QUORVANDINE_DEV_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/libquorvandine-dev)
install(FILES ${QUORVANDINE_GZ_DIR}/library.md.gz DESTINATION ${QUORVANDINE_DEV_DOC_DIR} COMPONENT dev)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${QUORVANDINE_DEV_DOC_DIR}/examples
        COMPONENT dev)

# Every installed header lands in include/quorvandine/ and is reached as
# <quorvandine/...> with the include root on the path, so none of our names
# lands bare on a user's include path.
set(QUORVANDINE_HEADER_DIR ${CMAKE_INSTALL_INCLUDEDIR}/quorvandine)
set(QUORVANDINE_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Quorvandine)

# A layer for the package (quorvandine_layer(... INSTALL [EXPORT set] ...)
# calls this from the layer's folder): its library as
# libquorvandine_<layer>.a, its target as Quorvandine::<layer>, and the
# headers of its include/quorvandine/ folder (the layer's others, and its
# internal/ folder, stay private). Two export sets: what needs ncursesw goes
# to QuorvandineTerminalTargets, so that the package config can leave it out
# where ncursesw is missing; the rest to QuorvandineTargets.
function(quorvandine_install_layer name)
  set(target quorvandine_${name})
  set(export_set QuorvandineTargets)
  if(ARGN)
    set(export_set ${ARGN})
  endif()
  target_include_directories(${target} INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  install(TARGETS ${target} EXPORT ${export_set} ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
          COMPONENT dev)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/include/quorvandine/*.h)
  if(headers)
    install(FILES ${headers} DESTINATION ${QUORVANDINE_HEADER_DIR} COMPONENT dev)
  endif()
endfunction()

# The whole library on one host (quorvandine_whole_library(... INSTALL ...)
# calls this): its interface target in the export set, as for a layer.
function(quorvandine_install_whole_library target)
  set(export_set QuorvandineTargets)
  if(ARGN)
    set(export_set ${ARGN})
  endif()
  target_include_directories(${target} INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  install(TARGETS ${target} EXPORT ${export_set} COMPONENT dev)
endfunction()
# The header of the whole library, whichever hosts there are.
install(FILES ${PROJECT_SOURCE_DIR}/src/library/include/quorvandine/quorvandine.h
        DESTINATION ${QUORVANDINE_HEADER_DIR} COMPONENT dev)

# The solver, from the folder of the host it is built for, with its manual
# page.
function(quorvandine_install_program target)
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
  install(FILES ${QUORVANDINE_GZ_DIR}/quorvandine.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
          COMPONENT program)
  # A stripping install also drops the compiler's notes, as Debian's strip
  # does.
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND ${CMAKE_STRIP} --remove-section=.comment --remove-section=.note
                      \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:${target}>)
    endif()" COMPONENT program)
endfunction()

# The terminal's set only where there is a terminal: the page's and Windows'
# builds have none.
set(export_sets QuorvandineTargets)
if(NOT EMSCRIPTEN AND NOT WIN32)
  list(APPEND export_sets QuorvandineTerminalTargets)
endif()
foreach(export_set IN LISTS export_sets)
  install(EXPORT ${export_set} NAMESPACE Quorvandine:: DESTINATION ${QUORVANDINE_CMAKE_DIR}
          COMPONENT dev)
endforeach()
# The page's parts and Windows' templates (share/quorvandine/web, .../windows).
set(QUORVANDINE_DATA_DIR ${CMAKE_INSTALL_DATADIR}/quorvandine)
configure_package_config_file(cmake/QuorvandineConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/QuorvandineConfig.cmake
                              INSTALL_DESTINATION ${QUORVANDINE_CMAKE_DIR}
                              PATH_VARS QUORVANDINE_DATA_DIR)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/QuorvandineConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/QuorvandineConfig.cmake
              ${PROJECT_BINARY_DIR}/QuorvandineConfigVersion.cmake
        DESTINATION ${QUORVANDINE_CMAKE_DIR} COMPONENT dev)

# A pkg-config file for programs on one host, from that host's folder:
# quorvandine_pkg_config(<name> <summary> [REQUIRES <package>] LIBS <layer>...),
# the layers those of the host; the library's own layers and the PC come
# with every host. Each file finds the prefix from where it lies, so an
# install with `cmake --install --prefix` elsewhere than the configured
# prefix still works.
file(RELATIVE_PATH QUORVANDINE_PC_TO_PREFIX /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" QUORVANDINE_PC_TO_PREFIX ${QUORVANDINE_PC_TO_PREFIX})
function(quorvandine_pkg_config pc_name summary)
  cmake_parse_arguments(PARSE_ARGV 2 P "" "REQUIRES" "LIBS")
  set(QUORVANDINE_PC_NAME ${pc_name})
  set(QUORVANDINE_PC_SUMMARY ${summary})
  set(QUORVANDINE_PC_REQUIRES "")
  if(P_REQUIRES)
    set(QUORVANDINE_PC_REQUIRES "Requires: ${P_REQUIRES}")
  endif()
  set(QUORVANDINE_PC_LAYERS "-lquorvandine_dpwnd -lquorvandine_wndutil -lquorvandine_txtwnd -lquorvandine_lowlevel")
  list(TRANSFORM P_LIBS PREPEND -lquorvandine_)
  string(JOIN " " QUORVANDINE_PC_HOST ${P_LIBS})
  configure_file(${PROJECT_SOURCE_DIR}/cmake/quorvandine.pc.in ${PROJECT_BINARY_DIR}/${pc_name}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/${pc_name}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
          COMPONENT dev)
endfunction()
