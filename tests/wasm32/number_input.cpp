// The number input where long has 32 bits (WebAssembly here; Windows too):
// no more digits can be typed than such a long holds, and a digit typed
// into a long default stops at the limits instead of wrapping round.
#include <climits>
#include <cstdio>
#include <initializer_list>
#include <string>

#include <quorvandine/headless_host.h>
#include <quorvandine/txtwnd.h>

namespace {

int failures = 0;

long typed(const std::string& text, std::initializer_list<int> keys, int digits, long dflt) {
    headless::HeadlessHost host;
    txtwnd w;
    w.establish_window(10, 5, 30, 3);
    host.type(text).keys(keys);
    long got = -1;
    host.run([&] { got = w.get("Number", digits, dflt); });
    return got;
}

void expect(const char* what, long got, long want) {
    if (got == want) {
        std::printf("ok: %s: %ld\n", what, got);
    } else {
        std::printf("FAIL: %s: %ld, not %ld\n", what, got, want);
        ++failures;
    }
}

} // namespace

int main() {
    if (sizeof(long) != 4) {
        std::printf("FAIL: long has %d bits here, not 32\n", static_cast<int>(sizeof(long) * 8));
        return 1;
    }
    const int right = 256 + 0x4D;
    expect("14 nines into 15 digits keep 9", typed("99999999999999", {13}, 15, 0), 999999999L);
    expect("a 9 over the 2 of LONG_MAX stops at LONG_MAX", typed("9", {13}, 15, LONG_MAX),
           LONG_MAX);
    expect("a 9 typed after -2147483648's sign stops at LONG_MIN",
           typed("", {right, '9', 13}, 15, LONG_MIN), LONG_MIN);
    expect("LONG_MIN as default, Enter", typed("", {13}, 15, LONG_MIN), LONG_MIN);
    expect("9 digits still fit", typed("123456789", {13}, 9, 0), 123456789L);
    return failures == 0 ? 0 : 1;
}
