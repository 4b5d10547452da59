// Every key code get_char can return, by name: the key words of the PC
// keyboard (scan code and character code, as its BIOS gives them), folded
// as get_char folds them: a key with a character code gives that code
// (1..255), any other 256 + its scan code. lowlevel.h's KEY_ names are the
// same codes; these add the rest.
//
// The hosts give every one of these that their keyboard reports: the
// cursor and editing keys with Ctrl and Alt, F1..F12 with Shift, Ctrl and
// Alt, Alt with letters, digits and punctuation, Ctrl with letters. A host
// that sees the modifiers apart from the key gives Ctrl-Tab and Ctrl-2 too;
// most terminals send neither.
#pragma once

#include <quorvandine/lowlevel.h>

namespace quorvandine::keys {

// The key code of a key without a character code: 256 + its scan code.
constexpr int extended(int scan_code) {
    return 256 + scan_code;
}

// Keys with a character code.
constexpr int BACKSPACE = KEY_BS; // 8
constexpr int TAB = KEY_TAB;      // 9
constexpr int ENTER = KEY_ENTER;  // 13, also keypad Enter
constexpr int ESC = KEY_ESC;      // 27
constexpr int SPACE = ' ';
// Ctrl with a key: a letter (either case) gives 1 for Ctrl-A to 26 for
// Ctrl-Z (Ctrl-H is Backspace's 8, Ctrl-I Tab's 9, Ctrl-M Enter's 13);
// [ gives 27 (Esc's code), \ 28, ] 29, 6 30, - 31, each also by its shifted
// character ({ | } ^ _), and 2 or @ gives CTRL_2. 0 for any other character:
// the PC has no Ctrl code for it.
constexpr int CTRL_2 = extended(0x03); // the PC's character 0
constexpr int ctrl(char key) {
    if (key >= 'a' && key <= 'z') return key - 'a' + 1;
    if (key >= 'A' && key <= 'Z') return key - 'A' + 1;
    switch (key) {
    case '[':
    case '{': return 27;
    case '\\':
    case '|': return 28;
    case ']':
    case '}': return 29;
    case '6':
    case '^': return 30;
    case '-':
    case '_': return 31;
    case '2':
    case '@': return CTRL_2;
    default: return 0;
    }
}
constexpr int CTRL_ENTER = 10; // Ctrl-Enter gives line feed
constexpr int CTRL_BACKSPACE = 127;

// Extended keys: the cursor and editing block (Shift leaves them as they are).
constexpr int SHIFT_TAB = KEY_SHIFT_TAB; // 271
constexpr int UP = extended(0x48);
constexpr int DOWN = extended(0x50);
constexpr int LEFT = KEY_LEFT_ARROW;   // 331
constexpr int RIGHT = KEY_RIGHT_ARROW; // 333
constexpr int HOME = extended(0x47);
constexpr int END = extended(0x4F);
constexpr int PGUP = extended(0x49);
constexpr int PGDN = extended(0x51);
constexpr int INS = extended(0x52);
constexpr int DEL = KEY_DEL; // 339

// With Ctrl.
constexpr int CTRL_UP = extended(0x8D);
constexpr int CTRL_DOWN = extended(0x91);
constexpr int CTRL_LEFT = extended(0x73);
constexpr int CTRL_RIGHT = extended(0x74);
constexpr int CTRL_HOME = extended(0x77);
constexpr int CTRL_END = extended(0x75);
constexpr int CTRL_PGUP = extended(0x84);
constexpr int CTRL_PGDN = extended(0x76);
constexpr int CTRL_INS = extended(0x92);
constexpr int CTRL_DEL = extended(0x93);
constexpr int CTRL_TAB = extended(0x94);

// With Alt.
constexpr int ALT_UP = extended(0x98);
constexpr int ALT_DOWN = extended(0xA0);
constexpr int ALT_LEFT = extended(0x9B);
constexpr int ALT_RIGHT = extended(0x9D);
constexpr int ALT_HOME = extended(0x97);
constexpr int ALT_END = extended(0x9F);
constexpr int ALT_PGUP = extended(0x99);
constexpr int ALT_PGDN = extended(0xA1);
constexpr int ALT_INS = extended(0xA2);
constexpr int ALT_DEL = extended(0xA3);
constexpr int ALT_TAB = extended(0xA5);
constexpr int ALT_ESC = extended(0x01);
constexpr int ALT_BACKSPACE = extended(0x0E);
constexpr int ALT_ENTER = extended(0x1C);
constexpr int ALT_SPACE = extended(0x39);

// Function keys, n from 1 to 12; 0 for any other n.
constexpr int f(int n) {
    return n >= 1 && n <= 10 ? extended(0x3A + n)
           : n == 11         ? extended(0x85)
           : n == 12         ? extended(0x86)
                             : 0;
}
constexpr int shift_f(int n) {
    return n >= 1 && n <= 10 ? extended(0x53 + n)
           : n == 11         ? extended(0x87)
           : n == 12         ? extended(0x88)
                             : 0;
}
constexpr int ctrl_f(int n) {
    return n >= 1 && n <= 10 ? extended(0x5D + n)
           : n == 11         ? extended(0x89)
           : n == 12         ? extended(0x8A)
                             : 0;
}
constexpr int alt_f(int n) {
    return n >= 1 && n <= 10 ? extended(0x67 + n)
           : n == 11         ? extended(0x8B)
           : n == 12         ? extended(0x8C)
                             : 0;
}
constexpr int F1 = f(1), F2 = f(2), F3 = f(3), F4 = f(4), F5 = f(5), F6 = f(6);
constexpr int F7 = f(7), F8 = f(8), F9 = f(9), F10 = f(10), F11 = f(11), F12 = f(12);

// Alt with a letter (either case), a digit or one of - = [ ] ; ' ` \ , . /
// (the key's unshifted character): 256 + the key's scan code; 0 for any
// other character.
constexpr int alt(char c) {
    constexpr const char* rows[] = {"qwertyuiop[]", "asdfghjkl;'`", "\\zxcvbnm,./"};
    constexpr int first_scan[] = {0x10, 0x1E, 0x2B};
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c >= '1' && c <= '9') return extended(0x78 + (c - '1'));
    if (c == '0') return extended(0x81);
    if (c == '-') return extended(0x82);
    if (c == '=') return extended(0x83);
    for (int r = 0; r < 3; ++r)
        for (int i = 0; rows[r][i] != '\0'; ++i)
            if (rows[r][i] == c) return extended(first_scan[r] + i);
    return 0;
}

} // namespace quorvandine::keys
