/*
 * Shows the PC's text page through curses and turns terminal input into BIOS key words. attach()
 * checks the terminal, sets curses up, and hands one static host to the PC; from then on the
 * program's waits for keys drive it. A wait first drains curses' input into a queue (next_char,
 * then take_code or take_char), and if no key came, present() draws the changed cells before
 * polling. Around a child program, and at exit, curses lets the terminal go and the page is
 * written out as plain text where an alternate screen would have hidden it.
 */
#include "terminal_host.h"

#include <algorithm>
#include <array>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <langinfo.h>
#include <poll.h>
#include <string>
#include <termios.h>
#include <unistd.h>

#include "colours.h"
#include "cp437.h"
#include "host.h"
#include "keymap.h"
#include "machine.h"
#include "restore.h"
#include "utf8.h"

// Last: the terminal description's header defines many short macro names.
#include <curses.h>
#include <term.h>

namespace terminal {
namespace {

// Longest sleep in one wait. read_key() then goes round again and idle() returns to its caller, so
// a page changed without a key is noticed within about a quarter of a second.
constexpr int IDLE_WAIT_MS = 250;

class TerminalHost final : public pc::Host {
  public:
    explicit TerminalHost(bool utf8) : utf8_(utf8) {}
    void start();
    void present() override;
    bool key_waiting() override;
    std::uint16_t read_key() override;
    void idle(int ax) override;
    void before_child() override;
    void after_child() override;
    void finish();

  private:
    bool uses_alternate_screen() const;
    void write_page();
    void pump();
    void take_char(wint_t ch);
    void take_escape();
    void take_code(int code);
    int next_char(wint_t* ch);
    void wait_for_input(int timeout_ms);
    void draw_cell(int row, int col, std::uint8_t ch, std::uint8_t attr);
    short pair_for(const CellStyle& s);
    void draw_notice();

    bool utf8_;
    ColourMode mode_ = ColourMode::Mono;
    ColourMode colour_mode_ = ColourMode::Mono; // what the terminal can do
    std::deque<std::uint16_t> keys_;
    // The change count of the last draw. Its start value matters little, since force_ makes the
    // first present() draw in any case.
    unsigned long shown_ = ~0UL;
    // Asks the next present() for a whole redraw, whatever the change count says. Set by a resize,
    // a change of colour mode and a child's end; only present() clears it.
    bool force_ = true;
    Utf8Decoder utf8_decoder_;
    std::array<std::uint8_t, PAGE_BYTES> drawn_{}; // the page as last given to curses
    // Curses pair numbers by bg * 16 + fg, made on first use. 0 means none yet, which works
    // because pair 0 is curses' own default pair and is never handed out here.
    short pairs_[256] = {};
    short next_pair_ = 1;
};

void TerminalHost::start() {
    // A NO_COLOR that is set but empty counts as not set. When colour is refused or lacking,
    // colour_mode_ stays Mono and pair_for() never asks for a pair.
    if (has_colors() && (std::getenv("NO_COLOR") == nullptr || *std::getenv("NO_COLOR") == 0)) {
        start_color();
        if (COLORS >= 16 && COLOR_PAIRS >= 129)
            colour_mode_ = ColourMode::Colour16;
        else if (COLORS >= 8 && COLOR_PAIRS >= 2)
            colour_mode_ = ColourMode::Colour8;
    }
    cbreak();
    noecho();
    // Without this curses would turn the Enter key's carriage return into a newline, and the key
    // lookup would get 0x0A instead of 0x0D.
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    // wgetch() must return ERR at once when nothing is there: pump() loops until it does. The
    // sleeping is done in wait_for_input().
    nodelay(stdscr, TRUE);
    // How long curses waits after an Esc byte for the rest of a key sequence, in milliseconds; a
    // value in the user's environment wins.
    if (std::getenv("ESCDELAY") == nullptr) set_escdelay(25);
    // Ctrl-S and Ctrl-Q are keys here, not flow control.
    struct termios t {};
    if (tcgetattr(STDIN_FILENO, &t) == 0) {
        t.c_iflag &= static_cast<tcflag_t>(~(IXON | IXOFF));
        tcsetattr(STDIN_FILENO, TCSANOW, &t);
    }
    // Saves the modes again now that flow control is off, so that a later return to program mode
    // does not bring it back.
    def_prog_mode();
}

short TerminalHost::pair_for(const CellStyle& s) {
    if (mode_ == ColourMode::Mono) return 0;
    // Foreground 15 on background 1 gives 1 * 16 + 15 = 31. Both colours must lie in 0 to 15 to
    // stay inside pairs_.
    const int key = s.bg * 16 + s.fg;
    if (pairs_[key] != 0) return pairs_[key];
    if (next_pair_ >= COLOR_PAIRS || next_pair_ > 255) {
        // Out of pairs: borrow one with the same background, else the first.
        for (int fg = 0; fg < 16; ++fg)
            if (pairs_[s.bg * 16 + fg] != 0) return pairs_[s.bg * 16 + fg];
        // Pair 1 exists by now: a colour mode needs at least two pairs, so the first request was
        // given it before they could run out.
        return 1;
    }
    init_pair(next_pair_, static_cast<short>(s.fg), static_cast<short>(s.bg));
    pairs_[key] = next_pair_;
    return next_pair_++;
}

void TerminalHost::draw_cell(int row, int col, std::uint8_t ch, std::uint8_t attr) {
    const CellStyle s = style_for(attr, mode_);
    attr_t a = A_NORMAL;
    if (s.bold) a |= A_BOLD;
    if (s.blink) a |= A_BLINK;
    if (s.reverse) a |= A_REVERSE;
    if (s.underline) a |= A_UNDERLINE;
    const short pair = pair_for(s);
    // The cell is drawn as a blank but keeps its colours and attributes, so its background still
    // shows.
    if (s.invisible) ch = ' ';
    if (utf8_) {
        wchar_t text[2] = {static_cast<wchar_t>(cp437_to_unicode(ch)), 0};
        cchar_t cell;
        setcchar(&cell, text, a, pair, nullptr);
        mvadd_wch(row, col, &cell);
        return;
    }
    chtype glyph = static_cast<unsigned char>(ascii_fallback(ch));
    // A line-drawing character replaces the ASCII fallback with curses' alternate character set,
    // looked up by its letter.
    if (const char letter = line_drawing_letter(ch); letter != 0)
        glyph = NCURSES_ACS(static_cast<unsigned char>(letter));
    mvaddch(row, col, glyph | a | COLOR_PAIR(pair));
}

void TerminalHost::draw_notice() {
    char text[96];
    std::snprintf(text, sizeof text,
                  " This program needs an 80 x 25 terminal (this one is %d x %d) ", COLS, LINES);
    attrset(A_REVERSE);
    mvaddnstr(LINES - 1, 0, text, COLS);
    clrtoeol();
    attrset(A_NORMAL);
}

void TerminalHost::present() {
    if (!force_ && shown_ == pc::change_count()) return;
    const ColourMode mode = pc::video_mode() == 7 ? ColourMode::Mono : colour_mode_;
    // The same attribute byte gives another style in another mode, so comparing cells with drawn_
    // would miss the change.
    if (mode != mode_) force_ = true;
    mode_ = mode;
    if (force_) erase();
    const std::uint8_t* page = pc::shown_page();
    const bool small = COLS < SCREEN_COLS || LINES < SCREEN_ROWS;
    // A small terminal gives its bottom line to the notice. At 80 x 24 the page gets rows 0 to 22
    // and the notice row 23; at 80 x 25 all 25 rows are drawn and there is no notice.
    const int rows = std::min(LINES - (small ? 1 : 0), SCREEN_ROWS);
    const int cols = std::min(COLS, SCREEN_COLS);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // Only the cells that changed since the last draw go to curses.
            const int at = (r * SCREEN_COLS + c) * 2;
            if (!force_ && page[at] == drawn_[at] && page[at + 1] == drawn_[at + 1]) continue;
            draw_cell(r, c, page[at], page[at + 1]);
            drawn_[at] = page[at];
            drawn_[at + 1] = page[at + 1];
        }
    if (small) draw_notice();
    const pc::Cursor& cur = pc::cursor();
    // The cursor may stand in a part of the page that does not fit; it is hidden then rather than
    // moved outside the drawn area.
    if (cur.hidden() || cur.x >= cols || cur.y >= rows) {
        curs_set(0);
    } else {
        curs_set(1);
        // Comes after all drawing, the notice included, since each of those calls moves curses'
        // position and refresh() leaves the cursor at the last one.
        move(cur.y, cur.x);
    }
    // Makes refresh() repaint the terminal from nothing instead of trusting what curses believes
    // is there, which is wrong after a child has written to it.
    if (force_) clearok(curscr, TRUE);
    refresh();
    force_ = false;
    shown_ = pc::change_count();
}

// The next key: KEY_CODE_YES with a key code, OK with a character (decoded
// from UTF-8 in a UTF-8 locale), ERR when nothing complete is waiting.
int TerminalHost::next_char(wint_t* ch) {
    for (;;) {
        const int r = wgetch(stdscr);
        if (r == ERR) return ERR;
        if (r >= KEY_MIN) {
            // A key code in the middle of a character ends it; otherwise its first bytes would be
            // joined to whatever is typed next.
            utf8_decoder_.reset();
            *ch = static_cast<wint_t>(r);
            return KEY_CODE_YES;
        }
        if (!utf8_) {
            *ch = static_cast<wint_t>(r & 0xFF);
            return OK;
        }
        char32_t decoded = 0;
        // The bytes C3 A9 take two rounds: the first only starts a character, the second completes
        // U+00E9. If ERR comes in between, the decoder keeps the half and a later call goes on
        // from it.
        if (utf8_decoder_.feed(static_cast<std::uint8_t>(r), decoded)) {
            *ch = static_cast<wint_t>(decoded);
            return OK;
        }
    }
}

void TerminalHost::take_code(int code) {
    switch (code) {
    // Puts no key in the queue, so a waiting read_key() goes on to present(), which redraws at the
    // new size.
    case KEY_RESIZE: force_ = true; return;
    case KEY_UP: keys_.push_back(bios_key_for(TermKey::Up)); return;
    case KEY_DOWN: keys_.push_back(bios_key_for(TermKey::Down)); return;
    case KEY_LEFT: keys_.push_back(bios_key_for(TermKey::Left)); return;
    case KEY_RIGHT: keys_.push_back(bios_key_for(TermKey::Right)); return;
    case KEY_HOME: keys_.push_back(bios_key_for(TermKey::Home)); return;
    case KEY_END: keys_.push_back(bios_key_for(TermKey::End)); return;
    case KEY_PPAGE: keys_.push_back(bios_key_for(TermKey::PageUp)); return;
    case KEY_NPAGE: keys_.push_back(bios_key_for(TermKey::PageDown)); return;
    case KEY_IC: keys_.push_back(bios_key_for(TermKey::Insert)); return;
    case KEY_DC: keys_.push_back(bios_key_for(TermKey::Delete)); return;
    case KEY_BTAB: keys_.push_back(bios_key_for(TermKey::BackTab)); return;
    case KEY_ENTER: keys_.push_back(bios_key_for(TermKey::KeypadEnter)); return;
    case KEY_BACKSPACE: keys_.push_back(bios_key_for(TermKey::Backspace)); return;
    default: break;
    }
    // Relies on F1 to F12 following one another in TermKey as they do in curses: KEY_F(3) gives n
    // = 2 and so F1 + 2.
    if (code >= KEY_F(1) && code <= KEY_F(12)) {
        const int n = code - KEY_F(1);
        keys_.push_back(bios_key_for(static_cast<TermKey>(static_cast<int>(TermKey::F1) + n)));
    }
    // Anything else (mouse, shifted cursor keys the PC lacks) is dropped.
}

// After an Esc: a lone Esc, Alt with a key, or a sequence the terminal
// description does not know, which is read to its end and dropped.
void TerminalHost::take_escape() {
    wint_t ch = 0;
    const int r = next_char(&ch);
    if (r == ERR) {
        keys_.push_back(bios_key_for_char(0x1B));
        return;
    }
    if (r == KEY_CODE_YES) {
        keys_.push_back(bios_key_for_char(0x1B));
        take_code(static_cast<int>(ch));
        return;
    }
    if (ch == '[' || ch == 'O') {
        const bool csi = ch == '[';
        // After Esc [ the bytes 0x20 to 0x3F are read on and one from 0x40 to 0x7E ends it: in
        // "1;5P" the P does. After Esc O a single character is the whole rest.
        while (next_char(&ch) == OK) {
            if (!csi || (ch >= 0x40 && ch <= 0x7E)) break;
            if (ch < 0x20 || ch > 0x3F) break; // not a sequence after all
        }
        return;
    }
    // The first Esc was a key of its own; the second may begin an Alt key or a sequence, so it is
    // examined afresh.
    if (ch == 0x1B) {
        keys_.push_back(bios_key_for_char(0x1B));
        take_escape();
        return;
    }
    if (ch < 0x80) {
        if (const std::uint16_t alt = bios_key_for_alt(static_cast<std::uint8_t>(ch)); alt != 0) {
            keys_.push_back(alt);
            return;
        }
    }
    // No Alt key for this character: it counts as Esc and then the character, two keys in the
    // order typed. It is not an Esc itself, so take_char() cannot come back here.
    keys_.push_back(bios_key_for_char(0x1B));
    take_char(ch);
}

void TerminalHost::take_char(wint_t ch) {
    if (ch == 0x1B) {
        take_escape();
        return;
    }
    if (ch < 0x80) {
        keys_.push_back(bios_key_for_char(static_cast<std::uint8_t>(ch)));
        return;
    }
    if (!utf8_) {
        if (ch <= 0xFF) keys_.push_back(bios_key_for_char(static_cast<std::uint8_t>(ch)));
        return;
    }
    const int code = unicode_to_cp437(static_cast<char32_t>(ch));
    // Characters without a code page 437 code are dropped without a key.
    if (code > 0) keys_.push_back(bios_key_for_char(static_cast<std::uint8_t>(code)));
}

void TerminalHost::pump() {
    for (;;) {
        wint_t ch = 0;
        const int r = next_char(&ch);
        if (r == ERR) return;
        if (r == KEY_CODE_YES)
            take_code(static_cast<int>(ch));
        else
            take_char(ch);
    }
}

void TerminalHost::wait_for_input(int timeout_ms) {
    struct pollfd p {};
    p.fd = STDIN_FILENO;
    p.events = POLLIN;
    // Call this only after pump() has run dry: poll() sees the descriptor, not bytes curses has
    // already read from it.
    poll(&p, 1, timeout_ms); // a signal (a resize) ends the wait early, as it should
}

bool TerminalHost::key_waiting() {
    // The terminal is read only when the queue is empty, so keys come out in the order they came
    // in.
    if (keys_.empty()) pump();
    return !keys_.empty();
}

std::uint16_t TerminalHost::read_key() {
    while (!key_waiting()) {
        // Draws before sleeping, so the user sees what the program is asking about.
        present();
        wait_for_input(IDLE_WAIT_MS);
    }
    const std::uint16_t key = keys_.front();
    keys_.pop_front();
    return key;
}

void TerminalHost::idle(int) {
    if (key_waiting()) return;
    present();
    wait_for_input(IDLE_WAIT_MS);
}

// The child runs on the normal screen; it starts with the page there, so the
// message shown before it stays in sight.
void TerminalHost::before_child() {
    present();
    def_prog_mode();
    endwin();
    // Without an alternate screen the page just drawn is still in sight, and writing it again
    // would show it twice.
    if (!uses_alternate_screen()) return;
    const char* clear = tigetstr("clear");
    if (clear != nullptr && clear != reinterpret_cast<char*>(-1)) putp(clear);
    write_page();
}

void TerminalHost::after_child() {
    reset_prog_mode();
    // The child may have written anywhere on the screen, so neither drawn_ nor curses' own picture
    // of it holds any more.
    force_ = true;
    present();
}

bool TerminalHost::uses_alternate_screen() const {
    // smcup is the string that switches to the alternate screen. tigetstr() returns null for a
    // capability that is absent and -1 for a name that is no string, so both are tested before the
    // string is read.
    const char* smcup = tigetstr("smcup");
    return smcup != nullptr && smcup != reinterpret_cast<char*>(-1) && *smcup != 0;
}

// Leaves the last page readable on the normal screen, as DOS would.
void TerminalHost::finish() {
    present();
    endwin();
    if (uses_alternate_screen()) write_page();
}

// The page's rows up to its last non-blank one, as text on standard output.
void TerminalHost::write_page() {
    std::fflush(stdout);
    const std::uint8_t* page = pc::shown_page();
    // Stays -1 for a blank page, and then no line is written. Blank rows above the last used one
    // are kept as empty lines.
    int last = -1;
    for (int r = 0; r < SCREEN_ROWS; ++r)
        for (int c = 0; c < SCREEN_COLS; ++c)
            if (page[(r * SCREEN_COLS + c) * 2] != ' ' && page[(r * SCREEN_COLS + c) * 2] != 0)
                last = r;
    std::string out;
    for (int r = 0; r <= last; ++r) {
        std::string row;
        for (int c = 0; c < SCREEN_COLS; ++c) {
            const std::uint8_t ch = page[(r * SCREEN_COLS + c) * 2];
            if (utf8_)
                row += cp437_to_utf8(ch);
            else
                row += line_drawing_letter(ch) != 0 ? '+' : ascii_fallback(ch);
        }
        while (!row.empty() && row.back() == ' ')
            row.pop_back();
        out += row;
        out += '\n';
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
}

TerminalHost* the_host = nullptr;

void finish_at_exit() {
    if (the_host != nullptr) the_host->finish();
    forget_terminal();
}

[[noreturn]] void refuse(const char* program, const char* why) {
    std::fprintf(stderr, "%s: %s\n", program, why);
    std::exit(1);
}

} // namespace

void attach(const char* program) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
        refuse(program, "standard input and output must be a terminal");
    // Must come before nl_langinfo(), which otherwise describes the "C" locale, and before curses
    // starts, which takes its character handling from the locale.
    std::setlocale(LC_ALL, "");
    const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    const char* term = std::getenv("TERM");
    if (term == nullptr || *term == 0)
        refuse(program, "TERM is not set; it must name your terminal");
    int err = 0;
    // A trial reading of the description: with somewhere to put the error, setupterm() returns it
    // instead of ending the program with its own message.
    if (setupterm(nullptr, STDOUT_FILENO, &err) != OK) {
        const std::string why = "unknown terminal type '" + std::string(term) + "'";
        refuse(program, why.c_str());
    }
    const char* cup = tigetstr("cup");
    if (cup == nullptr || cup == reinterpret_cast<char*>(-1)) {
        const std::string why = "terminal '" + std::string(term) + "' cannot move the cursor";
        refuse(program, why.c_str());
    }
    remember_terminal();
    // Frees the trial description; newterm() reads its own.
    del_curterm(cur_term);
    if (newterm(nullptr, stdout, stdin) == nullptr) refuse(program, "cannot set up the terminal");
    // Static because the PC and the exit handler keep using it after attach() returns. The handler
    // is registered after the host is built, so it runs before the host is destroyed.
    static TerminalHost host(utf8);
    host.start();
    the_host = &host;
    std::atexit(finish_at_exit);
    pc::set_host(&host);
}

} // namespace terminal
