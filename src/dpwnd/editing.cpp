// The editing pass: keys, cursor movement over input runs and literal text,
// and the hand-over of one string per input run.
#include <cstring>

#include <mem_new.h>
#include <quorvandine/dpwnd.h>
#include <quorvandine/fatal.h>

// Turns keystrokes into field text and the finished buffers into separate strings. The loop in
// get() moves through move_right and move_left, which turn to next_field and prev_field at the
// edge of a run or field; those may call back to step over literal text. The position travels as
// the reference i while current holds the field, and place_cursor puts the window cursor where the
// two point. add_tobuf and del write at that cursor, so it has to be in step with i before they
// run.
void data_entry::place_cursor(int i) {
    setwy(y[current]);
    setwx(x[current] + i);
}

char** data_entry::get() {
    // Without its tables a pass would read through null pointers.
    if (buffers == nullptr)
        pc::misuse("data_entry::get", "the form has no fields (establish_fields did not succeed)");
    // Also sets current to 0, so it has to come before place_cursor, which uses current to find
    // the field's row and column.
    initialize_buffers();
    print_masks();
    int i = 0;
    place_cursor(i);
    for (;;) {
        const int key = get_char();
        switch (key) {
        case KEY_BS:
            // At position 0 move_left would cross into the previous field, and del would then
            // change text there.
            if (i > 0) {
                move_left(i);
                del(i);
            }
            break;
        case KEY_ENTER: {
            // Looks at the first position of each buffer alone: later runs may still be blank, and
            // a mask that opens with literal text counts as filled from the start.
            bool filled = true;
            for (int f = 0; f < item_count; ++f)
                filled = filled && buffers[f][0] != '\0';
            if (filled) return buffers;
            while (move_right(i) != 1) {
            }
            break;
        }
        case KEY_TAB:
            while (move_right(i) != 1) {
            }
            break;
        case KEY_ESC: return nullptr;
        case KEY_SHIFT_TAB:
            while (move_left(i) != 1) {
            }
            break;
        case KEY_LEFT_ARROW: move_left(i); break;
        case KEY_RIGHT_ARROW: move_right(i); break;
        case KEY_DEL: del(i); break;
        case '\n':
            // Ctrl-Enter's line feed cannot stand in a field: written through
            // wput_char it would start a new line over the prompts.
            break;
        default:
            // At the end of the last field i equals the mask length; a character stored there
            // would overwrite the buffer's terminating null.
            if (key < 256 && i < mask_length(current) && prot == 0) {
                add_tobuf(i, static_cast<char>(key));
                move_right(i);
            }
            break;
        }
    }
}

int data_entry::move_right(int& i) {
    static int cross_fields;
    // Being static, this is shared with the nested calls below, and each of them resets it. That
    // is why 1 is assigned after next_field or the inner move_right has returned, not before.
    cross_fields = 0;
    const int s = mask_length(current);
    if (i == s || buffers[current][i] == '\0') {
        next_field(i);
        cross_fields = 1;
    } else {
        ++i;
        if (masks[current][i] != mask_key) {
            // With the mask "______x + ______", a step from a filled position 5 reaches the x at
            // 6, and nested calls go on over 7, 8 and 9 to stop at 10. The mask's terminating null
            // counts as literal text too, so stepping off the end goes on to the next field.
            move_right(i);
            cross_fields = 1;
        }
    }
    place_cursor(i);
    return cross_fields;
}

int data_entry::move_left(int& i) {
    static int cross_fields;
    cross_fields = 0;
    if (i > 0) {
        --i;
        if (masks[current][i] != mask_key) {
            move_left(i);
            cross_fields = 1;
        }
    } else {
        prev_field(i);
        cross_fields = 1;
    }
    place_cursor(i);
    return cross_fields;
}

void data_entry::next_field(int& i) {
    const int ln = mask_length(current);
    while (i < ln) {
        if (masks[current][i] == mask_key) {
            ++i;
            continue;
        }
        while (i < ln && masks[current][i] != mask_key)
            ++i;
        break;
    }
    // In the last field i stays at ln, yet move_right still reports 1, so the loops for Tab and
    // Enter come to an end there.
    if (i == ln && current < item_count - 1) {
        i = 0;
        ++current;
        if (masks[current][0] != mask_key) move_right(i);
    }
    place_cursor(i);
}

void data_entry::prev_field(int& i) {
    while (i > 0) {
        if (masks[current][i] == mask_key) {
            --i;
            continue;
        }
        while (i > 0 && masks[current][i] != mask_key)
            --i;
        break;
    }
    if (i == 0 && current > 0) {
        --current;
        i = mask_length(current);
        if (i > 0 && masks[current][i - 1] != mask_key) move_left(i);
    }
    place_cursor(i);
}

void data_entry::add_tobuf(int& i, char key) {
    buffers[current][i] = key;
    wput_char(static_cast<unsigned char>(key));
}

void data_entry::del(int& i) {
    const int saved_x = getwx(), saved_y = getwy();
    const char* mask = masks[current];
    char* buf = buffers[current];
    int vacated = i;
    if (mask[i] == mask_key) {
        // Deleting at 0 in a run holding "123" moves '2' to 0 and '3' to 1 and redraws both;
        // vacated ends as 2, the one position that then has to be emptied and shown as "_" again.
        for (int j = i + 1; mask[j] == mask_key && buf[j] != '\0'; ++j) {
            buf[j - 1] = buf[j];
            wput_char(static_cast<unsigned char>(buf[j]));
            vacated = j;
        }
    }
    setwx(x[current] + vacated);
    buf[vacated] = mask[vacated] == mask_key ? '\0' : mask[vacated];
    wput_char(mask[vacated] == mask_key ? mask_key : static_cast<unsigned char>(mask[vacated]));
    setwx(saved_x);
    setwy(saved_y);
}

char** data_entry::get(int& n) {
    if (get() == nullptr) {
        n = 0;
        return nullptr;
    }
    char** str = pc::mem_new<char*>(static_cast<std::size_t>(n > 0 ? n : 1));
    if (str == nullptr) pc::fatal("Out of memory\n");
    int count = 0;
    if (n < 1) {
        n = 0;
        return str;
    }
    for (int f = 0; f < item_count; ++f) {
        const char* mask = masks[f];
        bool data_area = false;
        char* out = nullptr;
        for (int j = 0;; ++j) {
            if (mask[j] == mask_key) {
                if (!data_area) {
                    data_area = true;
                    int len = 0;
                    // Measures the whole run at its first position, so the string has room for
                    // every position filled plus a null.
                    while (mask[j + len] == mask_key)
                        ++len;
                    str[count] = pc::mem_new<char>(static_cast<std::size_t>(len + 1));
                    if (str[count] == nullptr) pc::fatal("Out of memory\n");
                    out = str[count];
                }
                // Every filled position, gaps closed up: a character shown
                // after an empty position is part of what was typed.
                if (buffers[f][j] != '\0') *out++ = buffers[f][j];
                continue;
            }
            if (data_area) { // a run ends here, at literal text or the mask's end
                data_area = false;
                // The table is full and n already equals the count, so it needs no update; any
                // further runs are left out.
                if (++count == n) return str;
            }
            if (mask[j] == '\0') break;
        }
    }
    n = count;
    return str;
}
