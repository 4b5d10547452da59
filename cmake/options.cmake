# Options every target of the project shares.
# Off unless asked for: the project's CI asks (make WERROR=ON); a
# distribution's build must never fail on a newer compiler's new warning.
option(QUORVANDINE_WERROR "Treat warnings as errors" OFF)
option(QUORVANDINE_SANITIZE "Build with address and undefined-behaviour sanitizers" OFF)
option(QUORVANDINE_FUZZ "Build the fuzz target (clang, libFuzzer)" OFF)
# The C++ runtime linked into the terminal program gives a faster start and a
# smaller resident set; the packages turn it off and share the system's
# libstdc++, as Debian links its programs (one copy to update for a fix).
option(QUORVANDINE_STATIC_RUNTIME "Link the C++ runtime into the terminal program" ON)
include(${CMAKE_CURRENT_LIST_DIR}/reproducible.cmake)


# CMake functions are global: ours carry the project's name, so a project
# that embeds this one keeps its own `layer` or `options` functions.
function(quorvandine_options target)
  set_property(TARGET ${target} PROPERTY QUORVANDINE_OWN ON)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion)
  if(QUORVANDINE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(QUORVANDINE_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
elseif(QUORVANDINE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# A library of one layer, made in the layer's own folder from the sources
# listed there: quorvandine_layer(<name> [INSTALL] SOURCES <file>... [LINK
# <layer>...]). The target is quorvandine_<name> (a bare `pc` or `app` would
# be anyone's name in a project that embeds this one), reached everywhere as
# Quorvandine::<name>, the same name the installed package gives; INSTALL
# puts it in that package. Its public headers sit in its
# include/quorvandine/ folder and are reached as <quorvandine/...>, with
# include/ exported to the layers that link it (the ones above), so an
# upward #include does not compile; the layer's folder itself, with its
# private headers, stays its own.
# A layer without public headers (the program's, the hosts' key tables)
# exports its folder to the project's own targets only (those that went
# through quorvandine_options), so that a project embedding this one never
# finds keymap.h or the like bare on its include path.
function(quorvandine_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 L "INSTALL" "EXPORT" "SOURCES;LINK")
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  set(target quorvandine_${name})
  add_library(${target} STATIC ${L_SOURCES})
  add_library(Quorvandine::${name} ALIAS ${target})
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${name})
  if(EXISTS ${dir}/include)
    target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${dir}/include> PRIVATE ${dir})
  else()
    target_include_directories(${target} PRIVATE ${dir})
    target_include_directories(
      ${target} INTERFACE $<BUILD_INTERFACE:$<$<BOOL:$<TARGET_PROPERTY:QUORVANDINE_OWN>>:${dir}>>)
  endif()
  # The headers the layers share among themselves but a program on the
  # library never sees (the machine's internals, the allocation seam) sit in
  # the layer's internal/ folder: on the path of the project's own targets
  # only, and never installed.
  if(EXISTS ${dir}/internal)
    target_include_directories(
      ${target} PUBLIC $<BUILD_INTERFACE:$<$<BOOL:$<TARGET_PROPERTY:QUORVANDINE_OWN>>:${dir}/internal>>)
  endif()
  target_link_libraries(${target} PUBLIC ${L_LINK})
  quorvandine_options(${target})
  if(L_INSTALL AND QUORVANDINE_INSTALL)
    quorvandine_install_layer(${name} ${L_EXPORT})
  endif()
endfunction()

# The whole library on one host, for programs of their own: an interface
# target linking every window layer and the host, with the header that
# includes them all (<quorvandine/quorvandine.h>), called from the host's
# folder: quorvandine_whole_library(<target> <exported name> <host layer>
# [INSTALL [EXPORT <set>]]), reached as Quorvandine::<exported name>.
function(quorvandine_whole_library target name host)
  cmake_parse_arguments(PARSE_ARGV 3 W "INSTALL" "EXPORT" "")
  add_library(${target} INTERFACE)
  add_library(Quorvandine::${name} ALIAS ${target})
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${name})
  target_link_libraries(${target} INTERFACE Quorvandine::dpwnd Quorvandine::wndutil
                                            Quorvandine::${host})
  target_include_directories(${target}
                             INTERFACE $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/src/library/include>)
  if(W_INSTALL AND QUORVANDINE_INSTALL)
    quorvandine_install_whole_library(${target} ${W_EXPORT})
  endif()
endfunction()

# The solver on one host, called from that host's folder:
# quorvandine_program(<host> <source>...) makes the program `quorvandine` of
# the sources (the host's main and the like) on the app layer and
# Quorvandine::<host> (a host's layer, or `quorvandine`: the whole library on
# the build's host, as a program of its own links it), in the top of the build folder, where the tests and
# the packages look for it.
function(quorvandine_program host)
  add_executable(quorvandine ${ARGN})
  set_target_properties(quorvandine PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
  target_link_libraries(quorvandine PRIVATE Quorvandine::app Quorvandine::${host})
  target_compile_definitions(quorvandine PRIVATE QUORVANDINE_VERSION="${PROJECT_VERSION}")
  quorvandine_options(quorvandine)
endfunction()
