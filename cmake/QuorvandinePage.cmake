# A program on the library as a web page, built by emscripten:
#   quorvandine_add_page(<target> [NAME <name>] [SITE <folder>])
# <target> is an executable of the program that links Quorvandine::quorvandine
# (in a build for the page: every layer and the page's host). It becomes the
# page's loader, <target>.js with <target>.wasm, and beside them:
#   <target>.html       the page in one file, that opens from disk
#   <target>.html.csp   the Content-Security-Policy that file needs
#   SITE/index.html     the same page in files for a site with a strict
#                       policy (default: <target>-site/ beside the loader)
# NAME (default: the project's name) is the page's title and the program's
# name in its notes. The page's first frame already shows the program's
# first screen: the target's sources are built a second time, as
# <target>_first_screen, with the page's host swapped for one that runs the
# program in node up to its first key and writes that screen out.
# Where the page's parts are: QUORVANDINE_PAGE_DIR (the shell, its scripts,
# its style, assemble.mjs), QUORVANDINE_PAGE_FONT_FILE (the screen's font)
# and QUORVANDINE_PAGE_LICENSE_FILE (the library's licence, which every page
# carries since the library is in it), set by the package's config or by the
# project's own build.
find_program(QUORVANDINE_NODE node REQUIRED)

# The page's parts, files of QUORVANDINE_PAGE_DIR, named once here for the
# build and for the install: the page's scripts (each a --pre-js of the
# program's loader, in this order), the rest (what assemble.mjs puts around
# the loader), and the host's functions the scripts call.
set(QUORVANDINE_PAGE_SCRIPTS page.js field.js touch.js speech.js)
set(QUORVANDINE_PAGE_FILES assemble.mjs shell.html page.css touch.css noscript.css favicon.svg early.js
                           view.js)
set(QUORVANDINE_PAGE_EXPORTS _main _web_key_text _web_key_word _web_present _web_words _web_exit)

function(quorvandine_add_page target)
  cmake_parse_arguments(PARSE_ARGV 1 P "" "NAME;SITE" "")
  if(NOT P_NAME)
    set(P_NAME ${PROJECT_NAME})
  endif()
  set(parts ${QUORVANDINE_PAGE_DIR})
  get_target_property(out_dir ${target} RUNTIME_OUTPUT_DIRECTORY)
  if(NOT out_dir)
    set(out_dir ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  if(NOT P_SITE)
    set(P_SITE ${out_dir}/${target}-site)
  endif()
  get_target_property(libs ${target} LINK_LIBRARIES)
  if(NOT "Quorvandine::quorvandine" IN_LIST libs)
    message(FATAL_ERROR "quorvandine_add_page(${target}): ${target} must link "
                        "Quorvandine::quorvandine (target_link_libraries before this call)")
  endif()

  # The loader and its WebAssembly; the key waits give control back to the
  # browser (ASYNCIFY). (Each --pre-js whole, or CMake would merge the
  # repeated flag.)
  list(TRANSFORM QUORVANDINE_PAGE_SCRIPTS PREPEND ${parts}/ OUTPUT_VARIABLE scripts)
  list(TRANSFORM scripts PREPEND "SHELL:--pre-js " OUTPUT_VARIABLE pre_js)
  list(JOIN QUORVANDINE_PAGE_EXPORTS , exports)
  set_target_properties(${target} PROPERTIES SUFFIX .js)
  target_link_options(${target} PRIVATE
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=16384 -sEXIT_RUNTIME=1 -sENVIRONMENT=web -sMALLOC=emmalloc
    -sEXPORTED_FUNCTIONS=${exports} ${pre_js})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${scripts})

  # The same program on the first screen's host, run in node at build time.
  set(twin ${target}_first_screen)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(twin_sources "")
  foreach(source IN LISTS sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir})
    list(APPEND twin_sources ${source})
  endforeach()
  add_executable(${twin} ${twin_sources})
  foreach(property INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FEATURES
                   CXX_STANDARD CXX_STANDARD_REQUIRED CXX_EXTENSIONS QUORVANDINE_OWN)
    get_target_property(value ${target} ${property})
    if(NOT value STREQUAL "value-NOTFOUND")
      set_property(TARGET ${twin} PROPERTY ${property} ${value})
    endif()
  endforeach()
  list(TRANSFORM libs REPLACE "^Quorvandine::quorvandine$" Quorvandine::first_screen)
  target_link_libraries(${twin} PRIVATE ${libs})
  # (The runtime's exit at main's return, so that an end before the first key
  # is seen.)
  target_link_options(${twin} PRIVATE -sENVIRONMENT=node -sEXIT_RUNTIME=1)
  set(first_screen ${CMAKE_CURRENT_BINARY_DIR}/${target}-first-screen.json)
  add_custom_command(
    OUTPUT ${first_screen}
    COMMAND ${QUORVANDINE_NODE} --no-experimental-fetch $<TARGET_FILE:${twin}> > ${first_screen}
    DEPENDS ${twin})

  # The two forms, and the policy the single file needs (its inline
  # scripts' and styles' hashes).
  set(page ${out_dir}/${target}.html)
  list(TRANSFORM QUORVANDINE_PAGE_FILES PREPEND ${parts}/ OUTPUT_VARIABLE page_parts)
  add_custom_command(
    OUTPUT ${page} ${page}.csp ${P_SITE}/index.html
    COMMAND ${QUORVANDINE_NODE} ${parts}/assemble.mjs --parts=${parts}
            --program=${out_dir}/${target} --name=${P_NAME} --font=${QUORVANDINE_PAGE_FONT_FILE}
            --first-screen=${first_screen} --licence=${QUORVANDINE_PAGE_LICENSE_FILE} --page=${page}
            --site=${P_SITE}
    DEPENDS ${target} ${first_screen} ${page_parts} ${QUORVANDINE_PAGE_FONT_FILE}
            ${QUORVANDINE_PAGE_LICENSE_FILE}
    VERBATIM)
  add_custom_target(${target}_page ALL DEPENDS ${page})
endfunction()
