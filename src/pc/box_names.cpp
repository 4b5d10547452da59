// The record of named input boxes (contract in box_names.h): a fixed table,
// so that recording never allocates.
#include <quorvandine/box_names.h>

#include <cstring>

#include <machine_state.h>

namespace pc {
namespace {

NamedBox boxes[MAX_NAMED_BOXES];
int count = 0;

void append(char* to, const char* text) {
    if (text == nullptr) return;
    const std::size_t used = std::strlen(to);
    std::strncat(to, text, BOX_LABEL_CHARS - 1 - used);
}

void forget_all() {
    count = 0;
}

const bool registered = (on_reset(forget_all), true);

} // namespace

void name_box(const void* owner, int col, int row, int width, const char* line, const char* name) {
    int at = 0;
    while (at < count &&
           !(boxes[at].owner == owner && boxes[at].col == col && boxes[at].row == row))
        ++at;
    if (at == count) {
        if (count == MAX_NAMED_BOXES) return;
        ++count;
    }
    NamedBox& box = boxes[at];
    box.owner = owner;
    box.col = col;
    box.row = row;
    box.width = width;
    box.label[0] = 0;
    append(box.label, line);
    if (line != nullptr && *line != 0 && name != nullptr && *name != 0) append(box.label, ", ");
    append(box.label, name);
}

void forget_boxes(const void* owner) {
    int kept = 0;
    for (int i = 0; i < count; ++i)
        if (boxes[i].owner != owner) boxes[kept++] = boxes[i];
    count = kept;
}

int named_box_count() {
    return count;
}

const NamedBox& named_box(int index) {
    return boxes[index];
}

} // namespace pc
