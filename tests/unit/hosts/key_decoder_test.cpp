// The key decoder: what each terminal sends for each key, against the BIOS
// key word a PC keyboard gives for it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "key_decoder.h"

namespace {

using namespace keys;
using namespace terminal;

using Words = std::vector<std::uint16_t>;

std::string hex(const std::string& bytes) {
    std::string out;
    char b[4];
    for (const unsigned char c : bytes) {
        std::snprintf(b, sizeof b, "%02x ", c);
        out += b;
    }
    return out;
}

std::string words_text(const Words& words) {
    std::string out;
    char b[8];
    for (const std::uint16_t w : words) {
        std::snprintf(b, sizeof b, "%04X ", w);
        out += b;
    }
    return out;
}

Words drain(KeyDecoder& d) {
    Words out;
    for (std::uint16_t w = 0; d.take(w);)
        out.push_back(w);
    return out;
}

// Feeds the bytes in pieces of `step` (0: all at once), then says that no
// more came.
Words decode(const std::string& bytes, std::size_t step = 0, KeyDecoder d = KeyDecoder()) {
    if (step == 0) step = bytes.size();
    Words out;
    for (std::size_t at = 0; at < bytes.size(); at += step) {
        for (std::size_t i = at; i < at + step && i < bytes.size(); ++i)
            d.feed(static_cast<std::uint8_t>(bytes[i]));
        const Words got = drain(d);
        out.insert(out.end(), got.begin(), got.end());
    }
    d.no_more_bytes();
    const Words rest = drain(d);
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

struct Case {
    const char* what;
    std::string bytes;
    Words words;
};

const std::vector<Case>& cases() {
    static const std::vector<Case> table = {
        // Home and End in every terminal's form.
        {"Home vt220/tmux/PuTTY", "\x1b[1~", {0x4700}},
        {"Home rxvt", "\x1b[7~", {0x4700}},
        {"Home xterm normal", "\x1b[H", {0x4700}},
        {"Home xterm application", "\x1bOH", {0x4700}},
        {"End vt220/tmux/PuTTY", "\x1b[4~", {0x4F00}},
        {"End rxvt", "\x1b[8~", {0x4F00}},
        {"End xterm normal", "\x1b[F", {0x4F00}},
        {"End xterm application", "\x1bOF", {0x4F00}},
        // Function keys.
        {"F1 xterm", "\x1bOP", {0x3B00}},
        {"F1 rxvt/PuTTY", "\x1b[11~", {0x3B00}},
        {"F1 Linux console", "\x1b[[A", {0x3B00}},
        {"F4 xterm", "\x1bOS", {0x3E00}},
        {"F5 Linux console", "\x1b[[E", {0x3F00}},
        {"F5", "\x1b[15~", {0x3F00}},
        {"F6", "\x1b[17~", {0x4000}},
        {"F10", "\x1b[21~", {0x4400}},
        {"F11", "\x1b[23~", {0x8500}},
        {"F12", "\x1b[24~", {0x8600}},
        // Cursor and editing keys.
        {"Up normal", "\x1b[A", {0x4800}},
        {"Up application", "\x1bOA", {0x4800}},
        {"Down", "\x1b[B", {0x5000}},
        {"Right", "\x1b[C", {0x4D00}},
        {"Left normal", "\x1b[D", {0x4B00}},
        {"Left application", "\x1bOD", {0x4B00}},
        {"Ins", "\x1b[2~", {0x5200}},
        {"Del", "\x1b[3~", {0x5300}},
        {"PgUp", "\x1b[5~", {0x4900}},
        {"PgDn", "\x1b[6~", {0x5100}},
        {"Shift-Tab", "\x1b[Z", {0x0F00}},
        // xterm's modifiers.
        {"Ctrl-Right", "\x1b[1;5C", {0x7400}},
        {"Ctrl-Left", "\x1b[1;5D", {0x7300}},
        {"Ctrl-Up", "\x1b[1;5A", {0x8D00}},
        {"Shift-Left as Left", "\x1b[1;2D", {0x4B00}},
        {"Shift-Home as Home", "\x1b[1;2H", {0x4700}},
        {"Shift-PgDn as PgDn", "\x1b[6;2~", {0x5100}},
        {"Ctrl-Del", "\x1b[3;5~", {0x9300}},
        {"Ctrl-Home", "\x1b[1;5H", {0x7700}},
        {"Ctrl-End", "\x1b[1;5F", {0x7500}},
        {"Ctrl-PgUp", "\x1b[5;5~", {0x8400}},
        {"Ctrl-PgDn", "\x1b[6;5~", {0x7600}},
        {"Alt-Right", "\x1b[1;3C", {0x9D00}},
        {"Ctrl-Alt-Right: Alt first", "\x1b[1;7C", {0x9D00}},
        {"Meta-Right as Alt", "\x1b[1;9C", {0x9D00}},
        {"Ctrl-Shift-Left", "\x1b[1;6D", {0x7300}},
        {"Shift-F1", "\x1b[1;2P", {0x5400}},
        {"Ctrl-F1", "\x1b[1;5P", {0x5E00}},
        {"Alt-F1", "\x1b[1;3P", {0x6800}},
        {"Shift-F5", "\x1b[15;2~", {0x5800}},
        {"Ctrl-F10", "\x1b[21;5~", {0x6700}},
        {"Shift-F11", "\x1b[23;2~", {0x8700}},
        {"Alt-F12", "\x1b[24;3~", {0x8C00}},
        {"older xterm Ctrl-Right", "\x1bO5C", {0x7400}},
        {"older xterm Shift-F1", "\x1bO2P", {0x5400}},
        // rxvt.
        {"rxvt Shift-Ins", "\x1b[2$", {0x5200}},
        {"rxvt Shift-Home", "\x1b[7$", {0x4700}},
        {"rxvt Ctrl-Home", "\x1b[7^", {0x7700}},
        {"rxvt Ctrl-End", "\x1b[8^", {0x7500}},
        {"rxvt Ctrl-Del", "\x1b[3^", {0x9300}},
        {"rxvt Ctrl-F1", "\x1b[11^", {0x5E00}},
        {"rxvt Ctrl-Shift-PgUp", "\x1b[5@", {0x8400}},
        {"rxvt Shift-F3", "\x1b[25~", {0x5600}},
        {"rxvt Shift-F10", "\x1b[34~", {0x5D00}},
        {"rxvt Shift-Up", "\x1b[a", {0x4800}},
        {"rxvt Shift-Left", "\x1b[d", {0x4B00}},
        {"rxvt Ctrl-Up", "\x1bOa", {0x8D00}},
        {"rxvt Ctrl-Right", "\x1bOc", {0x7400}},
        {"rxvt Ctrl-Left", "\x1bOd", {0x7300}},
        {"rxvt $ ending, digits after it typed", "\x1b[2$12", {0x5200, 0x0231, 0x0332}},
        // The keypad in application mode.
        {"keypad Enter", "\x1bOM", {0x1C0D}},
        {"keypad 0", "\x1bOp", {0x5230}},
        {"keypad 1", "\x1bOq", {0x4F31}},
        {"keypad 9", "\x1bOy", {0x4939}},
        {"keypad +", "\x1bOk", {0x4E2B}},
        {"keypad -", "\x1bOm", {0x4A2D}},
        {"keypad *", "\x1bOj", {0x372A}},
        {"keypad /", "\x1bOo", {0x352F}},
        {"keypad .", "\x1bOn", {0x532E}},
        {"keypad Enter with Shift", "\x1bO2M", {0x1C0D}},
        {"keypad digits then Enter", "\x1bOq\x1bOr\x1bOM", {0x4F31, 0x5032, 0x1C0D}},
        // Alt as Esc before the key.
        {"Alt-x", "\x1bx", {0x2D00}},
        {"Alt-X", "\x1bX", {0x2D00}},
        {"Alt-1",
         "\x1b"
         "1",
         {0x7800}},
        {"Alt-! as Alt-1", "\x1b!", {0x7800}},
        {"Alt--", "\x1b-", {0x8200}},
        {"Alt-=", "\x1b=", {0x8300}},
        {"Alt-Enter", "\x1b\r", {0x1C00}},
        {"Alt-Backspace DEL", "\x1b\x7f", {0x0E00}},
        {"Alt-Backspace BS", "\x1b\x08", {0x0E00}},
        {"Alt-Tab", "\x1b\t", {0xA500}},
        {"Alt-Space", "\x1b ", {0x3900}},
        {"Alt-,", "\x1b,", {0x3300}},
        {"Alt-.", "\x1b.", {0x3400}},
        {"Alt-;", "\x1b;", {0x2700}},
        {"Alt-/", "\x1b/", {0x3500}},
        {"Alt-\\", "\x1b\\", {0x2B00}},
        {"Alt-'", "\x1b'", {0x2800}},
        {"Alt-`", "\x1b`", {0x2900}},
        {"Alt-{ as Alt-[", "\x1b{", {0x1A00}},
        {"Alt-[ alone", "\x1b[", {0x1A00}},
        {"Alt-O alone", "\x1bO", {0x1800}},
        {"Alt-] alone", "\x1b]", {0x1B00}},
        {"Alt-P alone", "\x1bP", {0x1900}},
        {"Alt-Up", "\x1b\x1b[A", {0x9800}},
        {"Alt-F1", "\x1b\x1bOP", {0x6800}},
        {"Alt-Del", "\x1b\x1b[3~", {0xA300}},
        {"Alt with Ctrl-Right", "\x1b\x1b[1;5C", {0x9D00}},
        {"Alt-keypad Enter", "\x1b\x1bOM", {0x1C00}},
        {"Alt with a control character: nothing", "\x1b\x01", {}},
        {"Alt with a non-ASCII character: the character", "\x1b\xc3\xa9", {0x0082}},
        // Esc.
        {"Esc", "\x1b", {0x011B}},
        {"Esc Esc", "\x1b\x1b", {0x011B, 0x011B}},
        {"Esc Esc Esc", "\x1b\x1b\x1b", {0x011B, 0x011B, 0x011B}},
        {"Esc, then Alt-x", "\x1b\x1bx", {0x011B, 0x2D00}},
        {"Esc, then Alt-Up", "\x1b\x1b\x1b[A", {0x011B, 0x9800}},
        // Control characters and the signal keys.
        {"Enter", "\r", {0x1C0D}},
        {"Ctrl-J", "\n", {0x240A}},
        {"Ctrl-\\", "\x1c", {0x2B1C}},
        {"Ctrl-L", "\x0c", {ctrl_l_word}},
        {"Backspace", "\x7f", {0x0E08}},
        {"Tab", "\t", {0x0F09}},
        // Dropped whole.
        {"X10 mouse click", "\x1b[M !!", {}},
        {"X10 mouse click, then a key", "\x1b[M #!a", {0x1E61}},
        {"X10 mouse, UTF-8 coordinates", "\x1b[M \xc2\x80!5", {0x0635}},
        {"SGR mouse press and release", "\x1b[<0;40;1M\x1b[<0;40;1m", {}},
        {"urxvt mouse", "\x1b[32;40;1M", {}},
        {"focus in and out", "\x1b[I\x1b[O", {}},
        {"bracketed paste", "\x1b[200~12\x1b[201~", {0x0231, 0x0332}},
        {"device attributes reply", "\x1b[?64;1;2c", {}},
        {"cursor position reply", "\x1b[12;40R", {}},
        {"OSC ended by BEL", "\x1b]11;rgb:0000/0000/0000\x07", {}},
        {"OSC ended by ST", "\x1b]0;title\x1b\\", {}},
        {"DCS reply", "\x1bP1$r0m\x1b\\", {}},
        {"APC string", "\x1b_Gi=1\x1b\\", {}},
        {"unknown CSI", "\x1b[99z", {}},
        {"too many parameters", "\x1b[1;2;3;4~", {}},
        {"an overlong sequence", "\x1b[" + std::string(60, '1') + "~x", {0x2D78}},
        {"a string broken off by a key", "\x1b]0;ti\x1b[A", {0x4800}},
        // Text.
        {"printable text", "3x+5y", {0x0433, 0x2D78, 0x0D2B, 0x0635, 0x1579}},
        {"UTF-8 e acute", "\xc3\xa9", {0x0082}},
        {"no CP437 code: nothing", "\xe2\x82\xac", {}},
        {"invalid UTF-8 before a sequence", "\xc3\x1b[A", {0x4800}},
        {"invalid UTF-8 after a sequence",
         "\x1b[A\xff"
         "a",
         {0x4800, 0x1E61}},
        {"a broken character, a sequence, a digit", "\xe2\x82\x1b[3~5", {0x5300, 0x0635}},
        {"a non-ASCII byte breaks a sequence off", "\x1b[1\xc3\xa9", {0x0082}},
        {"a control byte breaks a sequence off", "\x1b[1\r", {0x1C0D}},
        {"an Esc breaks a sequence off", "\x1b[1\x1b[B", {0x5000}},
    };
    return table;
}

TEST(KeyDecoder, EveryFormOfEveryKeyWholeAndByteByByte) {
    for (const Case& c : cases()) {
        const std::string what = std::string(c.what) + " [" + hex(c.bytes) + "]";
        EXPECT_EQ(words_text(decode(c.bytes)), words_text(c.words)) << what << " in one piece";
        EXPECT_EQ(words_text(decode(c.bytes, 1)), words_text(c.words)) << what << " byte by byte";
        EXPECT_EQ(words_text(decode(c.bytes, 2)), words_text(c.words)) << what << " two at a time";
    }
}

// Everything that is complete without a pause, one after another in one
// stream: no sequence leaves anything behind for the next.
TEST(KeyDecoder, AllCompleteCasesInOneStream) {
    std::string stream;
    Words want;
    for (const Case& c : cases()) {
        KeyDecoder d;
        for (const char b : c.bytes)
            d.feed(static_cast<std::uint8_t>(b));
        if (d.delay_ms() >= 0) continue; // needs the pause to end
        stream += c.bytes;
        want.insert(want.end(), c.words.begin(), c.words.end());
    }
    EXPECT_GT(stream.size(), 500u);
    EXPECT_EQ(words_text(decode(stream)), words_text(want));
    EXPECT_EQ(words_text(decode(stream, 3)), words_text(want));
}

TEST(KeyDecoder, EscWaitsForTheDelayAndNoLonger) {
    KeyDecoder d(true, 25);
    d.feed(0x1B);
    EXPECT_EQ(d.delay_ms(), 25);
    EXPECT_TRUE(drain(d).empty()) << "a lone Esc is held until the delay passes";
    d.no_more_bytes();
    EXPECT_EQ(words_text(drain(d)), words_text({0x011B}));
    EXPECT_EQ(d.delay_ms(), -1);
}

TEST(KeyDecoder, ABegunSequenceWaitsLongerAndIsNeverTyped) {
    KeyDecoder d(true, 25);
    for (const char b : std::string("\x1b["))
        d.feed(static_cast<std::uint8_t>(b));
    EXPECT_GT(d.delay_ms(), 25) << "the rest of a sequence may come later than an Esc's";
    d.feed('3');
    EXPECT_GT(d.delay_ms(), 25);
    d.feed('~');
    EXPECT_EQ(words_text(drain(d)), words_text({0x5300})) << "ESC [ then 3~ later is Del";

    for (const char b : std::string("\x1b[3"))
        d.feed(static_cast<std::uint8_t>(b));
    d.no_more_bytes();
    EXPECT_TRUE(drain(d).empty()) << "a sequence cut short types nothing";
    d.feed('7');
    EXPECT_EQ(words_text(drain(d)), words_text({0x0837})) << "and the next key is its own";
}

TEST(KeyDecoder, ALongerEscDelayHoldsSequencesAsLong) {
    KeyDecoder d(true, 500);
    d.feed(0x1B);
    EXPECT_EQ(d.delay_ms(), 500);
    d.feed('[');
    EXPECT_EQ(d.delay_ms(), 500);
}

TEST(KeyDecoder, EscDelayFromTheEnvironment) {
    struct Row {
        const char* value;
        int ms;
    };
    for (const Row r : {Row{nullptr, 25}, Row{"", 25}, Row{"abc", 25}, Row{"-5", 25},
                        Row{"1e3", 25}, Row{" 10", 25}, Row{"99999", 25}, Row{"10", 10},
                        Row{"0", 0}, Row{"500", 500}, Row{"10000", 10000}})
        EXPECT_EQ(esc_delay_from(r.value), r.ms) << (r.value ? r.value : "(unset)");
}

TEST(KeyDecoder, TerminalDescriptionAddsWhatTheBuiltInFormsLack) {
    KeyDecoder d;
    d.add_sequence("\x1b[99z", TermKey::F5);
    d.add_sequence("\x1b"
                   "D",
                   TermKey::Left);         // Esc and a letter: a key, not Alt
    d.add_sequence("\x1b[A", TermKey::F1); // the forms every terminal uses stay
    d.add_sequence("\x0b", TermKey::Up);   // no Esc: a character stays a character
    EXPECT_EQ(words_text(decode("\x1b[99z", 0, d)), words_text({0x3F00}));
    EXPECT_EQ(words_text(decode("\x1b\x1b[99z", 0, d)), words_text({0x6C00})) << "Alt-F5";
    EXPECT_EQ(words_text(decode("\x1b"
                                "D",
                                0, d)),
              words_text({0x4B00}));
    EXPECT_EQ(words_text(decode("\x1b"
                                "d",
                                0, d)),
              words_text({0x2000}))
        << "Alt-d";
    EXPECT_EQ(words_text(decode("\x1b[A", 0, d)), words_text({0x4800}));
    EXPECT_EQ(words_text(decode("\x0b", 0, d)), words_text({0x250B}));
}

TEST(KeyDecoder, WithoutUtf8EachHighByteIsACode) {
    EXPECT_EQ(words_text(decode("\x82\xc3\x1b[A", 0, KeyDecoder(false))),
              words_text({0x0082, 0x00C3, 0x4800}));
}

TEST(KeyDecoder, LongPasteOfText) {
    std::string paste;
    Words want;
    for (int i = 0; i < 500; ++i) {
        paste += "1\x7f";
        want.push_back(0x0231);
        want.push_back(0x0E08);
    }
    EXPECT_EQ(words_text(decode(paste, 7)), words_text(want));
    EXPECT_EQ(words_text(decode("\x1b[200~" + paste + "\x1b[201~", 64)), words_text(want));
}

// Whatever came before, once the terminal falls silent the decoder is ready
// for the next key.
TEST(KeyDecoder, RandomBytesLeaveNothingBehind) {
    std::uint32_t seed = 12345;
    for (int run = 0; run < 200; ++run) {
        KeyDecoder d(run % 2 == 0);
        for (int i = 0; i < 500; ++i) {
            seed = seed * 1103515245u + 12345u;
            // Mostly the bytes sequences are made of, so that they nest.
            const std::string common = "\x1b[O;0123456789~$^@ABCDHFMPZa\x07\\]";
            const std::uint8_t b =
                (seed >> 16) % 4 == 0
                    ? static_cast<std::uint8_t>(seed >> 24)
                    : static_cast<std::uint8_t>(common[(seed >> 8) % common.size()]);
            d.feed(b);
        }
        d.no_more_bytes();
        drain(d);
        EXPECT_EQ(d.delay_ms(), -1) << "run " << run;
        for (const char b : std::string("\x1b[1;5C"))
            d.feed(static_cast<std::uint8_t>(b));
        EXPECT_EQ(words_text(drain(d)), words_text({0x7400})) << "run " << run;
    }
}

} // namespace
