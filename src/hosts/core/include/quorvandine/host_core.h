// The part of every host that is the same on all of them: the waits (the
// page drawn when the program is about to wait, never for a key that is
// already there), the change tracking (only the changed run of each row goes
// out; everything after a mode change, a repaint or a resize), the rows a
// screen of a given size shows, the size notice, and the cursor's place. A
// host gives the core an Adapter: its narrow, platform-specific half.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <quorvandine/host.h>
#include <quorvandine/machine.h>
#include <quorvandine/screen_layout.h>

namespace hosts {

// One row's cells to write: columns [from, to) of `cells`, which holds the
// whole row (80 cells, character then attribute), so a host that can only
// redraw a row whole has it at hand. `mono` is video mode 7: the attributes
// are the monochrome adapter's (see look_for).
struct Run {
    int row = 0; // the screen's row, 0 at the top
    int from = 0, to = 0;
    const std::uint8_t* cells = nullptr;
    bool mono = false;
};

// Where the cursor goes and in what shape, in the screen's cells.
struct CursorPlace {
    bool visible = false; // hidden by the PC, or off the rows shown
    int col = 0, row = 0;
    int start = 0, end = 0; // scan lines, 5 bits each as the PC keeps them
    int lines = 8;          // the cell's scan lines: 8 in colour, 14 in mode 7
};

// The keys that have arrived and wait to be read, oldest first.
class KeyQueue {
  public:
    bool empty() const { return head_ == keys_.size(); }
    void push(std::uint16_t key) { keys_.push_back(key); }
    // The oldest key; the queue must not be empty.
    std::uint16_t pop() {
        const std::uint16_t key = keys_[head_++];
        if (empty()) {
            keys_.clear();
            head_ = 0;
        }
        return key;
    }

  private:
    std::vector<std::uint16_t> keys_;
    std::size_t head_ = 0;
};

// What a host does on its own platform; the core decides when.
class Adapter {
  public:
    virtual ~Adapter() = default;

    // Input. Moves the keys that have arrived into `keys` as BIOS key words,
    // without blocking. Called only when the core's queue is empty.
    virtual void read_input(KeyQueue& keys) = 0;
    // Blocks, without using the CPU, until input may have come or `ms` have
    // passed (an early return is harmless: the core asks again).
    virtual void wait_for_input(int ms) = 0;

    // Output. The size of the screen now (rows, cols), as the user would
    // count it; 0 x 0 when unknown, taken as 80 x 25.
    virtual ScreenSize screen_size() = 0;
    // What the user calls the screen, for the notice when it is too small:
    // "terminal", or "console window".
    virtual const char* screen_name() const { return "terminal"; }
    // Blanks the whole screen; a full draw follows.
    virtual void clear() = 0;
    virtual void write(const Run& run) = 0;
    virtual void place_cursor(const CursorPlace& cursor) = 0;
    // The end of a draw: whatever the host buffers goes out.
    virtual void flush() {}
    virtual void bell() = 0;

    // The screen lent to a child program (the core has drawn the page just
    // before), and taken back afterwards (the core draws it all again).
    virtual void lend_screen() {}
    virtual void take_screen_back() {}
};

class Core : public pc::Host {
  public:
    // `wait_ms`: how long one wait lasts before the core looks again.
    Core(Adapter& adapter, int wait_ms) : adapter_(adapter), wait_ms_(wait_ms) {}

    // Draws what changed since the last draw (everything after a mode
    // change, a repaint or a resize), the notice, and the cursor.
    void present() override;
    bool key_waiting() override;
    // Draws and waits while no key is there; a key typed ahead draws nothing.
    std::uint16_t read_key() override;
    // A key there: returns at once, drawing nothing. Else draws and waits once.
    void idle(int ax) override;
    void bell() override { adapter_.bell(); }
    void before_child() override;
    void after_child() override;

    // The next present draws the whole screen again on a cleared one.
    void repaint() { force_ = true; }
    // The layout of the last present.
    const Layout& layout() const { return layout_; }

  private:
    // A screen row of cells: the page's rows, then the notice's.
    using Row = std::array<std::uint8_t, pc::SCREEN_COLS * 2>;
    void compose(std::array<Row, MAX_SCREEN_ROWS>& want) const;

    Adapter& adapter_;
    const int wait_ms_;
    KeyQueue keys_;
    std::array<Row, MAX_SCREEN_ROWS> drawn_{}; // what the screen shows, as last written
    unsigned long shown_ = 0;
    bool force_ = true;
    int mode_ = -1;
    ScreenSize size_{};
    Layout layout_{};
};

} // namespace hosts
