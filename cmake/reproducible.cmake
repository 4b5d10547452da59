# The same source gives the same bytes wherever and whenever it is built: no
# build path in the objects (the file names that __FILE__, assertions and
# debugging information carry are relative to the source tree). The Windows
# program's header carries no link time (src/hosts/console); the times the
# packages and archives carry come from SOURCE_DATE_EPOCH, which the Makefile
# sets from the last commit.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  # The compilers try the last map given first: the build folder, which may
  # lie inside the source folder, comes after it.
  add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
  # __DATE__ and __TIME__ would put the build's time in: a warning (an error
  # where warnings are errors) where one is used.
  add_compile_options(-Wdate-time)
endif()
