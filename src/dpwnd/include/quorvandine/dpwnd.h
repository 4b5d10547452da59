// The fill-in form: a window with a column of prompts and, beside each, an
// input mask in which every "_" is an input position and every other
// character literal text. One editing pass fills one buffer per field and
// hands over one string per input run.
#pragma once

#include <quorvandine/txtwnd.h>

constexpr int mask_key = '_';

class data_entry : public txtwnd {
  public:
    // An empty form: no fields, no tables, the window part constructed.
    data_entry();
    // Releases the field buffers and tables, then the window part goes
    // (hidden, screen restored, unlisted).
    ~data_entry();

    // Lays the form out from the null-terminated tables of prompts `p` and
    // masks `m` (borrowed for the form's life: tables and strings must stay
    // alive and unchanged), one field per mask, opens its window at (col,
    // row), shows it and writes the prompts. Prompts beyond the last mask are
    // neither counted nor shown. 0 on success; -1 when the window cannot be
    // established, when the form's own tables cannot be allocated (nothing is
    // kept then), or when the form is established already (nothing changes).
    // A caller's mistake ends the program with a message naming this call,
    // then an abort: a null table, an empty masks table, or fewer prompts
    // than masks.
    int establish_fields(const char** p, const char** m, int col, int row);
    // Every field empty (its mask's literal text in the buffer, NUL at each
    // input position), the cursor back on field 0. The screen is not touched.
    // Nothing on a form without its fields (see get).
    void initialize_buffers();
    // Shows the window and draws every mask afresh; nothing on a form
    // without its fields.
    void print_masks();
    // Names the input runs for a listener, one per run in reading order (as
    // get(n) hands them over), ended by a null pointer; a run beyond the
    // table's end, or a null table, has no name. Borrowed as the prompts
    // are. Each drawing of the masks records every named run's place with
    // its field's prompt and its name (box_names.h), so that a screen reader
    // is told "Solve, box a"; the form forgets them when it goes.
    void name_boxes(const char** names);

    // One editing pass, from emptied buffers: the field buffers after Enter
    // (taken once no buffer is empty from its first position; else Enter
    // acts as Tab), null after Esc (buffers and screen keep what was typed).
    // The buffers stay the form's: read them, never release them; the next
    // pass empties them. Each holds its mask's literal text with NUL at
    // every empty input position, so as a string it ends at the first empty
    // position. The window stays shown. On a form without its fields (never
    // laid out, or establish_fields could not allocate the form's own
    // tables) it ends the program with "data_entry::get: the form has no
    // fields", then an abort.
    char** get();
    // A pass, then a new table of at most `n` new strings, one per input run
    // in reading order (the run's filled positions in order, gaps closed up),
    // owned by the caller, who releases each string and then the table with
    // delete[] (all are arrays); `n` becomes their number. Null and n = 0
    // after Esc. Ends the program when memory runs out.
    char** get(int& n);

    // The editing steps of a pass; `i` is the position in the current field,
    // updated, and each leaves the window cursor on it.
    // Stores `key` at `i` and writes it at the window cursor (one column on).
    void add_tobuf(int& i, char key);
    // Deletes the character at `i`: the rest of the input run's text closes
    // up, up to its first empty position, which becomes "_" again; literal
    // text, other runs and the cursor stay.
    void del(int& i);
    // One step right: onto the next position of the run (0), or over literal
    // text or on to the next input run, field or end of the last field (1).
    // An empty position always moves on to the next run. The editing loop's
    // Tab and Enter step until the result is 1.
    int move_right(int& i);
    // One step left: onto the previous position of the run (0), or over
    // literal text or back to the previous field, or staying at position 0
    // of field 0 (1). Shift-Tab steps until the result is 1.
    int move_left(int& i);
    // To the first position of the next input run, in the next field when
    // this one has none left; the end of the last field stays put.
    void next_field(int& i);
    // To the last position of the previous input run, in the previous field
    // when this one has none left (its end, or its last input position when
    // it ends in literal text); position 0 of field 0 stays put.
    void prev_field(int& i);

    int current;          // the field the cursor is in
    int item_count;       // the number of fields (of masks)
    int prot;             // non-zero: typing is refused, deleting still works
    int insert;           // insert mode: never set or read, typing always replaces
    int col, row;         // the form's place: never set or read (the window has it)
    int* x;               // owned: window column of each field's mask
    int* y;               // owned: window row of each field
    const char** masks;   // borrowed, one per field
    char** buffers;       // owned: one buffer per field, as long as the longest mask so far
    const char** prompts; // borrowed, one per field
    const char** names;   // borrowed, one per input run, null-terminated; or null

  private:
    void place_cursor(int i);
    int mask_length(int field) const;
    void release_fields();
    void record_box_names();
};
