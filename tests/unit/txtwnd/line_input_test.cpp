// Line input of a text or a number in a window.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "deadline.h"
#include <mem_new.h>
#include <quorvandine/headless_host.h>
#include <quorvandine/keys.h>
#include <quorvandine/machine.h>
#include <quorvandine/txtwnd.h>

namespace keys = quorvandine::keys;

constexpr int LONG_DIGITS = std::numeric_limits<long>::digits10;

namespace {

// The keys, as codes, for a message.
std::string key_list(const std::vector<int>& keys) {
    char out[256];
    int n = std::snprintf(out, sizeof out, "%zu keys:", keys.size());
    for (std::size_t k = 0; k < keys.size() && n > 0 && n < static_cast<int>(sizeof out); ++k)
        n += std::snprintf(out + n, sizeof out - static_cast<std::size_t>(n), " %d", keys[k]);
    return out;
}

struct Input {
    headless::HeadlessHost host;
    txtwnd w;
    explicit Input(int width = 20) { w.establish_window(10, 5, width, 3); }
    // The text typed with `keys` from the default, or "<null>" after Esc.
    std::string text(const std::vector<int>& keys, int len, const char* dflt) {
        for (int k : keys)
            host.key(k);
        const Deadline limit("the text input returning after " + key_list(keys), 10);
        std::string out = "<ran out>";
        host.run([&] {
            char* s = w.get("Name", len, dflt);
            out = s != nullptr ? s : "<null>";
            pc::mem_delete(s);
        });
        return out;
    }
    long number(const std::vector<int>& keys, int digits, long dflt) {
        for (int k : keys)
            host.key(k);
        const Deadline limit("the number input returning after " + key_list(keys), 10);
        long out = -999;
        host.run([&] { out = w.get("Number", digits, dflt); });
        return out;
    }
};

TEST(TextInput, Cases) {
    struct Case {
        const char* what;
        std::vector<int> keys;
        int len;
        const char* dflt;
        const char* want;
    };
    const Case cases[] = {
        {"Enter keeps the default", {KEY_ENTER}, 10, "abc", "abc"},
        {"a letter first replaces it", {'x', 'y', KEY_ENTER}, 10, "abc", "xy"},
        {"Backspace first edits it", {KEY_BS, KEY_ENTER}, 10, "abc", "ab"},
        {"Left then Enter", {KEY_LEFT_ARROW, KEY_ENTER}, 10, "abc", "abc"},
        {"a default longer than len is cut", {KEY_ENTER}, 3, "abcdef", "abc"},
        {"the key after len characters only ends it", {'x', 'y', 'z', KEY_ESC}, 3, "", "xyz"},
        {"Backspace inside the text",
         {'a', 'b', 'c', KEY_LEFT_ARROW, KEY_BS, KEY_ENTER},
         10,
         "",
         "ac"},
        {"Right never passes the last character",
         {'a', 'b', KEY_LEFT_ARROW, KEY_LEFT_ARROW, KEY_RIGHT_ARROW, KEY_RIGHT_ARROW, 'z',
          KEY_ENTER},
         10,
         "",
         "az"},
        {"Esc gives null", {'a', KEY_ESC}, 10, "", "<null>"},
        {"extended keys and high codes are ignored",
         {'a', keys::F1, 0x82, 'b', KEY_ENTER},
         10,
         "",
         "ab"},
        {"a negative len is taken as 0", {'x'}, -5, "abc", ""},
        {"len 0 takes no text", {KEY_ENTER}, 0, "abc", ""},
    };
    for (const Case& c : cases) {
        Input in;
        EXPECT_EQ(in.text(c.keys, c.len, c.dflt), c.want) << c.what;
    }
}

TEST(TextInput, ShowsTheDefaultAndTheTitle) {
    Input in;
    in.host.check([&] {
        EXPECT_EQ(in.host.text(11, 6, 3), "abc");
        EXPECT_EQ(pc::cursor().x, 14) << "cursor after the default";
        EXPECT_EQ(in.host.text(18, 5, 4), "Name");
    });
    in.host.key(KEY_BS);
    in.host.check([&] { EXPECT_EQ(in.host.text(11, 6, 3), "ab "); });
    in.text({KEY_ENTER}, 10, "abc");
}

TEST(TextInput, DefaultLongerThanTheWindow) {
    Input in(8);
    in.host.check([&] {
        EXPECT_EQ(in.host.text(11, 6, 6), "abcdef");
        EXPECT_EQ(in.host.ch(17, 6), 0xB3) << "the frame stays";
    });
    EXPECT_EQ(in.text({'Z', KEY_ENTER}, 10, "abcdefghij"), "Z");
}

TEST(TextInput, SecondCallShowsTheDefaultAfterTheFirstText) {
    Input in;
    EXPECT_EQ(in.text({KEY_ENTER}, 10, "abc"), "abc");
    in.host.check([&] { EXPECT_EQ(in.host.text(11, 6, 6), "abcabc"); });
    EXPECT_EQ(in.text({KEY_ENTER}, 10, "abc"), "abc");
}

TEST(TextInput, OneRowAndOneColumnWindowsKeepTheScreenAroundThem) {
    struct Case {
        const char* what;
        int x, y, cols, rows;
    };
    for (const Case c :
         {Case{"one row at row 0", 10, 0, 30, 1}, Case{"one column at column 0", 0, 5, 1, 10}}) {
        headless::HeadlessHost host;
        host.fill_pattern();
        const auto before = host.snapshot();
        txtwnd w;
        ASSERT_EQ(w.establish_window(c.x, c.y, c.cols, c.rows), 0);
        host.key('x').check([&] {
            const auto now = host.snapshot();
            int changed = 0;
            for (int row = 0; row < pc::SCREEN_ROWS; ++row)
                for (int col = 0; col < pc::SCREEN_COLS; ++col) {
                    if (col >= w.tx && col <= w.bx && row >= w.ty && row <= w.by) continue;
                    // The echo goes where the text position (1, 1) says.
                    if (col == w.tx + 1 && row == w.ty + 1) continue;
                    const unsigned at = pc::cell_offset(col, row);
                    changed += before[at] != now[at] || before[at + 1] != now[at + 1];
                }
            EXPECT_EQ(changed, 0) << c.what << ": cells outside the window changed";
        });
        host.key(KEY_ENTER);
        EXPECT_TRUE(host.run([&] { pc::mem_delete(w.get("Name", 10, "")); })) << c.what;
    }
}

// What the header says of the result: an array, released with delete[]
// (AddressSanitizer reports any other release).
TEST(TextInput, TheResultIsReleasedWithDeleteArray) {
    Input in;
    in.host.type("abc").key(KEY_ENTER);
    std::string got;
    EXPECT_TRUE(in.host.run([&] {
        char* s = in.w.get("Name", 10, "");
        got = s;
        delete[] s;
    }));
    EXPECT_EQ(got, "abc");
}

TEST(TextInputDeathTest, ALengthNoMemoryHoldsIsRefusedAsOutOfMemory) {
    EXPECT_EXIT(
        {
            Input in;
            headless::echo_screen_at_exit();
            in.text({KEY_ENTER}, INT_MAX, "abc");
        },
        testing::KilledBySignal(SIGABRT), "Out of memory");
}

TEST(TextInputDeathTest, NoMemory) {
    EXPECT_EXIT(
        {
            Input in;
            headless::echo_screen_at_exit();
            pc::fail_allocations_after(0);
            in.text({KEY_ENTER}, 10, "abc");
        },
        ::testing::KilledBySignal(SIGABRT), "Out of memory");
}

// What typing 1, 2, ..., 9, 1, 2, ... gives when the field takes as many
// digits as it can: 15 (the buffer's room), or fewer where a long holds fewer
// (9 where it has 32 bits).
const long most_typed =
    std::stol(std::string("123456789123456789").substr(0, std::min(15, LONG_DIGITS)));

TEST(NumberInput, Cases) {
    struct Case {
        const char* what;
        std::vector<int> keys;
        int digits;
        long dflt;
        long want;
    };
    const Case cases[] = {
        {"the Part's example", {'7', KEY_ENTER}, 5, 42, 72},
        {"Enter keeps the default", {KEY_ENTER}, 5, 42, 42},
        {"letters, signs and extended keys are ignored",
         {'a', '-', '+', keys::F1, '9', KEY_ENTER},
         5,
         42,
         92},
        {"Esc gives 0", {'1', '2', KEY_ESC}, 5, 42, 0},
        {"at most digits digits", {'1', '2', '3', '4', KEY_ENTER}, 3, 0, 123},
        {"a negative default keeps its sign", {KEY_ENTER}, 5, -42, -42},
        {"a digit over the sign replaces it", {'5', KEY_ENTER}, 5, -42, 542},
        {"Backspace", {KEY_RIGHT_ARROW, KEY_BS, KEY_ENTER}, 5, 429, 29},
        {"Right stops on the default's last digit: 42, Right x3, 7 gives 47",
         {KEY_RIGHT_ARROW, KEY_RIGHT_ARROW, KEY_RIGHT_ARROW, '7', KEY_ENTER},
         5,
         42,
         47},
        {"Right then Left: 429, Right x2, Left, 5 gives 459",
         {KEY_RIGHT_ARROW, KEY_RIGHT_ARROW, KEY_LEFT_ARROW, '5', KEY_ENTER},
         5,
         429,
         459},
        {"an oversized digits is clamped to the window",
         {'1', '2', '3', '4', '5', '6', '7', '8', '9', '1',      '2',
          '3', '4', '5', '6', '7', '8', '9', '1', '2', KEY_ENTER},
         40,
         0,
         most_typed},
    };
    for (const Case& c : cases) {
        Input in;
        EXPECT_EQ(in.number(c.keys, c.digits, c.dflt), c.want) << c.what;
        EXPECT_EQ(in.w.color, 0x0F) << c.what << ": intensity kept, red background cleared";
    }
}

TEST(NumberInput, CentredAndHighlighted) {
    Input in;
    in.host.check([&] {
        EXPECT_EQ(in.host.text(17, 6, 2), "42") << "window column 7";
        EXPECT_EQ(in.host.attr(17, 6), 0x4F);
        EXPECT_EQ(pc::cursor().x, 17);
    });
    in.number({KEY_ENTER}, 5, 42);
}

// A plain int default, 0 above all, needs no L: the same input as from the
// long, whatever the keys; so does any other integer type.
TEST(NumberInput, AnIntDefaultIsTheLongOne) {
    // The number typed with `keys` into a fresh window by `call`.
    auto typed = [](const std::vector<int>& keys, long (*call)(txtwnd&)) {
        Input in;
        for (int k : keys)
            in.host.key(k);
        long got = -999;
        in.host.run([&] { got = call(in.w); });
        return got;
    };
    const std::vector<int> typings[] = {{KEY_ENTER}, {'7', KEY_ENTER}, {KEY_BS, KEY_ESC}};
    for (const std::vector<int>& keys : typings) {
        const long want = typed(keys, [](txtwnd& w) { return w.get(" N ", 5, 0L); });
        EXPECT_EQ(typed(keys, [](txtwnd& w) { return w.get(" N ", 5, 0); }), want)
            << keys.size() << " keys";
        EXPECT_EQ(typed(keys, [](txtwnd& w) { return w.get(" N ", 5, short{-42}); }),
                  typed(keys, [](txtwnd& w) { return w.get(" N ", 5, -42L); }))
            << keys.size() << " keys";
    }
}

// Whether get(prompt, digits, a default of type T) compiles.
template <class T> constexpr bool takes_default = requires(txtwnd& w, T dflt) {
    w.get(" N ", 5, dflt);
};

// A default type with values a long cannot hold is refused when the call is
// compiled, never cut when it runs (a 64-bit default where long has 32 bits).
TEST(NumberInput, ADefaultALongCannotHoldDoesNotCompile) {
    EXPECT_TRUE(takes_default<long>);
    EXPECT_TRUE(takes_default<int>);
    EXPECT_TRUE(takes_default<unsigned short>);
    EXPECT_FALSE(takes_default<unsigned long>);
    EXPECT_FALSE(takes_default<unsigned long long>);
    EXPECT_EQ(takes_default<std::int64_t>, sizeof(long) == 8)
        << "long has " << sizeof(long) * 8 << " bits";
    EXPECT_EQ(takes_default<unsigned int>, sizeof(long) > sizeof(int));
}

TEST(NumberInput, AnyDefaultComesBackWhole) {
    // Longer than the field, whatever a long's width.
    for (const long dflt : {LONG_MAX / 3, LONG_MAX, LONG_MIN, -7L}) {
        Input in(40);
        EXPECT_EQ(in.number({KEY_ENTER}, 5, dflt), dflt) << dflt;
    }
}

} // namespace
