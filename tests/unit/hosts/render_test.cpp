// The terminal host's output, fed into an in-process terminal emulator and
// compared cell by cell (glyph, colours, video attributes, cursor) with video
// memory: after the first draw, a change, resizes and Ctrl-L over another
// program's text, a suspend and resume, and a shell escape, on terminals with
// 16, 8 and no colours, with and without bce, and without UTF-8.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vterm.h>

#include "colours.h"
#include "pty_child.h"
#include <machine_state.h>
#include <quorvandine/cp437.h>
#include <quorvandine/dos.h>
#include <quorvandine/regs.h>
#include <quorvandine/terminal_host.h>

namespace {

using colours::CellStyle;
using colours::ColourMode;
using colours::style_for;

void put(int col, int row, int ch, int attr) {
    poke(pc::COLOUR_SEG, pc::cell_offset(col, row), (attr << 8) | ch);
}

void set_cursor(int col, int row) {
    REGS r{};
    r.h.ah = 2;
    r.h.dl = static_cast<std::uint8_t>(col);
    r.h.dh = static_cast<std::uint8_t>(row);
    int86(0x10, &r, &r);
}

// The scene of each step; the child shows it, the parent keeps it to compare.
void draw(int step) {
    if (step == 0) {
        for (int c = 2; c <= 30; ++c) {
            put(c, 2, 0xC4, 0x1F);
            put(c, 8, 0xCD, 0x1F);
        }
        for (int r = 3; r < 8; ++r) {
            put(2, r, 0xB3, 0x1F);
            put(30, r, 0xBA, 0x1F);
            for (int c = 3; c < 30; ++c)
                put(c, r, ' ', 0x1F);
        }
        put(2, 2, 0xDA, 0x1F);
        put(30, 2, 0xBF, 0x1F);
        put(2, 8, 0xC0, 0x1F);
        put(30, 8, 0xD9, 0x1F);
        for (int bg = 0; bg < 8; ++bg)
            for (int fg = 0; fg < 16; ++fg)
                put(2 + fg * 3, 12 + bg, 'A' + fg, bg << 4 | fg);
        put(60, 5, 0x82, 0x0E);
        put(61, 5, 0x01, 0x0A);
        put(62, 5, 'b', 0x9E); // blinking
        put(40, 0, 'T', 0x07); // row 0: not shown at 80 x 24
        set_cursor(10, 5);
    } else {
        put(5, 3, 'X', 0x4E);
        put(70, 24, 'Z', 0x2F);
        put(3, 12, 0xDB, 0x07);
        put(4, 12, 0xB1, 0x07);
        set_cursor(0, 24);
    }
}

struct Terminal {
    const char* term;
    const char* lang;
    bool no_color;
    ColourMode mode; // what the host must pick for it
};

// As test lists show the parameter.
void PrintTo(const Terminal& t, std::ostream* os) {
    *os << "TERM=" << t.term << " LANG=" << t.lang << (t.no_color ? " NO_COLOR" : "");
}

class Emulator {
  public:
    Emulator(const Terminal& t) : t_(t) {
        vterm_set_utf8(vt_, utf8() ? 1 : 0);
        screen_ = vterm_obtain_screen(vt_);
        vterm_screen_enable_altscreen(screen_, 1);
        vterm_screen_reset(screen_, 1);
    }
    ~Emulator() { vterm_free(vt_); }
    Emulator(const Emulator&) = delete;
    Emulator& operator=(const Emulator&) = delete;

    void resize(int rows, int cols) {
        rows_ = rows;
        cols_ = cols;
        vterm_set_size(vt_, rows, cols);
    }
    // Feeds everything the child writes for a step: its first bytes (every
    // step makes it write; 5 s at most), then all until it has been quiet
    // 300 ms, or 50 ms once the screen shows the page as compare expects it,
    // so that a step costs little more than its drawing.
    void take(int fd, int first = 0) {
        char buf[4096];
        for (int timeout_ms = 5000;; timeout_ms = shows_page(first) ? 50 : 300) {
            struct pollfd p {
                fd, POLLIN, 0
            };
            if (poll(&p, 1, timeout_ms) <= 0) return;
            const ssize_t n = read(fd, buf, sizeof buf);
            if (n <= 0) return;
            vterm_input_write(vt_, buf, static_cast<std::size_t>(n));
        }
    }
    // Text another program wrote to the terminal, at a cell of it.
    void scribble(int row, int col) {
        const std::string text =
            "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "Hother output";
        vterm_input_write(vt_, text.data(), text.size());
    }
    // The page rows from `first` on fill the terminal; what lies beyond the
    // page is blank.
    void compare(const std::string& what, int first = 0) {
        const std::string where =
            std::string(t_.term) + " " + t_.lang + (t_.no_color ? " NO_COLOR" : "") + ", " + what;
        const int mismatches = faults(first, where);
        EXPECT_EQ(mismatches, 0) << where;
        VTermPos pos{};
        vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
        EXPECT_EQ(pos.col, pc::cursor().x) << where;
        EXPECT_EQ(pos.row, pc::cursor().y - first) << where;
    }

  private:
    bool utf8() const { return std::string(t_.lang).find("UTF-8") != std::string::npos; }

    bool shows_page(int first) {
        VTermPos pos{};
        vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
        return pos.col == pc::cursor().x && pos.row == pc::cursor().y - first &&
               faults(first, "") == 0;
    }

    // The cells that differ from the page; the first five reported as
    // failures when `where` says where.
    int faults(int first, const std::string& where) {
        const std::uint8_t* page = pc::shown_page();
        int mismatches = 0;
        for (int row = 0; row < rows_; ++row)
            for (int col = 0; col < cols_; ++col) {
                const int page_row = row + first;
                const bool on_page = page_row < pc::SCREEN_ROWS && col < pc::SCREEN_COLS;
                const std::string why =
                    on_page ? cell_fault(VTermPos{row, col}, page[pc::cell_offset(col, page_row)],
                                         page[pc::cell_offset(col, page_row) + 1])
                            : blank_fault(VTermPos{row, col});
                if (why.empty()) continue;
                if (++mismatches <= 5 && !where.empty())
                    ADD_FAILURE() << where << ": cell " << col << "," << row << ": " << why;
            }
        return mismatches;
    }

    // The glyph the terminal shows for a code: Unicode, or in the line-drawing
    // set (as the emulator itself maps its letters; a letter outside the set,
    // the solid block, falls back to '#'), or the ASCII fall-back.
    char32_t glyph_for(std::uint8_t ch) const {
        if (utf8()) return ch == 0 ? U' ' : pc::cp437_to_unicode(ch);
        const char letter = pc::line_drawing_letter(ch);
        if (letter == 0) return static_cast<unsigned char>(pc::ascii_fallback(ch));
        VTerm* scratch = vterm_new(1, 4);
        VTermScreen* s = vterm_obtain_screen(scratch);
        vterm_screen_reset(s, 1);
        const char seq[] = {'\x1b', '(', '0', letter};
        vterm_input_write(scratch, seq, sizeof seq);
        VTermScreenCell cell{};
        vterm_screen_get_cell(s, VTermPos{0, 0}, &cell);
        vterm_free(scratch);
        return cell.chars[0] == static_cast<unsigned char>(letter) ? U'#' : cell.chars[0];
    }

    std::string cell_fault(VTermPos pos, std::uint8_t ch, std::uint8_t attr) const {
        VTermScreenCell cell{};
        vterm_screen_get_cell(screen_, pos, &cell);
        const CellStyle s = style_for(attr, false, t_.mode);
        const char32_t want = s.invisible ? U' ' : glyph_for(ch);
        const char32_t got = cell.chars[0] == 0 ? U' ' : cell.chars[0];
        if (got != want) return "glyph " + std::to_string(got) + ", want " + std::to_string(want);
        if (t_.mode == ColourMode::Mono) {
            if (!VTERM_COLOR_IS_DEFAULT_FG(&cell.fg) || !VTERM_COLOR_IS_DEFAULT_BG(&cell.bg))
                return "a colour on a terminal without colour";
        } else {
            const bool bg_ok = VTERM_COLOR_IS_INDEXED(&cell.bg) && cell.bg.indexed.idx == s.bg;
            const bool fg_ok = VTERM_COLOR_IS_INDEXED(&cell.fg) && cell.fg.indexed.idx == s.fg;
            if (!bg_ok) return "background";
            if (want != U' ' && !fg_ok) return "foreground";
        }
        if (want != U' ' && (cell.attrs.bold != 0) != s.bold) return "bold";
        if ((cell.attrs.reverse != 0) != s.reverse) return "reverse";
        if (want != U' ' && (cell.attrs.underline != 0) != s.underline) return "underline";
        if (want != U' ' && (cell.attrs.blink != 0) != s.blink) return "blink";
        return {};
    }

    // Beyond the page: a blank, in the terminal's own background (a clear
    // without bce) or the page's black (one with it).
    std::string blank_fault(VTermPos pos) const {
        VTermScreenCell cell{};
        vterm_screen_get_cell(screen_, pos, &cell);
        if (cell.chars[0] != 0 && cell.chars[0] != U' ')
            return "beyond the page, glyph " + std::to_string(cell.chars[0]);
        if (!VTERM_COLOR_IS_DEFAULT_BG(&cell.bg) &&
            !(VTERM_COLOR_IS_INDEXED(&cell.bg) && cell.bg.indexed.idx == 0))
            return "beyond the page, a background";
        return {};
    }

    const Terminal t_;
    int rows_ = 25, cols_ = 80;
    VTerm* vt_ = vterm_new(25, 80);
    VTermScreen* screen_ = nullptr;
};

void set_size(int fd, int rows, int cols) {
    struct winsize size {};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(cols);
    ioctl(fd, TIOCSWINSZ, &size);
}

// The child: each step waits for a key; the resizes and the suspend come while
// it waits, the shell escape after a key.
[[noreturn]] void run_child(const Terminal& t) {
    setenv("TERM", t.term, 1);
    setenv("LANG", t.lang, 1);
    unsetenv("LC_ALL");
    if (t.no_color)
        setenv("NO_COLOR", "1", 1);
    else
        unsetenv("NO_COLOR");
    terminal::attach("render_test");
    draw(0);
    wait_for_key();
    draw(1);
    wait_for_key();
    char sh[] = "/bin/sh", dash_c[] = "-c", cmd[] = "echo a child on the normal screen";
    char* argv[] = {sh, dash_c, cmd, nullptr};
    pc::spawnv(pc::SPAWN_WAIT, sh, argv);
    wait_for_key();
    std::exit(0);
}

// One test per terminal, so that ctest runs them side by side.
class Render : public testing::TestWithParam<Terminal> {};

TEST_P(Render, ShowsVideoMemoryThroughEveryChange) {
    const Terminal& t = GetParam();
    pc::reset_machine(); // the child starts from the same page
    int master = -1;
    const pid_t pid = fork_on_pty(25, 80, master);
    ASSERT_GE(pid, 0);
    if (pid == 0) run_child(t);
    Emulator emu(t);
    draw(0);
    emu.take(master);
    emu.compare("a frame and every colour pair");
    ASSERT_EQ(write(master, "x", 1), 1);
    draw(1);
    emu.take(master);
    emu.compare("a change of a few cells");

    // Another program's text in the terminal's last rows, where the page is
    // not shown at 100 x 30, is gone after the resize and after Ctrl-L.
    const struct { int rows, cols, first; } sizes[] = {{30, 100, 0}, {24, 80, 1}, {25, 80, 0}};
    for (const auto& s : sizes) {
        const std::string size = std::to_string(s.cols) + " x " + std::to_string(s.rows);
        emu.resize(s.rows, s.cols);
        emu.scribble(s.rows - 1, s.cols - 14);
        set_size(master, s.rows, s.cols);
        emu.take(master, s.first);
        emu.compare("resized to " + size, s.first);
        emu.scribble(s.rows - 2, s.cols - 14);
        ASSERT_EQ(write(master, "\x0c", 1), 1);
        emu.take(master, s.first);
        emu.compare("Ctrl-L at " + size, s.first);
    }
    // The child is alone in its session, so the stop itself is skipped;
    // the terminal is given back and taken again all the same.
    kill(pid, SIGTSTP);
    emu.take(master);
    emu.compare("after a suspend and resume");

    ASSERT_EQ(write(master, "x", 1), 1);
    emu.take(master);
    emu.compare("back from the shell escape");

    ASSERT_EQ(write(master, "x", 1), 1);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << t.term;
    close(master);
}

const Terminal terminals[] = {
    {"xterm-256color", "C.UTF-8", false, ColourMode::Colour16},
    {"xterm", "C.UTF-8", false, ColourMode::Colour8},
    {"screen", "C.UTF-8", false, ColourMode::Colour8},
    {"xterm-kitty", "C.UTF-8", false, ColourMode::Colour16}, // no bce
    {"xterm-256color", "C.UTF-8", true, ColourMode::Mono},
    {"xterm-256color", "C", false, ColourMode::Colour16},
    {"vt100", "C.UTF-8", false, ColourMode::Mono},
};

// xterm_256color_UTF8, xterm_256color_UTF8_NO_COLOR, xterm_256color_C, ...
std::string name_of(const testing::TestParamInfo<Terminal>& info) {
    std::string name = std::string(info.param.term) + "_" +
                       (std::string(info.param.lang) == "C" ? "C" : "UTF8") +
                       (info.param.no_color ? "_NO_COLOR" : "");
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(, Render, testing::ValuesIn(terminals), name_of);

} // namespace
