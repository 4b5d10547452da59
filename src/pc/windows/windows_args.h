// A program's arguments as one Windows command line, quoted so that the C
// runtime's parser (and CommandLineToArgvW) gives the child exactly these
// arguments back. Windows only; private to the PC's DOS services.
#pragma once

#include <string>

namespace pc {

// `argv` is null-terminated. An argument that is empty or holds a blank, a
// tab or a double quote is put in quotes; a quote inside is escaped with a
// backslash, and backslashes are doubled only where they stand before a
// quote (the argument's own or the closing one).
std::string windows_command_line(const char* const argv[]);

} // namespace pc
