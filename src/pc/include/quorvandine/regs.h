// The register record of the interrupt call, laid out as on the PC: the byte
// registers overlay the low and high halves of the word registers.
#pragma once

#include <cstdint>

namespace pc {

struct WORDREGS {
    std::uint16_t ax, bx, cx, dx, si, di, cflag, flags;
};

// Each pair in the order its word holds it in memory, so that AL is the low
// byte of AX whatever the machine's byte order.
struct BYTEREGS {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    std::uint8_t ah, al, bh, bl, ch, cl, dh, dl;
#else
    std::uint8_t al, ah, bl, bh, cl, ch, dl, dh;
#endif
};

// Zero flag in the flags word: set by 16h/01h when no key waits.
constexpr std::uint16_t ZERO_FLAG = 0x40;

} // namespace pc

union REGS {
    pc::WORDREGS x;
    pc::BYTEREGS h;
};

// Raises interrupt `intno` with the registers of `in`; the registers after the
// call go to `out` (which may be `in`). Returns AX after the call. Unknown
// interrupts and functions change nothing but copy the registers.
int int86(int intno, union REGS* in, union REGS* out);

namespace pc {

// The key wait of a DOS program: the keyboard's status call, raising the idle
// interrupt while no key waits (AX 1 the first time, then 0), then the key
// taken. Returns its BIOS word: AH the scan code, AL the character code.
std::uint16_t wait_key_word();

} // namespace pc
