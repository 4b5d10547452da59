// The whole program on the headless PC, driven by arbitrary bytes taken as
// keys: characters 0..254, and 0xFF followed by a scan code for an extended
// key. After every key the form, when shown, must stand where it belongs with
// its frame, prompts and literal text, and every dialog must leave the screen
// as it found it (outside the form, which the next pass redraws).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "quorvandine.h"
#include <quorvandine/headless_host.h>
#include <quorvandine/machine.h>

namespace {

struct Checker {
    explicit Checker(headless::HeadlessHost& h) : host(h) {}
    headless::HeadlessHost& host;
    Quorvandine* de = nullptr;
    bool in_dialog = false;
    std::vector<std::uint8_t> plain, before_dialog;

    [[noreturn]] void fail(const char* what) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        for (const auto& row : host.screen())
            std::fprintf(stderr, "|%s|\n", row.c_str());
        std::abort();
    }

    void check_form() {
        const struct {
            int col, row;
            const char* text;
        } expected[] = {
            {6, 6, "Solve"},    {6, 7, "For x values in the range"},
            {38, 6, "x + "},    {48, 6, "y = "},
            {38, 7, " < x < "},
        };
        for (const auto& e : expected)
            if (host.text(e.col, e.row, static_cast<int>(std::strlen(e.text))) != e.text)
                fail(e.text);
        if (host.ch(5, 5) != 0xDA || host.ch(59, 5) != 0xBF || host.ch(5, 9) != 0xC0 ||
            host.ch(59, 9) != 0xD9 || host.ch(5, 7) != 0xB3 || host.ch(59, 6) != 0xB3)
            fail("form frame");
        const pc::Cursor& cur = pc::cursor();
        if (cur.y < 6 || cur.y > 7 || cur.x < 32 || cur.x > 58) fail("cursor outside the masks");
    }

    // The screen outside the form's rectangle is as it was before the dialog.
    void check_restored() {
        const std::uint8_t* now = pc::shown_page();
        for (int row = 0; row < pc::SCREEN_ROWS; ++row)
            for (int col = 0; col < pc::SCREEN_COLS; ++col) {
                if (row >= 5 && row <= 9 && col >= 5 && col <= 59) continue;
                const unsigned at = pc::cell_offset(col, row);
                if (now[at] != before_dialog[at] || now[at + 1] != before_dialog[at + 1])
                    fail("a dialog did not restore the screen");
            }
    }

    void after_key() {
        if (de == nullptr) return; // the banner
        const bool dialog = listtail != nullptr && listtail != de;
        if (dialog) {
            if (!in_dialog) before_dialog = plain;
            in_dialog = true;
            return;
        }
        if (in_dialog) check_restored();
        in_dialog = false;
        if (de->visible != 0) check_form();
        const std::uint8_t* p = pc::shown_page();
        plain.assign(p, p + pc::PAGE_BYTES);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    headless::HeadlessHost host;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0xFF && i + 1 < size)
            host.key_word(static_cast<std::uint16_t>(data[++i] << 8));
        else
            host.key_word(data[i]);
    }
    Checker checker(host);
    host.on_every_key([&] { checker.after_key(); });
    host.run([&] {
        hello();
        Quorvandine de;
        checker.de = &de;
        de.de_main();
        checker.de = nullptr;
    });
    if (listhead != nullptr || listtail != nullptr) checker.fail("windows left on the list");
    return 0;
}
