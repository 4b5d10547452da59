// The UTF-8 byte decoder (contract in utf8.h). No state beyond the
// decoder object; calls nothing.
#include "utf8.h"

namespace terminal {

bool Utf8Decoder::start(std::uint8_t b, char32_t& out) {
    if (b < 0x80) {
        out = b;
        return true;
    }
    if (b >= 0xC2 && b <= 0xDF) {
        need_ = length_ = 1;
        cp_ = b & 0x1Fu;
    } else if (b >= 0xE0 && b <= 0xEF) {
        need_ = length_ = 2;
        cp_ = b & 0x0Fu;
    } else if (b >= 0xF0 && b <= 0xF4) {
        need_ = length_ = 3;
        cp_ = b & 0x07u;
    }
    return false; // a lead byte, or one that can start nothing (dropped)
}

bool Utf8Decoder::feed(std::uint8_t b, char32_t& out) {
    if (need_ == 0) return start(b, out);
    if ((b & 0xC0) != 0x80) { // the sequence broke off: drop it, keep this byte
        need_ = 0;
        return start(b, out);
    }
    cp_ = (cp_ << 6) | (b & 0x3Fu);
    if (--need_ > 0) return false;
    const bool overlong = (length_ == 2 && cp_ < 0x800) || (length_ == 3 && cp_ < 0x10000);
    const bool surrogate = cp_ >= 0xD800 && cp_ <= 0xDFFF;
    if (overlong || surrogate || cp_ > 0x10FFFF) return false;
    out = cp_;
    return true;
}

} // namespace terminal
