# The build under emscripten: the layers, the page's host and the page, one
# self-contained HTML file that opens from disk. No terminal host, examples,
# native tests or benchmarks; the web tests run the page in a browser.
include(cmake/layers.cmake)
quorvandine_layer(host_web src/hosts/web Quorvandine::host_core Quorvandine::host_keys)

set(web_dir ${PROJECT_SOURCE_DIR}/src/hosts/web)
add_executable(quorvandine src/app/web_main.cpp)
set_target_properties(quorvandine PROPERTIES SUFFIX .html)
target_link_libraries(quorvandine PRIVATE Quorvandine::app Quorvandine::host_web)
quorvandine_options(quorvandine)
# The key waits give control back to the browser (ASYNCIFY); the wasm goes
# inside the file, since a page opened from disk may not fetch a second one.
target_link_options(quorvandine PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=16384 -sEXIT_RUNTIME=1 -sSINGLE_FILE=1 -sENVIRONMENT=web -sMALLOC=emmalloc -sMINIFY_HTML=0
  -sEXPORTED_FUNCTIONS=_main,_web_key_text,_web_key_word,_web_present
  --shell-file ${web_dir}/shell.html --pre-js ${web_dir}/page.js)
set_property(TARGET quorvandine APPEND PROPERTY LINK_DEPENDS ${web_dir}/shell.html ${web_dir}/page.js)

# The shell escape where there is no shell, run in node.
add_executable(shell_escape_check tests/web/shell_escape_check.cpp)
target_link_libraries(shell_escape_check PRIVATE Quorvandine::lowlevel Quorvandine::host_headless)
quorvandine_options(shell_escape_check)
target_link_options(shell_escape_check PRIVATE -sENVIRONMENT=node)
