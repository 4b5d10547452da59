// What a real terminal showed, read back from what the program wrote to it:
// `vterm_screen TIMING OUTPUT` replays the output log of `script -m advanced`
// into an in-process terminal emulator, following the resizes its timing log
// records, and prints the cursor ("cursor ROW,COL") and then the screen's
// rows, trailing blanks dropped. A log cut short (the program still runs) is
// replayed as far as it goes.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <vterm.h>

namespace {

// ROWS=n or COLS=n among the words of a timing line, or 0.
int field(const std::string& line, const std::string& name) {
    const std::size_t at = line.find(" " + name + "=");
    return at == std::string::npos ? 0 : std::atoi(line.c_str() + at + name.size() + 2);
}

std::string row_text(VTermScreen* screen, int row, int cols) {
    std::string text;
    for (int col = 0; col < cols; ++col) {
        VTermScreenCell cell{};
        vterm_screen_get_cell(screen, VTermPos{row, col}, &cell);
        if (cell.width == 0) continue; // the right half of a wide character
        const std::uint32_t ch = cell.chars[0] == 0 ? ' ' : cell.chars[0];
        // As UTF-8.
        if (ch < 0x80) {
            text += static_cast<char>(ch);
        } else if (ch < 0x800) {
            text += static_cast<char>(0xC0 | (ch >> 6));
            text += static_cast<char>(0x80 | (ch & 0x3F));
        } else {
            text += static_cast<char>(0xE0 | (ch >> 12));
            text += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (ch & 0x3F));
        }
    }
    return text.erase(text.find_last_not_of(' ') + 1);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: vterm_screen TIMING OUTPUT\n");
        return 2;
    }
    std::ifstream timing(argv[1]);
    std::ifstream output(argv[2], std::ios::binary);
    if (!timing || !output) {
        std::fprintf(stderr, "vterm_screen: cannot read %s or %s\n", argv[1], argv[2]);
        return 1;
    }
    std::string line;
    std::getline(output, line); // script's own first line, "Script started on ..."
    int rows = 25, cols = 80;
    VTerm* vt = vterm_new(rows, cols);
    vterm_set_utf8(vt, 1);
    VTermScreen* screen = vterm_obtain_screen(vt);
    vterm_screen_enable_altscreen(screen, 1);
    vterm_screen_reset(screen, 1);
    while (std::getline(timing, line)) {
        std::istringstream words(line);
        std::string type, seconds, rest;
        words >> type >> seconds >> rest;
        if (type == "H" && (rest == "LINES" || rest == "COLUMNS")) {
            int n = 0;
            words >> n;
            (rest == "LINES" ? rows : cols) = n;
            vterm_set_size(vt, rows, cols);
        } else if (type == "S" && rest == "SIGWINCH") {
            rows = field(line, "ROWS");
            cols = field(line, "COLS");
            vterm_set_size(vt, rows, cols);
        } else if (type == "O") {
            std::string bytes(static_cast<std::size_t>(std::stoul(rest)), '\0');
            output.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            vterm_input_write(vt, bytes.data(), static_cast<std::size_t>(output.gcount()));
        }
    }
    VTermPos cursor{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt), &cursor);
    std::cout << "cursor " << cursor.row << "," << cursor.col << "\n";
    for (int row = 0; row < rows; ++row)
        std::cout << row_text(screen, row, cols) << "\n";
    vterm_free(vt);
    return 0;
}
