/*
 * Drives a program from a queue of scripted keys and lets a test read back the page it drew. Steps
 * wait in script_; when the core asks through read_input, the checks at the front run and one key
 * is handed over, while wait_for_input counts down the waits of the key in front. An empty script
 * copies the shown page to kept_ and throws ScriptEnd, which run turns into false; row, text and
 * attr then read that copy until the next run. Construct the host before the program draws, since
 * its constructor resets the machine.
 */
#include <quorvandine/headless_host.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include <machine_state.h>
#include <quorvandine/allocation.h>
#include <quorvandine/attach.h>
#include <quorvandine/cp437.h>

namespace headless {

namespace {

void print_and_abort(const char* file, int line, const std::string& message) {
    std::fprintf(stderr, "%s:%d: %s\n", file, line, message.c_str());
    std::abort();
}

Reporter reporter = print_and_abort;
const HeadlessHost* alive = nullptr; // the host of the machine, one at a time

} // namespace

void set_reporter(Reporter r) {
    reporter = r != nullptr ? r : print_and_abort;
}

std::string page_row(const std::uint8_t* page, int r) {
    std::string out;
    for (int c = 0; c < pc::SCREEN_COLS; ++c)
        out += pc::cp437_to_utf8(page[pc::cell_offset(c, r)]);
    return out;
}

HeadlessHost::HeadlessHost(const char* file, int line) : Core(*this, 0) {
    // A reporter may return, so construction carries on after a report. The else keeps it to one
    // report.
    if (alive != nullptr)
        reporter(file, line,
                 "a second HeadlessHost while another one lives: its machine reset makes the "
                 "first one's windows stale");
    else if (const hosts::AttachResult r = hosts::claim(*this); !r)
        reporter(file, line, r.message);
    alive = this;
    pc::reset_machine();
    pc::fail_allocations_after(-1);
}

HeadlessHost::~HeadlessHost() {
    report_unreached_checks();
    pc::fail_allocations_after(-1);
    hosts::release(*this);
    if (alive == this) alive = nullptr;
}

// Keys left unread are not reported, checks are. With key, check, key, check queued and a program
// that reads one key, both checks remain: the report counts 2 and gives the first one's place.
void HeadlessHost::report_unreached_checks() {
    const Step* first = nullptr;
    int count = 0;
    for (const Step& s : script_)
        if (s.check) {
            if (first == nullptr) first = &s;
            ++count;
        }
    if (first == nullptr) return;
    reporter(first->file, first->line,
             std::to_string(count) + " check(s) of the script never ran, the first one queued " +
                 "here: the program stopped reading keys before it reached them");
}

HeadlessHost& HeadlessHost::key(int code, int after_waits) {
    // The character goes in the low byte, a scan code in the high one: 'a' gives 0x0061, 256 +
    // 0x48 gives 0x4800.
    const std::uint16_t word = code < 256 ? static_cast<std::uint16_t>(code)
                                          : static_cast<std::uint16_t>((code - 256) << 8);
    script_.push_back(Step{word, after_waits, {}});
    return *this;
}

HeadlessHost& HeadlessHost::keys(std::initializer_list<int> codes) {
    for (int c : codes)
        key(c);
    return *this;
}

HeadlessHost& HeadlessHost::type(const std::string& text) {
    for (char c : text)
        key(static_cast<unsigned char>(c));
    return *this;
}

HeadlessHost& HeadlessHost::key_word(std::uint16_t word) {
    script_.push_back(Step{word, 0, {}});
    return *this;
}

HeadlessHost& HeadlessHost::check(std::function<void()> fn, const char* file, int line) {
    script_.push_back(Step{0, 0, std::move(fn), file, line});
    return *this;
}

bool HeadlessHost::run(const std::function<void()>& fn) {
    ran_out_ = false;
    kept_.clear();
    try {
        fn();
        return true;
    } catch (const ScriptEnd&) {
        return false;
    }
}

void HeadlessHost::run_checks() {
    while (!script_.empty() && script_.front().check) {
        // The step is popped before its function runs, so a check that throws is not reported
        // later as unreached.
        auto fn = std::move(script_.front().check);
        script_.pop_front();
        fn();
    }
}

void HeadlessHost::out_of_script() {
    const std::uint8_t* p = pc::shown_page();
    kept_.assign(p, p + pc::PAGE_BYTES);
    ran_out_ = true;
    throw ScriptEnd{};
}

void HeadlessHost::present() {
    ++presents;
    Core::present();
}

void HeadlessHost::read_input(hosts::KeyQueue& keys) {
    // Checks run before the test for an empty script, so those queued after the last key still
    // run. A key with after_waits 2 turns away two calls, each followed by a wait, and is pushed
    // on the third.
    run_checks();
    if (script_.empty()) out_of_script();
    if (script_.front().waits > 0) return;
    keys.push(script_.front().word);
    script_.pop_front();
}

void HeadlessHost::wait_for_input(int) {
    if (!script_.empty() && script_.front().waits > 0) --script_.front().waits;
}

std::uint16_t HeadlessHost::read_key() {
    const std::uint16_t word = Core::read_key();
    if (every_key_) every_key_();
    return word;
}

void HeadlessHost::idle(int ax) {
    idle_calls.push_back(ax);
    Core::idle(ax);
}

const std::uint8_t* HeadlessHost::page() const {
    return ran_out_ ? kept_.data() : pc::shown_page();
}

std::string HeadlessHost::row(int r) const {
    return page_row(page(), r);
}

std::vector<std::string> HeadlessHost::screen() const {
    std::vector<std::string> rows;
    for (int r = 0; r < pc::SCREEN_ROWS; ++r)
        rows.push_back(row(r));
    return rows;
}

std::string HeadlessHost::text(int col, int r, int len) const {
    std::string out;
    for (int c = col; c < col + len; ++c)
        out += static_cast<char>(ch(c, r));
    return out;
}

std::uint8_t HeadlessHost::attr(int col, int r) const {
    return page()[pc::cell_offset(col, r) + 1];
}

std::vector<std::uint8_t> HeadlessHost::snapshot() const {
    // Takes the live page even after the script ran out, when row and text use the kept copy.
    const std::uint8_t* p = pc::shown_page();
    return {p, p + pc::PAGE_BYTES};
}

void HeadlessHost::fill_pattern() {
    for (int r = 0; r < pc::SCREEN_ROWS; ++r)
        for (int c = 0; c < pc::SCREEN_COLS; ++c)
            poke(pc::COLOUR_SEG, pc::cell_offset(c, r),
                 ((0x10 + r % 7) << 8) | ('a' + (r + c) % 26));
}

std::uint8_t HeadlessHost::ch(int col, int r) const {
    return page()[pc::cell_offset(col, r)];
}

namespace {

void print_screen() {
    for (int r = 0; r < pc::SCREEN_ROWS; ++r)
        std::fprintf(stderr, "%s\n", page_row(pc::shown_page(), r).c_str());
}

// In a signal handler only write() is safe: the rows as plain bytes, codes
// outside printable ASCII as '?'.
void print_screen_and_die(int sig) {
    const std::uint8_t* page = pc::shown_page();
    char row[pc::SCREEN_COLS + 1];
    for (int r = 0; r < pc::SCREEN_ROWS; ++r) {
        for (int c = 0; c < pc::SCREEN_COLS; ++c) {
            const std::uint8_t ch = page[pc::cell_offset(c, r)];
            row[c] = ch >= 0x20 && ch < 0x7F ? static_cast<char>(ch) : '?';
        }
        row[pc::SCREEN_COLS] = '\n';
        const ssize_t ignored = write(STDERR_FILENO, row, sizeof row);
        (void)ignored;
    }
    // With the default action back, raising the signal again ends the process by that signal, so
    // its parent still sees an abort.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

} // namespace

void echo_screen_at_exit() {
    // Both are needed: abort() does not run the atexit functions.
    std::atexit(print_screen);
    std::signal(SIGABRT, print_screen_and_die);
}

} // namespace headless
