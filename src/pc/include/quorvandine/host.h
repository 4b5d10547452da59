// The seam between the emulated PC and whatever shows its screen and gives its
// keys: a real terminal for users, a script for tests. The project's one
// virtual interface; every host implements it through the host core
// (src/hosts/core), which keeps the rules below for all of them.
#pragma once

#include <cstdint>

namespace pc {

class Host {
  public:
    virtual ~Host() = default;
    // Shows the current page if it changed since the last call. The host
    // calls it itself when it is about to wait (read_key with no key there,
    // idle) and before it hands the terminal over; the PC never does, so keys
    // typed ahead draw nothing until the program waits.
    virtual void present() = 0;
    // True when a key waits; never blocks, never draws.
    virtual bool key_waiting() = 0;
    // Takes the next key as a BIOS key word (scan code high, character low),
    // drawing and waiting for one if none is there.
    virtual std::uint16_t read_key() = 0;
    // The program has nothing to do: draw, then wait for input or a short
    // while without using the CPU. `ax` is the value the idle interrupt was
    // raised with.
    virtual void idle(int ax) = 0;
    // Sounds the bell, as the PC's speaker beeps for the console's BEL.
    virtual void bell() = 0;
    // Hands the terminal to a child program, with the cursor where the PC's
    // stands, and takes it back afterwards however the child ended: its
    // foreground group and modes back, the page drawn again. While the child
    // runs, suspending and resuming leave the terminal to the child.
    virtual void before_child() = 0;
    virtual void after_child() = 0;
};

// The host the machine talks to; set before the first key is read.
void set_host(Host* h);
Host& host();

} // namespace pc
