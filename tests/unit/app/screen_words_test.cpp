// What a screen reader is told of the real program's screens, from the
// table every host is held to (tests/words/screens.tsv).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "quorvandine.h"
#include <quorvandine/headless_host.h>
#include <quorvandine/keys.h>
#include <quorvandine/machine.h>
#include <quorvandine/screen_words.h>

#ifndef QUORVANDINE_WORDS_TABLE
#error "QUORVANDINE_WORDS_TABLE names tests/words/screens.tsv"
#endif

namespace {

struct Step {
    int line = 0;
    std::string key;
    std::vector<std::string> said;
};
using Sequence = std::vector<Step>;

std::vector<Sequence> read_table() {
    std::ifstream in(QUORVANDINE_WORDS_TABLE);
    std::vector<Sequence> table(1);
    std::string text;
    for (int n = 1; std::getline(in, text); ++n) {
        if (!text.empty() && text[0] == '#') continue;
        if (text.empty()) {
            if (!table.back().empty()) table.emplace_back();
            continue;
        }
        Step step;
        step.line = n;
        std::istringstream fields(text);
        std::getline(fields, step.key, '\t');
        for (std::string said; std::getline(fields, said, '\t');)
            step.said.push_back(said);
        table.back().push_back(step);
    }
    if (table.back().empty()) table.pop_back();
    return table;
}

int key_code(const std::string& name) {
    if (name.size() == 1) return static_cast<unsigned char>(name[0]);
    if (name == "Tab") return KEY_TAB;
    if (name == "ShiftTab") return KEY_SHIFT_TAB;
    if (name == "Enter") return KEY_ENTER;
    if (name == "Esc") return KEY_ESC;
    if (name == "Left") return KEY_LEFT_ARROW;
    if (name == "Right") return KEY_RIGHT_ARROW;
    if (name == "Backspace") return KEY_BS;
    if (name == "Del") return KEY_DEL;
    ADD_FAILURE() << "no key named " << name;
    return ' ';
}

std::string joined(const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& t : texts)
        out += "\t" + t;
    return out;
}

TEST(ScreenWords, EveryStepOfTheTable) {
    const std::vector<Sequence> table = read_table();
    ASSERT_GE(table.size(), 2u) << "the table " << QUORVANDINE_WORDS_TABLE << " was not read";
    for (const Sequence& sequence : table) {
        headless::HeadlessHost host;
        hosts::ScreenWords reader;
        for (const Step& step : sequence) {
            if (step.key != "-") host.key(key_code(step.key));
            host.check([&reader, &step] {
                const pc::Cursor& cur = pc::cursor();
                static hosts::Words w;
                reader.read(pc::shown_page(), pc::video_mode() == 7, cur.x, cur.y, !cur.hidden(),
                            w);
                std::vector<std::string> said(w.said, w.said + w.said_count);
                if (w.new_box) said.push_back(w.box.text);
                EXPECT_EQ(joined(said), joined(step.said))
                    << "screens.tsv line " << step.line << ", after " << step.key;
            });
        }
        host.run(run_program);
    }
}

} // namespace

namespace {

// What a text field holding the box would hold, and where its caret is.
TEST(ScreenWords, TheBoxAsATextFieldHoldsIt) {
    struct Case {
        std::vector<int> keys;
        std::string value, holds;
        int caret;
    } cases[] = {
        {{'x'}, "", "", 0},
        {{'x', '1', '2'}, "12", "12", 2},
        {{'x', '1', '2', KEY_LEFT_ARROW}, "12", "12", 1},
        {{'x', '1', '2', KEY_LEFT_ARROW, KEY_BS}, "2", "2", 0},
        {{'x', '1', '2', KEY_LEFT_ARROW, KEY_LEFT_ARROW, KEY_DEL}, "2", "2", 0},
        {{'x', KEY_TAB, '-', '5'}, "-5", "-5", 2},
    };
    for (const Case& c : cases) {
        headless::HeadlessHost host;
        for (int k : c.keys)
            host.key(k);
        host.check([&c] {
            hosts::ScreenWords reader;
            const pc::Cursor& cur = pc::cursor();
            static hosts::Words w;
            reader.read(pc::shown_page(), false, cur.x, cur.y, true, w);
            ASSERT_TRUE(w.has_box) << "after " << c.keys.size() << " keys";
            EXPECT_EQ(std::string(w.box.value), c.value) << "after " << c.keys.size() << " keys";
            EXPECT_EQ(std::string(w.box.holds), c.holds) << "after " << c.keys.size() << " keys";
            EXPECT_EQ(w.box.caret, c.caret) << "after " << c.keys.size() << " keys";
        });
        host.run(run_program);
    }
}

} // namespace
