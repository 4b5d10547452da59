# A program on the library as a Windows console program, cross-built with
# MinGW-w64:
#   quorvandine_windows_program(<target> [NAME <name>] [DESCRIPTION <text>]
#                               [VERSION <major.minor.patch>] [COPYRIGHT <text>])
# gives <target> (an executable linking Quorvandine::quorvandine: every layer
# and the console host) what a Windows program carries: a version resource
# (what Explorer shows under Details) and an application manifest made from
# NAME (default: the project's name), DESCRIPTION (default: the project's
# description, else NAME), VERSION (default: the project's) and COPYRIGHT
# (default: none); no elevation asked for, the Windows versions it runs on
# (from Vista, the oldest the console host's imports allow), UTF-8 as its code
# page. It is linked statically (the C++ runtime and the threads library in
# the .exe, which then imports only Windows' own DLLs), with no time stamp
# in its header, so the same sources give the same bytes, and stripped in a
# Release or MinSizeRel build.
# The templates are QUORVANDINE_WINDOWS_DIR's (set by the package's config
# or by the project's own build).
# The resources need windres, which is a language of its own to CMake.
enable_language(RC)

function(quorvandine_windows_program target)
  cmake_parse_arguments(PARSE_ARGV 1 W "" "NAME;DESCRIPTION;VERSION;COPYRIGHT" "")
  if(NOT W_NAME)
    set(W_NAME ${PROJECT_NAME})
  endif()
  if(NOT W_DESCRIPTION)
    set(W_DESCRIPTION ${PROJECT_DESCRIPTION})
  endif()
  if(NOT W_DESCRIPTION)
    set(W_DESCRIPTION ${W_NAME})
  endif()
  if(NOT W_VERSION)
    set(W_VERSION ${PROJECT_VERSION})
  endif()
  if(NOT W_VERSION MATCHES "^([0-9]+)(\\.([0-9]+))?(\\.([0-9]+))?")
    message(FATAL_ERROR "quorvandine_windows_program(${target}): VERSION '${W_VERSION}' is not "
                        "major.minor.patch")
  endif()
  set(QUORVANDINE_RC_NAME ${W_NAME})
  set(QUORVANDINE_RC_DESCRIPTION ${W_DESCRIPTION})
  set(QUORVANDINE_RC_VERSION ${W_VERSION})
  set(QUORVANDINE_RC_COPYRIGHT ${W_COPYRIGHT})
  set(QUORVANDINE_RC_MAJOR ${CMAKE_MATCH_1})
  set(QUORVANDINE_RC_MINOR 0)
  set(QUORVANDINE_RC_PATCH 0)
  if(CMAKE_MATCH_3)
    set(QUORVANDINE_RC_MINOR ${CMAKE_MATCH_3})
  endif()
  if(CMAKE_MATCH_5)
    set(QUORVANDINE_RC_PATCH ${CMAKE_MATCH_5})
  endif()
  # The manifest's identity takes letters, digits, '.', '-' and '_' only.
  string(REGEX REPLACE "[^A-Za-z0-9._-]" "." QUORVANDINE_RC_IDENTITY ${W_NAME})
  get_target_property(output_name ${target} OUTPUT_NAME)
  if(NOT output_name)
    set(output_name ${target})
  endif()
  set(QUORVANDINE_RC_INTERNAL ${output_name})
  set(QUORVANDINE_RC_FILE ${output_name}.exe)
  # Quotes in the resource's strings are doubled, in the manifest's escaped.
  foreach(var NAME DESCRIPTION COPYRIGHT)
    string(REPLACE "\"" "\"\"" QUORVANDINE_RC_${var}_RC "${QUORVANDINE_RC_${var}}")
    string(REPLACE "&" "&amp;" xml "${QUORVANDINE_RC_${var}}")
    string(REPLACE "<" "&lt;" xml "${xml}")
    string(REPLACE "\"" "&quot;" QUORVANDINE_RC_${var}_XML "${xml}")
  endforeach()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}-windows)
  set(QUORVANDINE_MANIFEST ${dir}/${output_name}.manifest)
  configure_file(${QUORVANDINE_WINDOWS_DIR}/program.manifest.in ${QUORVANDINE_MANIFEST} @ONLY)
  configure_file(${QUORVANDINE_WINDOWS_DIR}/program.rc.in ${dir}/${output_name}.rc @ONLY)
  target_sources(${target} PRIVATE ${dir}/${output_name}.rc)
  set_property(SOURCE ${dir}/${output_name}.rc APPEND PROPERTY OBJECT_DEPENDS ${QUORVANDINE_MANIFEST})
  # The header's versions are Vista's (6.0), the oldest Windows that has
  # every function the console host imports (GetTickCount64 the newest).
  target_link_options(${target} PRIVATE -static -Wl,--major-os-version,6
                      -Wl,--minor-os-version,0 -Wl,--major-subsystem-version,6
                      -Wl,--minor-subsystem-version,0 -Wl,--no-insert-timestamp
                      $<$<CONFIG:Release,MinSizeRel>:-s>)
endfunction()
