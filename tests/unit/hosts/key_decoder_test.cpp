// The key decoder: what each terminal sends for each key, against the BIOS
// key word a PC keyboard gives for it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "key_decoder.h"
#include "signal_keys.h"

namespace {

using namespace keys;
using namespace terminal;

using Words = std::vector<std::uint16_t>;

// Feeds the bytes that terminals send into a KeyDecoder and compares the 16-bit key words it hands
// out. decode and decode_split deliver the bytes whole, in pieces or in two parts, take the ready
// words in between, and end with no_more_bytes, which stands for the silence after a key.
// check_cases puts each table row through all of these with a fresh decoder every time. The other
// tests drive the decoder directly, to see how long it asks to wait and what a pause settles.
// Words are compared as hex text, so that a failure can be read.
std::string hex(const std::string& bytes) {
    std::string out;
    char b[4];
    for (const char ch : bytes) {
        // Without the cast a char above 0x7F may be negative and would print as ffffffc3 where c3
        // is meant, cut short by the four-byte buffer.
        const auto c = static_cast<unsigned char>(ch);
        std::snprintf(b, sizeof b, "%02x ", c);
        out += b;
    }
    return out;
}

// Turns words into text such as "4800 1E61 ", so a failed comparison prints both lists in hex. The
// buffer holds four digits, a blank and the closing zero, with room to spare.
std::string words_text(const Words& words) {
    std::string out;
    char b[8];
    for (const std::uint16_t w : words) {
        std::snprintf(b, sizeof b, "%04X ", w);
        out += b;
    }
    return out;
}

// Takes the words that are ready, in order, until take returns false. Bytes the decoder is still
// holding, such as a lone Esc, stay inside it and give no word here.
Words drain(KeyDecoder& d) {
    Words out;
    for (std::uint16_t w = 0; d.take(w);)
        out.push_back(w);
    return out;
}

// Feeds the bytes in pieces of `step` (0: all at once), then says that no
// more came.
Words decode(const std::string& bytes, std::size_t step = 0, KeyDecoder d = KeyDecoder()) {
    // For empty input step remains 0, which does no harm because the loop below then makes no
    // pass.
    if (step == 0) step = bytes.size();
    Words out;
    for (std::size_t at = 0; at < bytes.size(); at += step) {
        // The second bound cuts the last piece short: 5 bytes in steps of 3 go in as 3 and 2.
        for (std::size_t i = at; i < at + step && i < bytes.size(); ++i)
            d.feed(static_cast<std::uint8_t>(bytes[i]));
        // Taking the words between pieces shows a key reported too early: if ESC [ gave a word
        // before its A arrived, that word would land in the result.
        const Words got = drain(d);
        out.insert(out.end(), got.begin(), got.end());
    }
    // Settles whatever is still held; a lone Esc, for example, gives its word at this point and
    // not before.
    d.no_more_bytes();
    const Words rest = drain(d);
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

// Feeds the bytes in two pieces, split before `at`, then says that no more
// came.
Words decode_split(const std::string& bytes, std::size_t at, KeyDecoder d) {
    Words out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Assigning loses nothing, since this happens once and no words were collected earlier.
        // Words that were ready before the split stay ahead of those that come after it.
        if (i == at) out = drain(d);
        d.feed(static_cast<std::uint8_t>(bytes[i]));
    }
    d.no_more_bytes();
    const Words rest = drain(d);
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

struct Case {
    const char* what;
    // Made from string literals, often in two parts: a hex escape takes in every hex digit that
    // follows it, so Esc and the digit 1 must be written "\x1b" "1", as "\x1b1" would be one
    // escape. A zero byte in a literal would end the string there.
    std::string bytes;
    // In the words expected, the high byte is the key's scan code and the low byte its character:
    // a is 0x1E61, scan code 1E and character 61. Keys without a character, such as Up at 0x4800,
    // have 00 there. An empty list means that the bytes must type nothing.
    Words words;
};

// Each case fed whole, a byte at a time and split in two at every point,
// to a decoder made by `make`.
template <typename Make> void check_cases(const std::vector<Case>& table, Make make) {
    // A row of three bytes is decoded four times: whole, byte by byte, and split before byte 1 and
    // before byte 2. A row of one byte has no split. The pieces follow each other without a pause,
    // so all the ways must give the same words.
    for (const Case& c : table) {
        const std::string what = std::string(c.what) + " [" + hex(c.bytes) + "]";
        const std::string want = words_text(c.words);
        // make() is called for every decoding, so nothing held or learnt in one can help or spoil
        // the next.
        EXPECT_EQ(words_text(decode(c.bytes, 0, make())), want) << what << " in one piece";
        EXPECT_EQ(words_text(decode(c.bytes, 1, make())), want) << what << " byte by byte";
        for (std::size_t at = 1; at < c.bytes.size(); ++at)
            EXPECT_EQ(words_text(decode_split(c.bytes, at, make())), want)
                << what << " split before byte " << at;
    }
}

// Each key's bytes fed after `before` and a pause.
const std::string long_paste(KeyDecoder::MAX_STRING + 10, 'a');

// The expected words come from the same character table the program uses, so this checks that each
// character arrives once and in order, not that the table is right.
Words words_of_text(const std::string& text) {
    Words out;
    for (const char c : text)
        out.push_back(keys::bios_key_for_char(static_cast<std::uint8_t>(c)));
    return out;
}

// Takes a by value and extends that copy, so the lists passed in stay as they were and calls can
// be nested.
Words join(Words a, const Words& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The main table, built on the first call and shared by two tests. In xterm's forms the modifier
// parameter is 1 plus Shift 1, Alt 2, Ctrl 4: in ESC [ 1;5C the 5 is Ctrl, and in 1;7C the 7 is
// Alt with Ctrl, where Alt decides the word. The MAX_STRING rows stand on both sides of the limit:
// with the introducer, MAX_STRING bytes before the BEL are still a reply and dropped, while one
// byte more turns the whole into typed keys.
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
        // The keypad with NumLock off in its numeric mode, Home, Up, PgUp,
        // Left, 5, Right, End, Down, PgDn, Ins, Del as each terminal sends
        // them (urxvt sends nothing for 5, mlterm nothing for Del).
        {"urxvt's keypad without NumLock",
         "\x1b[7~\x1bOA\x1b[5~\x1bOD\x1bOC\x1b[8~\x1bOB\x1b[6~\x1b[2~\x1b[3~",
         {0x4700, 0x4800, 0x4900, 0x4B00, 0x4D00, 0x4F00, 0x5000, 0x5100, 0x5200, 0x5300}},
        {"st's keypad without NumLock",
         "\x1b[1~\x1bOA\x1b[5~\x1bOD\x1b[E\x1bOC\x1b[4~\x1bOB\x1b[6~\x1b[4h\x1b[P",
         {0x4700, 0x4800, 0x4900, 0x4B00, 0x4D00, 0x4F00, 0x5000, 0x5100, 0x5200, 0x5300}},
        {"mlterm's keypad without NumLock",
         "\x1bOH\x1bOA\x1b[5~\x1bOD\x1b[E\x1bOC\x1bOF\x1bOB\x1b[6~\x1b[2~",
         {0x4700, 0x4800, 0x4900, 0x4B00, 0x4D00, 0x4F00, 0x5000, 0x5100, 0x5200}},
        {"keypad 5 without NumLock: no PC word, however sent",
         "\x1b[E\x1bOE\x1b[1;5E\x1b[G\x1b[OE\x1b\x1b[E",
         {}},
        {"qterminal's keypad 5, then a key", "\x1b[OE1", {0x0231}},
        {"a focus report, then a key at once", "\x1b[Oa\x1b[O\x1b[A", {0x1E61, 0x4800}},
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
        {"Ctrl-Alt-A as Alt-A", "\x1b\x01", {0x1E00}},
        {"Ctrl-Alt-Z as Alt-Z", "\x1b\x1a", {0x2C00}},
        {"Ctrl-Alt-J (LF) as Alt-J", "\x1b\n", {0x2400}},
        {"Ctrl-Alt-] as Alt-]", "\x1b\x1d", {0x1B00}},
        {"Ctrl-Alt-_ as Alt--", "\x1b\x1f", {0x8200}},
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
        {"X10 mouse, a coordinate byte that would lead UTF-8", "\x1b[M \xc2!5", {0x0635}},
        {"X10 mouse, three high bytes",
         "\x1b[M\xf4\xff\xe0"
         "a",
         {0x1E61}},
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
        // Strings: a reply, whole and at once, is dropped ...
        {"OSC ended by the 8-bit ST",
         "\x1b]0;t\x9c"
         "a",
         {0x1E61}},
        {"OSC ended by U+009C",
         "\x1b]0;t\xc2\x9c"
         "a",
         {0x1E61}},
        {"OSC with UTF-8 text, 0x9C inside a character",
         "\x1b]2;\xe2\x9c\x93\x07"
         "a",
         {0x1E61}},
        {"PM string", "\x1b^note\x1b\\", {}},
        {"SOS string", "\x1bXsos\x07", {}},
        {"a reply, then a key", "\x1b]11;rgb:0000/0000/0000\x07\x1b[A", {0x4800}},
        {"a reply of the most bytes held",
         "\x1b]" + std::string(KeyDecoder::MAX_STRING - 2, '1') + "\x07",
         {}},
        // ... anything else was typed: Alt with the introducer, then keys.
        {"Alt-], then b", "\x1b]b", {0x1B00, 0x3062}},
        {"Alt-Shift-P, then text", "\x1bPab", {0x1900, 0x1E61, 0x3062}},
        {"Alt-Shift-X, then Enter", "\x1bX\r", {0x2D00, 0x1C0D}},
        {"Alt-^ as Alt-6, then 1", "\x1b^1", {0x7D00, 0x0231}},
        {"Alt-_ as Alt--, then Up", "\x1b_\x1b[A", {0x8200, 0x4800}},
        {"Alt-], then Backspace", "\x1b]\x7f", {0x1B00, 0x0E08}},
        {"Alt-], then Esc", "\x1b]\x1b", {0x1B00, 0x011B}},
        {"Alt-], then Alt-]", "\x1b]\x1b]", {0x1B00, 0x1B00}},
        {"Alt-], then a bracketed paste", "\x1b]\x1b[200~ab\x1b[201~", {0x1B00, 0x1E61, 0x3062}},
        {"Alt-], then a long paste", "\x1b]" + long_paste,
         join({0x1B00}, words_of_text(long_paste))},
        {"a reply one byte too long",
         "\x1b]" + std::string(KeyDecoder::MAX_STRING - 1, '1') + "\x07",
         join(join({0x1B00}, words_of_text(std::string(KeyDecoder::MAX_STRING - 1, '1'))),
              {0x2207})},
        {"Esc, then Alt-]", "\x1b\x1b]", {0x011B, 0x1B00}},
        {"a string broken off by a key",
         "\x1b]0;ti\x1b[A",
         {0x1B00, 0x0B30, 0x273B, 0x1474, 0x1769, 0x4800}},
        // An Esc just before a dropped sequence is the Esc key.
        {"Esc, then a focus report", "\x1b\x1b[I", {0x011B}},
        {"Esc, then a mouse click", "\x1b\x1b[<0;1;1M", {0x011B}},
        {"Esc, then an X10 mouse click",
         "\x1b\x1b[M !!"
         "a",
         {0x011B, 0x1E61}},
        {"Esc, then a reply", "\x1b\x1b]11;rgb:0000/0000/0000\x07", {0x011B}},
        {"Esc, then an unknown CSI", "\x1b\x1b[99z", {0x011B}},
        {"Esc, then a paste", "\x1b\x1b[200~1\x1b[201~", {0x011B, 0x0231}},
        {"Esc, then a key release", "\x1b\x1b[97;1:3u", {0x011B}},
        // 8-bit CSI and SS3, raw or as UTF-8, and what they begin.
        {"U+009B Up",
         "\xc2\x9b"
         "A",
         {0x4800}},
        {"U+008F F1", "\xc2\x8fP", {0x3B00}},
        {"raw 0x9B Del after a digit",
         "1\x9b"
         "3~",
         {0x0231, 0x5300}},
        {"raw 0x8F keypad 1", "\x8fq", {0x4F31}},
        {"U+009B focus report dropped",
         "\xc2\x9bI"
         "5",
         {0x0635}},
        {"U+009B X10 mouse dropped",
         "\xc2\x9bM !!"
         "5",
         {0x0635}},
        {"Alt with U+009B Up",
         "\x1b\xc2\x9b"
         "A",
         {0x9800}},
        {"Alt with raw 0x9B Up",
         "\x1b\x9b"
         "A",
         {0x9800}},
        {"0x9B inside a UTF-8 character begins nothing",
         "\xc3\x9b"
         "A",
         {0x1E41}},
        // The CSI u encoding and modifyOtherKeys.
        {"CSI u Ctrl-Tab", "\x1b[9;5u", {0x9400}},
        {"CSI u Shift-Enter", "\x1b[13;2u", {0x1C0D}},
        {"CSI u Ctrl-Enter", "\x1b[13;5u", {0x1C0A}},
        {"CSI u Ctrl-Backspace", "\x1b[127;5u", {0x0E7F}},
        {"CSI u Shift-Backspace", "\x1b[127;2u", {0x0E08}},
        {"CSI u Ctrl-a", "\x1b[97;5u", {0x1E01}},
        {"CSI u Ctrl-Shift-a", "\x1b[97;6u", {0x1E01}},
        {"CSI u a", "\x1b[97u", {0x1E61}},
        {"CSI u Shift-a", "\x1b[97;2u", {0x1E41}},
        {"CSI u Shift-1 with its shifted key", "\x1b[49:33;2u", {0x0221}},
        {"CSI u Shift-1 without it", "\x1b[49;2u", {0x0231}},
        {"CSI u Ctrl-[", "\x1b[91;5u", {0x1A1B}},
        {"CSI u Ctrl-\\", "\x1b[92;5u", {0x2B1C}},
        {"CSI u Ctrl-]", "\x1b[93;5u", {0x1B1D}},
        {"CSI u Ctrl-6", "\x1b[54;5u", {0x071E}},
        {"CSI u Ctrl--", "\x1b[45;5u", {0x0C1F}},
        {"CSI u Esc", "\x1b[27u", {0x011B}},
        {"CSI u Ctrl-Esc", "\x1b[27;5u", {0x011B}},
        {"CSI u Shift-Alt-Esc", "\x1b[27;4u", {0x011B}},
        {"CSI u Alt-x", "\x1b[120;3u", {0x2D00}},
        {"CSI u Meta-x as Alt-x", "\x1b[120;33u", {0x2D00}},
        {"CSI u Ctrl-Alt-a as Alt-a", "\x1b[97;7u", {0x1E00}},
        {"CSI u Ctrl-C", "\x1b[99;5u", {0x2E03}},
        {"CSI u Ctrl-Z", "\x1b[122;5u", {0x2C1A}},
        {"CSI u Ctrl-L", "\x1b[108;5u", {ctrl_l_word}},
        {"CSI u a press, a repeat, a release",
         "\x1b[97;1:1u\x1b[97;1:2u\x1b[97;1:3u",
         {0x1E61, 0x1E61}},
        {"CSI u Ctrl-a with Caps Lock and Num Lock", "\x1b[97;197u", {0x1E01}},
        {"CSI u with its text", "\x1b[97;1;97u", {0x1E61}},
        {"CSI u e acute", "\x1b[233u", {0x0082}},
        {"CSI u euro: no CP437 code", "\x1b[8364u", {}},
        {"CSI u Ctrl-1: no PC word", "\x1b[49;5u", {}},
        {"CSI u Ctrl-e acute: no PC word", "\x1b[233;5u", {}},
        {"CSI u Hyper-a: no PC word", "\x1b[97;17u", {}},
        {"Esc and a key with no PC word: Alt with it, dropped", "\x1b\x1b[233;5u", {}},
        {"Esc and Ctrl-1 as Alt-1", "\x1b\x1b[49;5u", {0x7800}},
        {"CSI u Left Shift alone", "\x1b[57441;2u", {}},
        {"CSI u F13", "\x1b[57376u", {}},
        {"CSI u keypad 0", "\x1b[57399u", {0x5230}},
        {"CSI u keypad +", "\x1b[57413u", {0x4E2B}},
        {"CSI u keypad Enter", "\x1b[57414u", {0x1C0D}},
        {"CSI u Ctrl-keypad Enter", "\x1b[57414;5u", {0x1C0A}},
        {"CSI u keypad Up", "\x1b[57419u", {0x4800}},
        {"CSI u Ctrl-keypad Del", "\x1b[57426;5u", {0x9300}},
        {"CSI u Alt with Ctrl-a", "\x1b\x1b[97;5u", {0x1E00}},
        {"CSI u flags reply", "\x1b[?1u", {}},
        {"Ctrl-Up released", "\x1b[1;5:3A", {}},
        {"Ctrl-Up repeated", "\x1b[1;5:2A", {0x8D00}},
        {"modifyOtherKeys Ctrl-Tab", "\x1b[27;5;9~", {0x9400}},
        {"modifyOtherKeys Ctrl-Enter", "\x1b[27;5;13~", {0x1C0A}},
        {"modifyOtherKeys Shift-!", "\x1b[27;2;33~", {0x0221}},
        {"modifyOtherKeys Ctrl-a", "\x1b[27;5;97~", {0x1E01}},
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
    // The reference stays valid because the table is static. The order of the rows matters too, as
    // one test joins them into a single stream.
    return table;
}

TEST(KeyDecoder, EveryFormOfEveryKeyWholeByteByByteAndSplit) {
    // The default decoder reads high bytes as UTF-8, which the rows with accented characters rely
    // on.
    check_cases(cases(), [] { return KeyDecoder(); });
}

// Everything that is complete without a pause, one after another in one
// stream: no sequence leaves anything behind for the next.
TEST(KeyDecoder, AllCompleteCasesInOneStream) {
    std::string stream;
    Words want;
    for (const Case& c : cases()) {
        // A trial decoder for this row alone, which shows whether the row's last byte leaves
        // something waiting.
        KeyDecoder d;
        for (const char b : c.bytes)
            d.feed(static_cast<std::uint8_t>(b));
        // A negative delay means that nothing is held. A row ending in a lone Esc has to stay out:
        // followed by a row with ESC [ A it would read as Alt-Up, and the expected words would no
        // longer be the sum of the rows.
        if (d.delay_ms() >= 0) continue; // needs the pause to end
        stream += c.bytes;
        want.insert(want.end(), c.words.begin(), c.words.end());
    }
    // Guards the comparison itself: if nearly every row were skipped, two almost empty lists would
    // agree and prove nothing.
    EXPECT_GT(stream.size(), 500u);
    EXPECT_EQ(words_text(decode(stream)), words_text(want));
    // Pieces of three bytes cut across the borders between rows, so one piece can hold the end of
    // one key and the start of the next.
    EXPECT_EQ(words_text(decode(stream, 3)), words_text(want));
}

TEST(KeyDecoder, EscWaitsForTheDelayAndNoLonger) {
    // The arguments are UTF-8 input on and an Esc delay of 25 ms.
    KeyDecoder d(true, 25);
    d.feed(0x1B);
    EXPECT_EQ(d.delay_ms(), 25);
    EXPECT_TRUE(drain(d).empty()) << "a lone Esc is held until the delay passes";
    // No time passes in these tests. The caller does the waiting, and this call tells the decoder
    // that the delay ran out without another byte.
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

    // Cut short after a parameter, the sequence is dropped. ESC [ with nothing after it is
    // different: the main table has it as Alt-[, because a person can type that.
    for (const char b : std::string("\x1b[3"))
        d.feed(static_cast<std::uint8_t>(b));
    d.no_more_bytes();
    EXPECT_TRUE(drain(d).empty()) << "a sequence cut short types nothing";
    // Had the 3 been kept, this 7 would have become part of its parameter. It must come out as the
    // plain key, scan code 08 and character 37.
    d.feed('7');
    EXPECT_EQ(words_text(drain(d)), words_text({0x0837})) << "and the next key is its own";
}

TEST(KeyDecoder, AnEAfterAFocusReportAndAPauseIsTyped) {
    KeyDecoder d;
    // ESC [ O is a complete focus report, but ESC [ O E is a keypad key, so the decoder has to
    // hold on for a possible E. After the pause the report is settled, and the E that follows is
    // the letter, 0x1245.
    for (const char b : std::string("\x1b[O"))
        d.feed(static_cast<std::uint8_t>(b));
    EXPECT_GE(d.delay_ms(), 0) << "an E may still make it qterminal's keypad 5";
    d.no_more_bytes();
    d.feed('E');
    EXPECT_EQ(words_text(drain(d)), words_text({0x1245}));
}

TEST(KeyDecoder, ALongerEscDelayHoldsSequencesAsLong) {
    // With 25 ms a begun sequence waits longer than an Esc does. Here the Esc delay is already
    // long, and the sequence waits the same 500 ms: the two are not added, and the longer setting
    // is not cut back.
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
    // Text that is not a plain number in range falls back to 25. "1e3" must not pass as 1, nor "
    // 10" as 10, as a lenient conversion would have it. 0 is a value of its own and no fallback,
    // 10000 is still accepted and 99999 is not.
    for (const Row r : {Row{nullptr, 25}, Row{"", 25}, Row{"abc", 25}, Row{"-5", 25},
                        Row{"1e3", 25}, Row{" 10", 25}, Row{"99999", 25}, Row{"10", 10},
                        Row{"0", 0}, Row{"500", 500}, Row{"10000", 10000}})
        EXPECT_EQ(esc_delay_from(r.value), r.ms) << (r.value ? r.value : "(unset)");
}

// A decoder told a description's keys: cons25's F1..F7 (`CSI M` .. `CSI S`,
// which are the X10 mouse's prefix, a focus report and the built-in F1..F4),
// the mach entries' F9 (`SS3 X`, the keypad's = to the built-in forms) and
// Del (`CSI 9`), vt100's F5 and F8 (its keypad's 4 and ,), xterm's keypad
// corner, a key as Esc and a letter, one in the 8-bit form, and one that is
// no sequence at all.
KeyDecoder with_description() {
    // Builds a new decoder at each call, because check_cases wants an untouched one for every
    // decoding.
    KeyDecoder d;
    // Pairs M with F1, N with F2 and so on to S with F7, which relies on F1 to F7 being
    // consecutive in TermKey.
    for (int i = 0; i < 7; ++i)
        d.add_sequence(std::string("\x1b[") + static_cast<char>('M' + i),
                       static_cast<TermKey>(static_cast<int>(TermKey::F1) + i));
    d.add_sequence("\x1bOX", TermKey::F9);
    // This entry must lose: ESC O t is a digit on the PC keypad, and the table expects that
    // digit's word 0x4B34. The entry for w fares the same, while the one for l, a comma to the
    // built-in forms, wins as F8.
    d.add_sequence("\x1bOt", TermKey::F5);
    d.add_sequence("\x1bOl", TermKey::F8);
    d.add_sequence("\x1bOw", TermKey::Home);
    // There is no final byte, so the decoder has to recognise the key at the 9 itself; a 1 right
    // after it is then typed as a digit.
    d.add_sequence("\x1b[9", TermKey::Delete);
    // Split because D is a hex digit and would otherwise be taken into the escape.
    d.add_sequence("\x1b"
                   "D",
                   TermKey::Left);
    // Given in the 8-bit form, with 0x9B for ESC [, yet the table sends ESC [ 99z and expects F10,
    // so both forms have to count as one sequence.
    d.add_sequence("\x9b"
                   "99z",
                   TermKey::F10);
    // A lone control character is no sequence, so this entry must have no effect: the byte still
    // gives Ctrl-K's word 0x250B and not Up.
    d.add_sequence("\x0b", TermKey::Up);
    return d;
}

TEST(KeyDecoder, TheTerminalDescriptionWinsWhereItCollides) {
    // In the first row the built-in mouse form would swallow a, b and c as its three coordinate
    // bytes. With the description's F1 the sequence ends at M, and all three letters arrive as
    // keys.
    const std::vector<Case> table = {
        {"F1, not a mouse report: the next keys arrive",
         "\x1b[Mabc",
         {0x3B00, 0x1E61, 0x3062, 0x2E63}},
        {"F3, not a focus report", "\x1b[O", {0x3D00}},
        {"F4, not the built-in F1", "\x1b[P", {0x3E00}},
        {"F7, not the built-in F4", "\x1b[S", {0x4100}},
        {"F9, not the keypad's =", "\x1bOX", {0x4300}},
        {"F8, not the keypad's ,", "\x1bOl", {0x4200}},
        {"the PC keypad's 4, not F5", "\x1bOt", {0x4B34}},
        {"the PC keypad's 7, not a Home", "\x1bOw", {0x4737}},
        {"Del with no final byte",
         "\x1b[9"
         "1",
         {0x5300, 0x0231}},
        {"Alt with its F1", "\x1b\x1b[M", {0x6800}},
        {"its F1 after an 8-bit CSI", "\xc2\x9bM", {0x3B00}},
        {"its 8-bit sequence in the 7-bit form", "\x1b[99z", {0x4400}},
        {"Esc D is its Left, not Alt-D",
         "\x1b"
         "D",
         {0x4B00}},
        {"Alt-d stays",
         "\x1b"
         "d",
         {0x2000}},
        {"the built-in forms it does not name stay",
         "\x1b[A\x1b[1;5C\x1bOP\x1b[120;5u",
         {0x4800, 0x7400, 0x3B00, 0x2D18}},
        {"an SGR mouse report is still dropped", "\x1b[<0;1;1M", {}},
        {"a character stays a character", "\x0b", {0x250B}},
    };
    // Passes the function itself as the maker, so the description is added afresh for each way of
    // feeding the bytes.
    check_cases(table, with_description);
}

TEST(KeyDecoder, WithoutUtf8EachHighByteIsACode) {
    // Without UTF-8 a high byte is a character code with scan code 0, so 0x82 gives 0x0082 at once
    // and 0xC3 does not wait for a second byte. 0x9B and 0x8F still begin sequences. In the last
    // row 0xC2 is a character of the string and 0x9C alone ends it.
    const std::vector<Case> table = {
        {"codes, then a key", "\x82\xc3\x1b[A", {0x0082, 0x00C3, 0x4800}},
        {"8-bit CSI Up",
         "\x9b"
         "A",
         {0x4800}},
        {"8-bit SS3 F1", "\x8fP", {0x3B00}},
        {"8-bit CSI focus report, then a digit", "\x9bI1", {0x0231}},
        {"Alt with 8-bit CSI Up",
         "\x1b\x9b"
         "A",
         {0x9800}},
        {"a string with codes, ended by the 8-bit ST",
         "\x1b]2;\x82\xc2\x9c"
         "a",
         {0x1E61}},
    };
    // The argument turns UTF-8 off, so these rows need their own decoder and cannot join the main
    // table.
    check_cases(table, [] { return KeyDecoder(false); });
}

// The string rule's other side in time: a pause before the string's end
// shows that it was typed.
TEST(KeyDecoder, AStringWithAPauseBeforeItsEndWasTyped) {
    KeyDecoder d(true, 25);
    for (const char b : std::string("\x1b]"))
        d.feed(static_cast<std::uint8_t>(b));
    // ESC ] b may be the start of a reply or Alt-] and a typed b. Nothing has settled that yet, so
    // no word may come out before the pause.
    d.feed('b');
    EXPECT_GT(d.delay_ms(), 25) << "a reply may come a little later than an Esc's delay";
    EXPECT_TRUE(drain(d).empty()) << "held while it may still be a reply";
    d.no_more_bytes();
    EXPECT_EQ(words_text(drain(d)), words_text({0x1B00, 0x3062})) << "Alt-], then b";
    EXPECT_EQ(d.delay_ms(), -1);

    // A real reply with a pause in its middle. The pause turns the first half into keys, and the
    // second half, arriving with no introducer, is plain text in any case.
    for (const char b : std::string("\x1b]11;rgb:0000/00"))
        d.feed(static_cast<std::uint8_t>(b));
    d.no_more_bytes(); // the rest of a reply after a pause: keys, all of it
    for (const char b : std::string("00/0000\x07"))
        d.feed(static_cast<std::uint8_t>(b));
    // The words of both halves are taken together here, since nothing was drained after the pause.
    const Words got = drain(d);
    // Stops the test when the list is empty, as front() on an empty vector is undefined.
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.front(), 0x1B00);
    // One word for Alt-] and one for each character after it, the BEL included as a key: 1 + 22 =
    // 23.
    EXPECT_EQ(got.size(), 1 + std::string("11;rgb:0000/0000/0000\x07").size());
    EXPECT_EQ(d.delay_ms(), -1);
}

TEST(KeyDecoder, LongPasteOfText) {
    std::string paste;
    Words want;
    for (int i = 0; i < 500; ++i) {
        // A digit and a Backspace, two bytes that are each a key by themselves, so 500 rounds make
        // 1000 bytes and 1000 words.
        paste += "1\x7f";
        want.push_back(0x0231);
        want.push_back(0x0E08);
    }
    // Pieces of 7 do not divide evenly into the pairs, so a piece can end between a digit and its
    // Backspace.
    EXPECT_EQ(words_text(decode(paste, 7)), words_text(want));
    // The paste marks around the text must add no words of their own, nor change how the text
    // between them is read.
    EXPECT_EQ(words_text(decode("\x1b[200~" + paste + "\x1b[201~", 64)), words_text(want));
}

// Whatever came before, once the terminal falls silent the decoder is ready
// for the next key.
TEST(KeyDecoder, RandomBytesLeaveNothingBehind) {
    // A fixed seed makes each run feed the same bytes every time, so the run number in a failure
    // is enough to repeat it.
    std::uint32_t seed = 12345;
    for (int run = 0; run < 200; ++run) {
        // Even runs read UTF-8 and odd runs take high bytes as codes, so both modes are covered.
        KeyDecoder d(run % 2 == 0);
        for (int i = 0; i < 500; ++i) {
            // The product is meant to overflow: unsigned arithmetic wraps at 32 bits, which keeps
            // the sequence well defined.
            seed = seed * 1103515245u + 12345u;
            // Mostly the bytes sequences are made of, so that they nest.
            const std::string common = "\x1b[O;0123456789~$^@ABCDHFMPZa\x07\\]";
            // Two bits of the seed choose the source. One time in four the byte is the seed's top
            // byte and can be anything; otherwise it is picked from the common characters.
            const std::uint8_t b =
                (seed >> 16) % 4 == 0
                    ? static_cast<std::uint8_t>(seed >> 24)
                    : static_cast<std::uint8_t>(common[(seed >> 8) % common.size()]);
            d.feed(b);
        }
        // Checked before the pause, while bytes may still be held: however the random bytes nest,
        // the decoder must not pile up more than a string of the greatest length and three bytes.
        EXPECT_LE(d.pending_bytes(), KeyDecoder::MAX_STRING + 3) << "run " << run;
        d.no_more_bytes();
        // Throws away the words the random bytes made; left in the decoder, they would come out
        // ahead of the word checked below.
        drain(d);
        EXPECT_EQ(d.delay_ms(), -1) << "run " << run;
        EXPECT_EQ(d.pending_bytes(), 0u) << "run " << run;
        // A complete Ctrl-Right as the probe. Anything left over from before would change its
        // meaning or add a word to the single 0x7400 expected.
        for (const char b : std::string("\x1b[1;5C"))
            d.feed(static_cast<std::uint8_t>(b));
        EXPECT_EQ(words_text(drain(d)), words_text({0x7400})) << "run " << run;
    }
}

// The words an encoded Ctrl-C, Ctrl-\ or Ctrl-Z decodes to raise what their
// plain bytes raise, under the terminal's own characters for them.
TEST(SignalKeys, TheDriversCharactersOnly) {
    // Starts from all zeros, so the flags and characters a row depends on are just those set
    // below.
    termios modes{};
    modes.c_lflag = ISIG;
    modes.c_cc[VINTR] = 0x03;
    modes.c_cc[VQUIT] = 0x1C;
    modes.c_cc[VSUSP] = 0x1A;
    struct Row {
        std::uint16_t word;
        int sig;
    };
    // The word's low byte is what is compared with the terminal's characters: 0x2E03 ends in 03,
    // the interrupt character, and so gives SIGINT. 0x0300 has the 03 in its scan code and must
    // give nothing.
    for (const Row r : {Row{0x2E03, SIGINT}, Row{0x2B1C, SIGQUIT}, Row{0x2C1A, SIGTSTP},
                        Row{ctrl_l_word, 0}, Row{0x1E61, 0}, Row{0x4800, 0}, Row{0x0300, 0}})
        EXPECT_EQ(signal_for_key(r.word, modes), r.sig) << std::hex << r.word;
    // On Linux the value that disables a character is 0, which is also the low byte of words such
    // as Up's 0x4800. A bare comparison would then make the cursor keys suspend the program.
    modes.c_cc[VSUSP] = _POSIX_VDISABLE;
    EXPECT_EQ(signal_for_key(0x2C1A, modes), 0) << "suspend turned off";
    EXPECT_EQ(signal_for_key(0x4800, modes), 0) << "a key of character 0 is never a disabled one";
    // With ISIG off the terminal driver raises no signals from characters, so the encoded Ctrl-C
    // has to stay a key too, although the interrupt character is still set.
    modes.c_lflag = 0;
    EXPECT_EQ(signal_for_key(0x2E03, modes), 0) << "without ISIG the byte is a key";
}

} // namespace
