// Key codes, the yes/no wait, cursor and video mode services.
#include <gtest/gtest.h>

#include <quorvandine/headless_host.h>
#include <quorvandine/keys.h>
#include <quorvandine/lowlevel.h>
#include <quorvandine/machine.h>

namespace keys = quorvandine::keys;

namespace {

// A key word carries the scan code in its high byte and the character in its low byte. A nonzero
// low byte is the result by itself, so 0x1E61 gives 0x61, 'a'; a low byte of 0 makes an extended
// code from the scan code, as 0x4B00 does for the left arrow.
TEST(GetChar, KeyCodes) {
    struct Case {
        std::uint16_t word;
        int code;
    };
    const Case cases[] = {
        {0x1E61, 'a'},
        {0x2D00, keys::alt('x')},
        {0x0000, keys::extended(0)},
        {0x4B00, KEY_LEFT_ARROW},
        {0x0F00, KEY_SHIFT_TAB},
        {0x0082, 0x82},
        {0x00FF, 255},
        {0x011B, KEY_ESC},
        {0x1C0D, KEY_ENTER},
    };
    for (const Case c : cases) {
        headless::HeadlessHost host;
        host.key_word(c.word);
        int got = -1;
        host.run([&] { got = get_char(); });
        EXPECT_EQ(got, c.code) << "word " << c.word;
    }
}

TEST(GetChar, IdleCallsWhileWaiting) {
    headless::HeadlessHost host;
    // The 'b' comes only after three idle calls, so the second get_char must idle three times,
    // with 1 for the first call and 0 for the later ones.
    host.key('a').key('b', 3);
    int first = 0, second = 0;
    ASSERT_TRUE(host.run([&] {
        first = get_char();
        EXPECT_TRUE(host.idle_calls.empty()) << "a waiting key comes without idling";
        second = get_char();
    }));
    EXPECT_EQ(first, 'a');
    EXPECT_EQ(second, 'b');
    EXPECT_EQ(host.idle_calls, (std::vector<int>{1, 0, 0}));
}

TEST(GetYN, Answers) {
    struct Case {
        std::initializer_list<int> keys;
        int want;
    };
    // Both cases of a letter give the capital's code. In the last row, the extended key built from
    // 'Y' must be passed over although it holds the same number.
    const Case cases[] = {
        {{'y'}, 89},     {{'Y'}, 89},
        {{'n'}, 78},     {{'N'}, 78},
        {{KEY_ESC}, 27}, {{KEY_RIGHT_ARROW, '5', KEY_ENTER, 'x', keys::extended('Y'), 'y'}, 89},
    };
    for (const Case& c : cases) {
        headless::HeadlessHost host;
        host.keys(c.keys);
        int got = 0;
        ASSERT_TRUE(host.run([&] { got = get_YN(); }));
        EXPECT_EQ(got, c.want);
    }
}

TEST(GetYN, OtherKeysDoNotEndTheWait) {
    headless::HeadlessHost host;
    // The script runs out while get_YN still waits, which is why run returns false.
    host.keys({KEY_RIGHT_ARROW, '1', KEY_ENTER, 'a'});
    EXPECT_FALSE(host.run([] { get_YN(); }));
}

TEST(Cursor, SetGetAndShape) {
    headless::HeadlessHost host;
    set_xy(79, 24);
    int x = 0, y = 0;
    get_xy(&x, &y);
    EXPECT_EQ(x, 79);
    EXPECT_EQ(y, 24);
    // Only the low byte stays: 300 - 256 = 44 and 260 - 256 = 4.
    set_xy(300, 260); // cut to 8 bits, no range test
    get_xy(&x, &y);
    EXPECT_EQ(x, 44);
    EXPECT_EQ(y, 4);
    cursor_size(0x20, 0);
    EXPECT_TRUE(pc::cursor().hidden());
    cursor_size(6, 7);
    EXPECT_FALSE(pc::cursor().hidden());
}

TEST(VideoMode, SetAndGet) {
    struct Case {
        int mode;
        int result;
        int after;
    };
    // A refused mode leaves the power-on mode 3 in force. 256 + 7 shows that the whole number is
    // tested, for its low byte alone would be the valid mode 7.
    for (const Case c : {Case{7, 0, 7}, Case{3, 0, 3}, Case{2, 0, 2}, Case{4, -1, 3},
                         Case{0x103, -1, 3}, Case{256 + 7, -1, 7}}) {
        headless::HeadlessHost host;
        EXPECT_EQ(set_vmode(c.mode), c.result) << "mode " << c.mode;
        EXPECT_EQ(get_vmode(), c.after) << "mode " << c.mode;
    }
}

} // namespace
