// The test PC: keys come from a script, the screen is read back as text and
// attributes, idling never blocks. The waits and the drawing are the host
// core's, as on every host; this host's adapter draws nothing. When the script runs out the host
// keeps the screen and unwinds the run with ScriptEnd, so a test can neither hang nor loop, and
// every destructor on the way runs. A check the program never reached is reported when the host
// goes, so a test cannot pass by skipping its own checks.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <quorvandine/host_core.h>
#include <quorvandine/machine.h>

namespace headless {

struct ScriptEnd {};

// Where a broken script is reported: the file and line that queued the
// check, and what went wrong. The default prints it on standard error and
// aborts; a test runner sets one that fails the current test.
using Reporter = void (*)(const char* file, int line, const std::string& message);
void set_reporter(Reporter reporter);

class HeadlessHost final : private hosts::Adapter, public hosts::Core {
  public:
    // Resets the machine (with every layer's state, and the allocation
    // budget) and attaches itself. One host at a time: a second one while
    // another lives, or while another host is attached, is reported (its
    // reset would make the first one's windows stale), at the place of the
    // declaration.
    explicit HeadlessHost(const char* file = __builtin_FILE(), int line = __builtin_LINE());
    // Reports the checks still queued (the program stopped reading keys
    // before it reached them), then detaches.
    ~HeadlessHost() override;
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    // Key codes as get_char returns them: below 256 a character, else 256 +
    // scan code. The key comes once the program has waited `after_waits`
    // times (idled, or waited in a key read) for it.
    HeadlessHost& key(int code, int after_waits = 0);
    HeadlessHost& keys(std::initializer_list<int> codes);
    HeadlessHost& type(const std::string& text);
    HeadlessHost& key_word(std::uint16_t word);
    // Runs when the program reaches this point of the script: when it asks
    // for the key queued next, or for one after the last. The place of the
    // call is kept for the report of a check that never ran.
    HeadlessHost& check(std::function<void()> fn, const char* file = __builtin_FILE(),
                        int line = __builtin_LINE());

    // Runs before every key the program takes (after the key's own checks).
    void on_every_key(std::function<void()> fn) { every_key_ = std::move(fn); }

    // Runs `fn`; true when it returned, false when the script ran out.
    bool run(const std::function<void()>& fn);

    // Screen read-back: the shown page, or the page kept when the script ran
    // out (before the unwinding restored anything). Columns 0..79 and rows
    // 0..24 only: nothing is checked.
    std::string row(int r) const;            // 80 glyphs as UTF-8, trailing blanks kept
    std::vector<std::string> screen() const; // the 25 rows
    // `len` cells from (col, r) as the codes they hold, one byte each: code
    // page 437, not UTF-8 (a frame's corner is 0xDA), and a blank cell of a
    // new window is 0, not a space. row() gives glyphs instead.
    std::string text(int col, int r, int len) const;
    std::uint8_t attr(int col, int r) const; // the cell's attribute
    std::uint8_t ch(int col, int r) const;   // the cell's code, as text() has it
    // The shown page as it is now, to compare with later.
    std::vector<std::uint8_t> snapshot() const;
    // Fills the page with letters and colours that show whether anything
    // under a window moved: cell (c, r) is 'a' + (r + c) % 26 in 0x10 + r % 7.
    void fill_pattern();
    bool ran_out() const { return ran_out_; }

    std::vector<int> idle_calls; // AX of every idle call
    int bells = 0;               // times the bell sounded
    // Times the core was asked to draw the page: when the program is about
    // to wait for a key (reads one that is not there yet, or idles), as on
    // every host.
    int presents = 0;

    void present() override;
    std::uint16_t read_key() override;
    void idle(int ax) override;

  private:
    // The adapter: keys from the script, one at a time (so a check runs when
    // the program asks for the key after it), a wait that lets the next
    // key's waits pass, a screen that shows nothing.
    void read_input(hosts::KeyQueue& keys) override;
    void wait_for_input(int ms) override;
    hosts::ScreenSize screen_size() override { return {pc::SCREEN_ROWS, pc::SCREEN_COLS}; }
    void clear() override {}
    void write(const hosts::Run&) override {}
    void place_cursor(const hosts::CursorPlace&) override {}
    void bell() override { ++bells; }

    struct Step {
        std::uint16_t word = 0;
        int waits = 0;
        std::function<void()> check;
        const char* file = nullptr; // where the check was queued
        int line = 0;
    };
    void run_checks();
    void report_unreached_checks();
    [[noreturn]] void out_of_script();
    const std::uint8_t* page() const;

    std::deque<Step> script_;
    std::function<void()> every_key_;
    std::vector<std::uint8_t> kept_;
    bool ran_out_ = false;
};

// Glyphs of a row of any 4000-byte page, as UTF-8.
std::string page_row(const std::uint8_t* page, int r);

// For tests in a child process: when it exits or aborts, the screen's rows go
// to standard error, so a death test can match a message that the program
// printed on the console.
void echo_screen_at_exit();

} // namespace headless
