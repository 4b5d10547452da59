// Decoding the bytes a terminal sends as UTF-8, one byte at a time. Invalid
// input is dropped without taking the byte after it along: a broken
// sequence ends where the next lead or plain byte begins.
#pragma once

#include <cstdint>

namespace terminal {

class Utf8Decoder {
  public:
    // True when `byte` completes a character, stored in `out`.
    bool feed(std::uint8_t byte, char32_t& out);
    // Forgets a sequence left unfinished.
    void reset() { need_ = 0; }
    // The bytes of a character begun and not yet complete (0 between
    // characters).
    int pending() const { return need_ == 0 ? 0 : length_ + 1 - need_; }

  private:
    bool start(std::uint8_t byte, char32_t& out);
    int need_ = 0;
    int length_ = 0;
    char32_t cp_ = 0;
};

} // namespace terminal
