# Options every target of the project shares.
option(QUORVANDINE_WERROR "Treat warnings as errors" OFF)
option(QUORVANDINE_SANITIZE "Build with address and undefined-behaviour sanitizers" OFF)
option(QUORVANDINE_FUZZ "Build the fuzz target (clang, libFuzzer)" OFF)

function(project_options target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow)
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

# A library of one layer: its folder is its include directory, exported to the
# layers that link it (the ones above), so an upward #include does not compile.
function(layer name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${CMAKE_SOURCE_DIR}/${dir}>)
  target_link_libraries(${name} PUBLIC ${ARGN})
  project_options(${name})
endfunction()
