// The names of the input boxes a program shows, kept beside the screen so
// that a host's reader of the screen (the page's for a screen reader, the
// terminal's in its screen-reader mode) can say which box the cursor is in
// without knowing the program: the form records each box where it draws it.
#pragma once

namespace pc {

constexpr int MAX_NAMED_BOXES = 32;
constexpr int BOX_LABEL_CHARS = 96;

// One box on the screen: `width` cells from (col, row), drawn by `owner`
// (an opaque key: one form's boxes are forgotten together), and what a
// listener is told it is ("Solve, box a").
struct NamedBox {
    const void* owner = nullptr;
    int col = 0, row = 0, width = 0;
    char label[BOX_LABEL_CHARS] = {};
};

// Records a box, replacing one of the same owner at the same place. The
// label is `line` and `name` joined by ", " (either may be null or empty),
// cut to fit. Beyond MAX_NAMED_BOXES boxes a new one is not kept.
void name_box(const void* owner, int col, int row, int width, const char* line, const char* name);
// Forgets every box of `owner` (its form has gone).
void forget_boxes(const void* owner);
// The boxes recorded, oldest first; a machine reset forgets them all.
int named_box_count();
const NamedBox& named_box(int index);

} // namespace pc
