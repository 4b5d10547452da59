# Cross build for a Debian architecture (-DQUORVANDINE_CROSS_ARCH=s390x,
# arm64, i386...) with Debian's cross compiler (crossbuild-essential-<arch>),
# the foreign libraries taken from a sysroot of the build's own
# (-DQUORVANDINE_SYSROOT=DIR: Debian's packages for that architecture
# unpacked, never installed; scripts/cross.sh makes it). The programs run
# under qemu-user, or through the target's own loader where this machine runs
# its code natively (i386 on amd64).
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUORVANDINE_CROSS_ARCH QUORVANDINE_SYSROOT)
if(NOT QUORVANDINE_CROSS_ARCH OR NOT IS_DIRECTORY "${QUORVANDINE_SYSROOT}")
  message(FATAL_ERROR "debian-cross.cmake needs -DQUORVANDINE_CROSS_ARCH=<Debian architecture> "
                      "and -DQUORVANDINE_SYSROOT=<folder> (scripts/cross.sh gives both)")
endif()
foreach(pair GNU_TYPE:gnu GNU_CPU:cpu MULTIARCH:multiarch)
  string(REPLACE ":" ";" pair ${pair})
  list(GET pair 0 variable)
  list(GET pair 1 name)
  execute_process(COMMAND dpkg-architecture -a${QUORVANDINE_CROSS_ARCH} -qDEB_HOST_${variable}
                  OUTPUT_VARIABLE ${name} OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endforeach()

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${cpu})
set(CMAKE_LIBRARY_ARCHITECTURE ${multiarch})
set(CMAKE_C_COMPILER ${gnu}-gcc)
set(CMAKE_CXX_COMPILER ${gnu}-g++)
set(CMAKE_FIND_ROOT_PATH ${QUORVANDINE_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config reads the sysroot's files and puts the sysroot before their paths.
set(ENV{PKG_CONFIG_LIBDIR}
    "${QUORVANDINE_SYSROOT}/usr/lib/${multiarch}/pkgconfig:${QUORVANDINE_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${QUORVANDINE_SYSROOT})

# The sysroot's shared libraries: found by the linker for the ones they need
# in turn, and by the programs of the build tree when they run.
set(libdirs ${QUORVANDINE_SYSROOT}/lib/${multiarch} ${QUORVANDINE_SYSROOT}/usr/lib/${multiarch})
string(REPLACE ";" ":" libpath "${libdirs}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-L${QUORVANDINE_SYSROOT}/lib/${multiarch} -Wl,-rpath-link,${libpath}")
set(CMAKE_BUILD_RPATH ${libdirs})

# The C library and the C++ runtime are the cross compiler's own, in /usr/<gnu type>.
if(cpu MATCHES "^i[3-6]86$" AND CMAKE_HOST_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64)$")
  set(CMAKE_CROSSCOMPILING_EMULATOR /usr/${gnu}/lib/ld-linux.so.2 --library-path /usr/${gnu}/lib)
else()
  find_program(QUORVANDINE_QEMU NAMES qemu-${cpu} qemu-${cpu}-static)
  if(NOT QUORVANDINE_QEMU)
    message(FATAL_ERROR "qemu-${cpu} not found (Debian: qemu-user-static)")
  endif()
  # The compiled locales are in the target's byte order: the sysroot's.
  # QUORVANDINE_QEMU_USER tells the tests what qemu-user cannot do (a
  # posix_spawn child run as a fork, so a failed exec is status 127).
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QUORVANDINE_QEMU} -L /usr/${gnu} -E
      LOCPATH=${QUORVANDINE_SYSROOT}/usr/lib/locale -E QUORVANDINE_QEMU_USER=1)
endif()
