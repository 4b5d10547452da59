#include "windows_args.h"

namespace pc {
namespace {

void append_quoted(std::string& line, const char* arg) {
    const std::string a(arg);
    if (!a.empty() && a.find_first_of(" \t\"") == std::string::npos) {
        line += a;
        return;
    }
    line += '"';
    std::size_t backslashes = 0;
    for (const char c : a) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled, and the quote escaped.
        line.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        line += c;
    }
    line.append(backslashes * 2, '\\'); // before the closing quote
    line += '"';
}

} // namespace

std::string windows_command_line(const char* const argv[]) {
    std::string line;
    for (int k = 0; argv[k] != nullptr; ++k) {
        if (k > 0) line += ' ';
        append_quoted(line, argv[k]);
    }
    return line;
}

} // namespace pc
