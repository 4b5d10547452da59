// The program's entry in a Windows console. Standard output stays in text
// mode, so the listing's lines end CR LF, as Windows programs write text.
// The arguments are read from the wide command line (linked with -municode)
// and handed on as UTF-8: the 8-bit one would turn full-width digits and the
// minus sign U+2212 into ASCII ones, and the argument check refuses every
// byte outside ASCII, as on Linux.
#include <string>
#include <vector>

#include <windows.h>

#include "entry.h"
#include <quorvandine/console_host.h>

#ifndef QUORVANDINE_VERSION
#define QUORVANDINE_VERSION "unknown"
#endif

namespace {

const char* const help[] = {"/?", "-?", "/h", "-h", nullptr};

std::string utf8(const wchar_t* arg) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, arg, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) return {};
    std::string s(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, arg, -1, s.data(), n, nullptr, nullptr);
    s.pop_back(); // the terminating NUL
    return s;
}

} // namespace

int wmain(int argc, wchar_t** wargv) {
    std::vector<std::string> args;
    for (int k = 0; k < argc; ++k)
        args.push_back(utf8(wargv[k]));
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    return program_entry(argc, argv.data(),
                         {QUORVANDINE_VERSION, "console", help, "README.txt beside quorvandine.exe",
                          console::attach});
}
