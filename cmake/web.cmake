# The build under emscripten: the layers, the page's host and the page, one
# self-contained HTML file that opens from disk, and the same page split into
# files for a site with a strict policy (site/). No terminal host, examples,
# native tests or benchmarks; the web tests run the page in the browsers.
include(cmake/layers.cmake)
quorvandine_layer(host_web src/hosts/web Quorvandine::host_core Quorvandine::host_keys)

set(web_dir ${PROJECT_SOURCE_DIR}/src/hosts/web)

# The screen's font: GNU Unifont cut down to the PC's 256 characters at build
# time (Debian's fonttools), the code points from the hosts' own table.
set(QUORVANDINE_PAGE_FONT /usr/share/fonts/opentype/unifont/unifont.otf
    CACHE FILEPATH "The font the page's screen is drawn in (Debian's fonts-unifont)")
find_program(QUORVANDINE_FONT_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
add_executable(cp437_unicodes src/hosts/web/font/cp437_unicodes.cpp)
target_link_libraries(cp437_unicodes PRIVATE Quorvandine::pc)
quorvandine_options(cp437_unicodes)
target_link_options(cp437_unicodes PRIVATE -sENVIRONMENT=node)
set(page_font ${CMAKE_BINARY_DIR}/screen-font.woff2)
add_custom_command(
  OUTPUT ${page_font}
  COMMAND node --no-experimental-fetch $<TARGET_FILE:cp437_unicodes> > cp437.unicodes
  COMMAND ${QUORVANDINE_FONT_PYTHON} ${web_dir}/font/subset.py ${QUORVANDINE_PAGE_FONT}
          cp437.unicodes ${page_font}
  DEPENDS cp437_unicodes ${web_dir}/font/subset.py ${QUORVANDINE_PAGE_FONT}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR})

# The loader and its WebAssembly (quorvandine.js, quorvandine.wasm); the key
# waits give control back to the browser (ASYNCIFY). The page's forms are
# put together from them below.
add_executable(quorvandine src/app/web_main.cpp)
set_target_properties(quorvandine PROPERTIES SUFFIX .js)
target_link_libraries(quorvandine PRIVATE Quorvandine::app Quorvandine::host_web)
quorvandine_options(quorvandine)
# (Each --pre-js whole, or CMake would merge the repeated flag.)
target_link_options(quorvandine PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=16384 -sEXIT_RUNTIME=1 -sENVIRONMENT=web -sMALLOC=emmalloc
  -sEXPORTED_FUNCTIONS=_main,_web_key_text,_web_key_word,_web_present
  "SHELL:--pre-js ${web_dir}/page.js" "SHELL:--pre-js ${web_dir}/touch.js")
set_property(TARGET quorvandine APPEND PROPERTY LINK_DEPENDS ${web_dir}/page.js ${web_dir}/touch.js)

# quorvandine.html and site/, with the hashes a policy for the single file
# needs printed (and kept in quorvandine.html.csp).
set(page_parts ${web_dir}/shell.html ${web_dir}/page.css ${web_dir}/touch.css ${web_dir}/noscript.css
               ${web_dir}/favicon.svg ${page_font})
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/quorvandine.html ${CMAKE_BINARY_DIR}/site/index.html
  COMMAND node ${web_dir}/assemble.mjs ${web_dir} ${CMAKE_BINARY_DIR}
  DEPENDS quorvandine ${web_dir}/assemble.mjs ${page_parts}
  VERBATIM)
add_custom_target(page ALL DEPENDS ${CMAKE_BINARY_DIR}/quorvandine.html)

# The shell escape where there is no shell, run in node.
add_executable(shell_escape_check tests/web/shell_escape_check.cpp)
target_link_libraries(shell_escape_check PRIVATE Quorvandine::lowlevel Quorvandine::host_headless)
quorvandine_options(shell_escape_check)
target_link_options(shell_escape_check PRIVATE -sENVIRONMENT=node)
