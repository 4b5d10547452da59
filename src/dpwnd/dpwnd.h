// The fill-in form: a window with a column of prompts and, beside each, an
// input mask in which every "_" is an input position and every other
// character literal text. One editing pass fills one buffer per field and
// hands over one string per input run.
#pragma once

#include "txtwnd.h"

constexpr int mask_key = '_';

class data_entry : public txtwnd {
  public:
    data_entry();
    // Releases the field buffers and tables, then the window part goes
    // (hidden, screen restored, unlisted).
    ~data_entry();

    // Lays the form out from the null-terminated tables of prompts `p` and
    // masks `m` (borrowed for the form's life), opens its window at (col,
    // row), shows it and writes the prompts. -1 when the window cannot be
    // established, when the form's own tables cannot be allocated (nothing is
    // kept then), or when the form is established already (nothing changes).
    int establish_fields(const char** p, const char** m, int col, int row);
    // Every field empty, the cursor back on field 0.
    void initialize_buffers();
    // Shows the window and draws every mask afresh.
    void print_masks();

    // One editing pass: the field buffers after Enter, null after Esc.
    char** get();
    // A pass, then a new table of at most `n` new strings, one per input run
    // in reading order (the run's filled positions in order, gaps closed up),
    // owned by the caller; `n` becomes their number. Null
    // and n = 0 after Esc. Ends the program when memory runs out.
    char** get(int& n);

    void add_tobuf(int& i, char key);
    void del(int& i);
    int move_right(int& i);
    int move_left(int& i);
    void next_field(int& i);
    void prev_field(int& i);

    int current;
    int item_count;
    int prot;
    int insert;
    int col;
    int row;
    int* x;
    int* y;
    const char** masks;
    char** buffers;
    const char** prompts;

  private:
    void place_cursor(int i);
    int mask_length(int field) const;
    void release_fields();
};
