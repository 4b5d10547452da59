// The fill-in form: layout, the editing keys and the strings handed over.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include <string>
#include <utility>
#include <vector>

#include <mem_new.h>
#include <quorvandine/dpwnd.h>
#include <quorvandine/headless_host.h>
#include <quorvandine/keys.h>
#include <quorvandine/machine.h>

namespace keys = quorvandine::keys;

namespace {

const char* app_prompts[] = {"Solve", "For x values in the range", nullptr};
// An underscore is an input position and other characters are literal text. The input runs start
// at 0, 10 and 20 in the first mask and at 0 and 13 in the second: five runs, and so five strings
// from a full pass. The positions in the tests below are counted on these masks.
const char* app_masks[] = {"______x + ______y = ______", "______ < x < ______", nullptr};

// A form laid out and ready for a pass. The host is declared first, so it is there before the form
// puts its window up and is destroyed after the form.
struct Form {
    headless::HeadlessHost host;
    data_entry form;
    explicit Form(const char** p = app_prompts, const char** m = app_masks) {
        EXPECT_EQ(form.establish_fields(p, m, 5, 5), 0);
    }
    // (field, position) of the cursor.
    std::pair<int, int> pos() const { return {form.current, form.getwx() - form.x[form.current]}; }
    // Queues a check of the cursor's place at this point of the script.
    void expect_pos(int field, int position, const std::string& what) {
        // The check runs later, when the script reaches it, so the arguments are captured by
        // value. The Form itself is captured by pointer and must outlive the run.
        host.check([this, field, position, what] {
            EXPECT_EQ(pos(), std::make_pair(field, position)) << what;
        });
    }
    // Makes one pass and copies the result. n goes in as the number of strings wanted and comes
    // back as the number delivered. The caller of get owns the strings and the table that holds
    // them, so both are freed here; a null result gives an empty vector.
    std::vector<std::string> strings(int& n) {
        std::vector<std::string> out;
        host.run([&] {
            char** s = form.get(n);
            for (int k = 0; s != nullptr && k < n; ++k) {
                out.emplace_back(s[k]);
                pc::mem_delete(s[k]);
            }
            pc::mem_delete(s);
        });
        return out;
    }
    std::string screen_text(int col, int row, int len) const { return host.text(col, row, len); }
};

TEST(FormLayout, TheApplicationsForm) {
    Form f;
    EXPECT_EQ(f.form.item_count, 2);
    // The fields start two columns after the longest prompt: 25 + 2 = 27. That is relative to the
    // window, so with tx at 5 the masks begin at screen column 32, and field 0 is on row 5 + 1 =
    // 6.
    EXPECT_EQ(f.form.x[0], 27);
    EXPECT_EQ(f.form.x[1], 27);
    EXPECT_EQ(f.form.y[0], 1);
    EXPECT_EQ(f.form.y[1], 2);
    EXPECT_EQ(f.form.tx, 5);
    EXPECT_EQ(f.form.ty, 5);
    // The width is the longest prompt, the longest mask and 4 more: 25 + 26 + 4 = 55, so the right
    // edge is 5 + 55 - 1 = 59. The height is the two fields and 3 more, which puts the bottom at 5
    // + 5 - 1 = 9.
    EXPECT_EQ(f.form.bx, 59);
    EXPECT_EQ(f.form.by, 9);
    EXPECT_EQ(f.form.visible, 1);
    EXPECT_EQ(f.screen_text(6, 6, 5), "Solve");
    EXPECT_EQ(f.screen_text(6, 7, 25), "For x values in the range");
    // Queued, so the masks and the cursor are looked at while get is running; the prompts above
    // are already there after the layout alone.
    f.host.check([&] {
        EXPECT_EQ(f.screen_text(32, 6, 26), "______x + ______y = ______");
        EXPECT_EQ(f.screen_text(32, 7, 19), "______ < x < ______");
        EXPECT_EQ(pc::cursor().x, 32);
        EXPECT_EQ(pc::cursor().y, 6);
    });
    // The script holds neither Enter nor Esc, so the pass ends because the keys run out. Many
    // tests below end their pass this way, once their queued checks have run.
    f.host.run([&] { f.form.get(); });
    EXPECT_TRUE(f.host.ran_out());
}

TEST(FormLayout, BuffersFollowTheRunningLongestMask) {
    const char* p[] = {"a", "b", "extra prompt", nullptr};
    const char* short_long[] = {"____", "__________", nullptr};
    const char* long_short[] = {"__________", "____", nullptr};
    // A buffer is sized by the longest mask met so far, plus the terminator. Lengths 4 then 10
    // give 5 and 11 bytes; 10 then 4 give 11 and 11, so the short second mask gets the larger
    // room.
    for (const char** m : {short_long, long_short}) {
        headless::HeadlessHost host;
        data_entry form;
        ASSERT_EQ(form.establish_fields(p, m, 0, 0), 0);
        EXPECT_EQ(form.item_count, 2) << "extra prompts are not counted";
        EXPECT_EQ(form.width, 1 + 10 + 4);
        EXPECT_EQ(form.height, 5);
        // The two fields are on rows 1 and 2, so row 3 is where a third prompt would have been
        // written.
        EXPECT_EQ(host.text(1, 3, 5), std::string(5, '\0')) << "nor shown";
        form.initialize_buffers();
        // Writing a whole buffer's room shows the size under the sanitizers.
        const int room[2] = {m == short_long ? 5 : 11, 11};
        for (int i = 0; i < 2; ++i)
            std::fill(form.buffers[i], form.buffers[i] + room[i], 'x');
    }
}

TEST(FormLayout, EmptiedBuffers) {
    Form f;
    f.form.initialize_buffers();
    // Built with an explicit length because an emptied input position is a null: 6 nulls, 7
    // literal characters, 6 nulls and the terminator make 20.
    const std::string b(f.form.buffers[1], 20);
    EXPECT_EQ(b, std::string(6, '\0') + " < x < " + std::string(6, '\0') + '\0');
    EXPECT_EQ(f.form.buffers[1][0], '\0');
}

TEST(FormEditing, TabWalk) {
    Form f;
    // Tab goes to the start of the next run, across fields too. From the last run it goes to 19,
    // one past the end of the 19-character mask, and a further Tab stays there.
    const std::pair<int, int> walk[] = {{0, 10}, {0, 20}, {1, 0}, {1, 13}, {1, 19}, {1, 19}};
    f.expect_pos(0, 0, "start");
    for (auto [field, position] : walk) {
        f.host.key(KEY_TAB);
        f.expect_pos(field, position, "after Tab");
    }
    f.host.run([&] { f.form.get(); });
}

TEST(FormEditing, ShiftTabWalk) {
    struct Case {
        std::vector<int> keys;
        int field, position;
    };
    // Within a field Shift-Tab lands on the previous run's last position: from 10 to 5, from 20 to
    // 15. Back across a field it lands at 26, one past the end of the first mask, because that
    // mask ends with an input run.
    const Case cases[] = {
        {{KEY_TAB, KEY_SHIFT_TAB}, 0, 5},                    // second run to the end of the first
        {{KEY_TAB, KEY_TAB, KEY_SHIFT_TAB}, 0, 15},          // third to the end of the second
        {{KEY_SHIFT_TAB}, 0, 0},                             // first stays
        {{KEY_TAB, KEY_TAB, KEY_TAB, KEY_SHIFT_TAB}, 0, 26}, // field 1 to the end of field 0
        {{KEY_TAB, KEY_TAB, KEY_TAB, KEY_TAB, KEY_SHIFT_TAB}, 1, 5},
    };
    for (const Case& c : cases) {
        Form f;
        for (int k : c.keys)
            f.host.key(k);
        f.expect_pos(c.field, c.position, "keys " + std::to_string(c.keys.size()));
        f.host.run([&] { f.form.get(); });
    }
}

TEST(FormEditing, SixDigitsMoveOnToTheNextRun) {
    Form f;
    // The sixth digit fills position 5, and the cursor then passes over the literal "x + " to 10
    // without a Tab.
    f.host.type("123456");
    f.expect_pos(0, 10, "after six digits");
    f.host.check([&] { EXPECT_EQ(f.screen_text(32, 6, 12), "123456x + __"); });
    f.host.run([&] { f.form.get(); });
}

TEST(FormEditing, TheWorkedExample) {
    Form f;
    // The four Tabs step through the runs at 10, 20, field 1's 0 and its 13. Enter is accepted
    // since both fields have their first position filled.
    f.host.type("6").key(KEY_TAB).type("9").key(KEY_TAB).type("21").key(KEY_TAB).type("-10").key(
        KEY_TAB);
    f.host.type("10").key(KEY_ENTER);
    int n = 5;
    EXPECT_EQ(f.strings(n), (std::vector<std::string>{"6", "9", "21", "-10", "10"}));
    EXPECT_EQ(n, 5);
    // The buffer outlives the pass with its literals in place. Of the last five nulls four are
    // empty positions and the fifth is the terminator: 1 + 5 + 5 + 5 + 6 + 5 = 27.
    EXPECT_EQ(std::string(f.form.buffers[0], 27), std::string("6") + std::string(5, '\0') +
                                                      "x + 9" + std::string(5, '\0') + "y = 21" +
                                                      std::string(5, '\0'));
}

TEST(FormEditing, HowManyStrings) {
    struct Case {
        int n, want_n;
        std::vector<std::string> want;
    };
    // Asking for fewer strings than there are runs gives the first ones and leaves n alone. Asking
    // for 8 gives the five there are and lowers n to 5.
    const Case cases[] = {
        {2, 2, {"1", "2"}},
        {3, 3, {"1", "2", "3"}},
        {8, 5, {"1", "2", "3", "4", "5"}},
    };
    for (const Case& c : cases) {
        Form f;
        f.host.type("1").key(KEY_TAB).type("2").key(KEY_TAB).type("3").key(KEY_TAB).type("4").key(
            KEY_TAB);
        f.host.type("5").key(KEY_ENTER);
        int n = c.n;
        EXPECT_EQ(f.strings(n), c.want) << "n " << c.n;
        EXPECT_EQ(n, c.want_n) << "n " << c.n;
    }
}

TEST(FormEditing, EnterNeedsTheFirstPositionOfEveryField) {
    Form f;
    // Field 1 is still empty, so this Enter moves from 1 to the next run at 10. Two Tabs then
    // reach field 1, and the 3 typed there is enough for the second Enter; the runs left blank
    // come back as empty strings, keeping their places in the result.
    f.host.type("7").key(KEY_ENTER);
    f.expect_pos(0, 10, "refused Enter acts as Tab");
    f.host.key(KEY_TAB).key(KEY_TAB).type("3").key(KEY_ENTER);
    int n = 5;
    EXPECT_EQ(f.strings(n), (std::vector<std::string>{"7", "", "", "3", ""}));
}

TEST(FormEditing, ArrowsOverEmptyPositions) {
    Form f;
    f.host.type("12").keys({KEY_LEFT_ARROW, KEY_LEFT_ARROW});
    f.expect_pos(0, 0, "left onto filled positions");
    // Positions 0 and 1 are filled, so the first two Rights go one step each, to 1 and 2. Position
    // 2 is empty, so the third goes to 10.
    f.host.keys({KEY_RIGHT_ARROW, KEY_RIGHT_ARROW, KEY_RIGHT_ARROW});
    f.expect_pos(0, 10, "right from an empty position jumps to the next run");
    // The first Left passes over the literal text from 10 to 5, the second goes to 4.
    f.host.keys({KEY_LEFT_ARROW, KEY_LEFT_ARROW});
    f.expect_pos(0, 4, "left passes over empty positions one at a time");
    f.host.keys({KEY_TAB, KEY_TAB, KEY_TAB, KEY_LEFT_ARROW});
    f.expect_pos(0, 26, "left at position 0 of field 1 goes to the end of field 0");
    f.host.keys({KEY_TAB, KEY_BS});
    f.expect_pos(1, 0, "backspace at position 0 does nothing");
    f.host.run([&] { f.form.get(); });
}

TEST(FormEditing, DelAndBackspace) {
    struct Case {
        const char* what;
        std::vector<int> keys;
        const char* shown; // screen columns 32..48 of row 6
        int position;
    };
    // In the first case the six letters leave the cursor at 10, Shift-Tab puts it on 5 and four
    // Lefts on 1, so Del takes out the 'b' and the rest of the run closes up. In the third,
    // Backspace at 10 steps back over the literal and removes the 'f' at 5.
    const Case cases[] = {
        {"Del on position 1 of a full run",
         {'a', 'b', 'c', 'd', 'e', 'f', KEY_SHIFT_TAB, KEY_LEFT_ARROW, KEY_LEFT_ARROW,
          KEY_LEFT_ARROW, KEY_LEFT_ARROW, KEY_DEL},
         "acdef_x + ______",
         1},
        {"Del on an empty position",
         {'a', KEY_LEFT_ARROW, KEY_RIGHT_ARROW, KEY_DEL},
         "a_____x + ______",
         1},
        {"Backspace on the second run's first position",
         {'a', 'b', 'c', 'd', 'e', 'f', KEY_BS},
         "abcde_x + ______",
         5},
        {"Backspace removes the character left of the cursor",
         {'a', 'b', 'c', KEY_BS},
         "ab____x + ______",
         2},
    };
    for (const Case& c : cases) {
        Form f;
        for (int k : c.keys)
            f.host.key(k);
        f.host.check([&] {
            EXPECT_EQ(f.screen_text(32, 6, 16), c.shown) << c.what;
            EXPECT_EQ(f.pos().second, c.position) << c.what;
            std::string buf;
            // Empty positions are nulls in the buffer and underscores on the screen. Mapping one
            // to the other lets a single expected string check that the two agree.
            for (int j = 0; j < 16; ++j)
                buf += f.form.buffers[0][j] == '\0' ? '_' : f.form.buffers[0][j];
            EXPECT_EQ(buf, c.shown) << c.what << " (buffer)";
        });
        f.host.run([&] { f.form.get(); });
    }
}

TEST(FormEditing, WhatTheBoxShowsIsHandedOverGapsClosedUp) {
    struct Case {
        const char* what;
        std::vector<int> keys; // in field 0, then Tab on to field 1
        const char* shown;     // screen columns 32..37 of row 6
        const char* want;
    };
    // Gaps stay where they are on the screen and are dropped from the string. In the second case
    // Tab goes to 10 and three Lefts go to 5, 4 and 3, so the 9 lands at position 3: shown as
    // "1__9__", handed over as "19".
    const Case cases[] = {
        // Shift-Tab back from the second run rests on its last position.
        {"1, Tab, Shift-Tab, 2",
         {'1', KEY_TAB, KEY_SHIFT_TAB, '2', KEY_TAB, KEY_TAB},
         "1____2",
         "12"},
        // Left over empty positions, a 9 typed at position 3.
        {"1, Tab, Left x3, 9",
         {'1', KEY_TAB, KEY_LEFT_ARROW, KEY_LEFT_ARROW, KEY_LEFT_ARROW, '9', KEY_TAB, KEY_TAB,
          KEY_TAB},
         "1__9__",
         "19"},
        {"typed without gaps", {'1', '2', KEY_TAB, KEY_TAB, KEY_TAB}, "12____", "12"},
    };
    for (const Case& c : cases) {
        Form f;
        for (int k : c.keys)
            f.host.key(k);
        f.host.check([&] { EXPECT_EQ(f.screen_text(32, 6, 6), c.shown) << c.what; });
        f.host.type("5").key(KEY_ENTER);
        int n = 5;
        const auto s = f.strings(n);
        ASSERT_EQ(s.size(), 5u) << c.what;
        EXPECT_EQ(s[0], c.want) << c.what;
        // Field 0 has three runs, so index 3 is the first run of field 1. This shows that closing
        // the gaps did not shift the later strings.
        EXPECT_EQ(s[3], "5") << c.what;
    }
}

TEST(FormEditing, KeysThatChangeNothing) {
    Form f;
    f.host.type("12");
    for (int k : {keys::UP, keys::DOWN, keys::HOME, keys::END, keys::F1, keys::F10, keys::alt('x'),
                  keys::extended(0)})
        f.host.key(k);
    f.expect_pos(0, 2, "unbound extended keys");
    f.host.check([&] { EXPECT_EQ(f.screen_text(32, 6, 8), "12____x "); });
    f.host.run([&] { f.form.get(); });
}

// A line feed (Ctrl-Enter on a PC keyboard) once went into the buffer, and a
// later Del or Backspace, writing the run again, started a new line with it
// and wrote over the prompt below.
TEST(FormEditing, LineFeedIsNotTyped) {
    Form f;
    // With the line feed ignored the run is "123" and the cursor at 3. Two Lefts put it on 1,
    // where Del removes the '2' and leaves "13".
    f.host.type("12").key('\n').type("3").keys({KEY_LEFT_ARROW, KEY_LEFT_ARROW, KEY_DEL});
    f.host.check([&] {
        EXPECT_EQ(f.screen_text(32, 6, 8), "13____x ");
        EXPECT_EQ(f.screen_text(6, 7, 25), "For x values in the range");
        EXPECT_EQ(f.form.buffers[0][1], '3');
    });
    f.host.run([&] { f.form.get(); });
}

TEST(FormEditing, ProtRefusesTypingButNotDeleting) {
    Form f;
    f.host.type("12");
    // Set from a queued check so that it takes effect in the middle of the pass, after "12" has
    // been accepted.
    f.host.check([&] { f.form.prot = 1; });
    f.host.type("34");
    f.host.check([&] { EXPECT_EQ(f.screen_text(32, 6, 6), "12____"); });
    f.host.keys({KEY_BS});
    f.host.check([&] { EXPECT_EQ(f.screen_text(32, 6, 6), "1_____"); });
    f.host.run([&] { f.form.get(); });
}

TEST(FormEditing, MasksBeginningAndEndingWithLiteralText) {
    const char* p[] = {"Date", "Phone", nullptr};
    const char* m[] = {"[__/__]", "(___) ___", nullptr};
    {
        // The block ends this form and its host before the second pair is built.
        Form f(p, m);
        f.expect_pos(0, 0, "starts on the literal");
        f.host.type("1");
        f.host.check([&] { EXPECT_EQ(f.form.buffers[0][0], '1') << "typed over the literal"; });
        f.host.key(KEY_ESC);
        f.host.run([&] { f.form.get(); });
    }
    Form g(p, m);
    g.host.key(KEY_TAB);
    // From the leading "[" Tab goes to 4, the run after the slash, and not to 1, the first input
    // position of the field.
    g.expect_pos(0, 4, "Tab over the literal");
    g.host.key(KEY_TAB);
    g.expect_pos(1, 1, "into field 1, over its leading literal");
    // This mask ends with a literal, so going back across the field lands on its last input
    // position, 5, and not one past the mask's end as in ShiftTabWalk.
    g.host.key(KEY_SHIFT_TAB);
    g.expect_pos(0, 5, "back onto the last input position of field 0");
    // The buffer starts with the mask's "(", so this field's first position counts as filled
    // before anything is typed.
    g.host.check([&] { EXPECT_NE(g.form.buffers[1][0], '\0') << "never empty as a string"; });
    g.host.run([&] { g.form.get(); });
}

TEST(FormEditing, EscThenANewPassStartsEmpty) {
    Form f;
    f.host.type("123").key(KEY_ESC);
    int n = 5;
    // Esc makes get return null and set n to 0. The buffers and the masks on the screen are
    // emptied when the next pass begins, not when this one ends.
    EXPECT_TRUE(f.strings(n).empty());
    EXPECT_EQ(n, 0);
    EXPECT_EQ(f.screen_text(32, 6, 3), "123") << "the screen keeps what was typed";
    f.host.check([&] {
        EXPECT_EQ(f.screen_text(32, 6, 6), "______");
        EXPECT_EQ(f.form.buffers[0][0], '\0');
        EXPECT_EQ(f.pos(), std::make_pair(0, 0));
    });
    f.host.run([&] { f.form.get(); });
}

TEST(FormFailures, NoMemoryForTheFormsOwnTables) {
    // Allocations: the buffers table, two buffers, x, y, then the window.
    for (long budget = 0; budget <= 5; ++budget) {
        headless::HeadlessHost host;
        data_entry form;
        // The budget is the number of allocations that still succeed, so the loop makes each of
        // the six fail in turn; with 5 the form's own tables are complete and the window fails. It
        // has to be lifted with -1 before the next round.
        pc::fail_allocations_after(budget);
        EXPECT_EQ(form.establish_fields(app_prompts, app_masks, 5, 5), -1) << budget;
        pc::fail_allocations_after(-1);
        EXPECT_EQ(form.visible, 0) << budget;
        // A failed layout must leave no window behind in the list.
        EXPECT_EQ(listhead, nullptr) << budget;
    }
}

TEST(FormFailures, SecondEstablishIsRefusedAndKeepsTheFirst) {
    Form f;
    int* x = f.form.x;
    const char* other[] = {"_", nullptr};
    EXPECT_EQ(f.form.establish_fields(other, other, 0, 0), -1);
    EXPECT_EQ(f.form.x, x);
    // The form keeps the caller's table itself and not a copy, so the tables must last as long as
    // the form does.
    EXPECT_EQ(f.form.masks, app_masks);
    EXPECT_EQ(f.form.item_count, 2);
}

TEST(FormFailuresDeathTest, NoMemoryForTheStrings) {
    // The limit is set just before Enter, so the layout and the typing do not use it up. It makes
    // the first, second or fourth allocation after that point fail. The death test runs in a child
    // process, so neither the limit nor the exit reaches this one.
    for (long budget : {0L, 1L, 3L}) {
        EXPECT_EXIT(
            {
                Form f;
                headless::echo_screen_at_exit();
                f.host.type("1").keys({KEY_TAB, KEY_TAB, KEY_TAB}).type("2");
                f.host.check([budget] { pc::fail_allocations_after(budget); });
                f.host.key(KEY_ENTER);
                int n = 5;
                f.host.run([&] { f.form.get(n); });
            },
            ::testing::ExitedWithCode(1), "Out of memory")
            << budget;
    }
}

// Tables that do not match end the program with the call's name, before
// anything is read past their end.
TEST(FormFailuresDeathTest, TablesThatDoNotMatchAreRefusedByName) {
    static const char* two_prompts[] = {"a", "b", nullptr};
    static const char* three_masks[] = {"_", "_", "_", nullptr};
    static const char* no_masks[] = {nullptr};
    struct Case {
        const char** prompts;
        const char** masks;
        const char* message;
    };
    // Only too few prompts are refused; BuffersFollowTheRunningLongestMask shows that extra ones
    // are ignored. Mismatched tables abort the program, unlike a lack of memory, which
    // establish_fields reports with -1.
    const Case cases[] = {
        {two_prompts, three_masks, "data_entry::establish_fields: fewer prompts than masks"},
        {nullptr, three_masks, "data_entry::establish_fields: a table is a null pointer"},
        {two_prompts, nullptr, "data_entry::establish_fields: a table is a null pointer"},
        // A form without a field has no cursor place: every pass would read
        // past the tables' end.
        {two_prompts, no_masks, "data_entry::establish_fields: the masks table is empty"},
    };
    for (const Case& c : cases)
        EXPECT_EXIT(
            {
                headless::HeadlessHost host;
                headless::echo_screen_at_exit();
                data_entry form;
                form.establish_fields(c.prompts, c.masks, 5, 5);
            },
            ::testing::KilledBySignal(SIGABRT), c.message);
}

// A pass on a form without its fields (never laid out, or its layout ran out
// of memory) is refused by name, not run over tables that are not there.
TEST(FormFailuresDeathTest, APassWithoutFieldsIsRefusedByName) {
    static const char* prompts[] = {"a", nullptr};
    static const char* masks[] = {"__", nullptr};
    for (const bool tried_layout : {false, true})
        EXPECT_EXIT(
            {
                headless::HeadlessHost host;
                headless::echo_screen_at_exit();
                data_entry form;
                if (tried_layout) {
                    pc::fail_allocations_after(0);
                    // If the layout succeeds after all, leaving with status 3 fails the test,
                    // which expects an abort.
                    if (form.establish_fields(prompts, masks, 5, 5) != -1) std::exit(3);
                    // Memory is given back before the pass, so the abort comes from the missing
                    // fields and not from a failed allocation.
                    pc::fail_allocations_after(-1);
                }
                host.key(KEY_ENTER);
                int n = 1;
                host.run([&] { form.get(n); });
            },
            ::testing::KilledBySignal(SIGABRT),
            "data_entry::get: the form has no fields \\(establish_fields did not succeed\\)")
            << (tried_layout ? "after a failed layout" : "never laid out");
}

} // namespace
