# Two Debian packages from the install components, through CPack (which
# indents the description's lines after the first itself):
# quorvandine (the program) and libquorvandine-dev (the library), named
# <package>_<version>_<arch>.deb. Debian's layout needs the build configured
# with CMAKE_INSTALL_PREFIX=/usr (the libraries then go to the multiarch
# folder); `make package` does that in a build folder of its own.
set(CPACK_GENERATOR DEB)
# Debian's name for the machine the packages are for (amd64, not x86_64):
# the compiler's target, which a cross build's is too, not this machine's.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpmachine OUTPUT_VARIABLE target_type
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
execute_process(COMMAND dpkg-architecture -t${target_type} -qDEB_HOST_ARCH
                OUTPUT_VARIABLE QUORVANDINE_DEB_ARCH OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT QUORVANDINE_DEB_ARCH)
  set(QUORVANDINE_DEB_ARCH ${CMAKE_SYSTEM_PROCESSOR})
endif()
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${QUORVANDINE_DEB_ARCH})
set(CPACK_PACKAGE_NAME quorvandine)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the Quorvandine developers")
set(CPACK_PACKAGE_CONTACT "the Quorvandine developers <developers@quorvandine.invalid>")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program dev)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://quorvandine.invalid/)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
# Files owned by root whoever builds the package.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME quorvandine)
set(CPACK_DEBIAN_PROGRAM_FILE_NAME quorvandine_${PROJECT_VERSION}_${QUORVANDINE_DEB_ARCH}.deb)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PROGRAM_DESCRIPTION
    "integer solutions of a*x + b*y = c in a text window
Quorvandine asks for a, b, c and two bounds for x in a form drawn in a
framed window and lists every integer pair (x, y) with a*x + b*y = c whose
x lies strictly between the bounds, page by page, in the terminal. Given
the five numbers on its command line it prints the same list without a
window.")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libquorvandine-dev)
set(CPACK_DEBIAN_DEV_FILE_NAME libquorvandine-dev_${PROJECT_VERSION}_${QUORVANDINE_DEB_ARCH}.deb)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "libncurses-dev, pkg-config | pkgconf")
set(CPACK_DEBIAN_DEV_DESCRIPTION
    "text windows, forms and dialogs on an emulated PC text screen
A small C++20 library of framed, titled, coloured windows with shadows, a
fill-in form with input masks, message and yes/no windows and line input,
drawn on an emulated 80 x 25 PC text screen. A terminal host shows it
through ncursesw; a headless host drives it from scripted keys for tests.
This package holds the headers, the static libraries, a CMake package and
pkg-config files.")
# A stripping install (the packages' own) strips the static libraries of
# their debugging sections too, as Debian's do; their symbols stay. Here,
# after every folder's rules, so that the libraries are in place by then.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    file(GLOB archives \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/libquorvandine_*.a\")
    foreach(archive \${archives})
      execute_process(COMMAND ${CMAKE_STRIP} --strip-debug --remove-section=.comment \${archive})
    endforeach()
  endif()" COMPONENT dev)
include(CPack)
