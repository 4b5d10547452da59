// Laying the form out, emptying its buffers and drawing its masks.
#include <algorithm>
#include <cstring>

#include <mem_new.h>
#include <quorvandine/box_names.h>
#include <quorvandine/dpwnd.h>
#include <quorvandine/fatal.h>

data_entry::data_entry()
    : current(0), item_count(0), prot(0), insert(0), col(0), row(0), x(nullptr), y(nullptr),
      masks(nullptr), buffers(nullptr), prompts(nullptr), names(nullptr) {}

data_entry::~data_entry() {
    release_fields();
}

void data_entry::release_fields() {
    if (buffers != nullptr)
        for (int i = 0; i < item_count; ++i)
            pc::mem_delete(buffers[i]);
    pc::mem_delete(buffers);
    pc::mem_delete(x);
    pc::mem_delete(y);
    pc::forget_boxes(this);
    buffers = nullptr;
    x = y = nullptr;
}

int data_entry::mask_length(int field) const {
    return static_cast<int>(std::strlen(masks[field]));
}

int data_entry::establish_fields(const char** p, const char** m, int c, int r) {
    // A second layout would leak the first: refuse it before allocating.
    if (verify(this)) return -1;
    if (p == nullptr || m == nullptr)
        pc::misuse("data_entry::establish_fields", "a table is a null pointer");
    int masks_given = 0;
    while (m[masks_given] != nullptr) {
        if (p[masks_given] == nullptr)
            pc::misuse("data_entry::establish_fields", "fewer prompts than masks");
        ++masks_given;
    }
    // Every pass puts the cursor on field 0: a form needs one.
    if (masks_given == 0) pc::misuse("data_entry::establish_fields", "the masks table is empty");
    // Frees what an earlier attempt left when its window could not be opened. It has to run before
    // item_count is reset, because that count tells it how many buffers there are.
    release_fields();
    prot = 0;
    masks = m;
    prompts = p;
    item_count = 0;
    while (m[item_count] != nullptr)
        ++item_count;

    buffers = pc::mem_new<char*>(static_cast<std::size_t>(item_count));
    int mlen = 0, plen = 0;
    for (int i = 0; buffers != nullptr && i < item_count; ++i) {
        mlen = std::max(mlen, mask_length(i));
        plen = std::max(plen, static_cast<int>(std::strlen(p[i])));
        // Sized by the longest mask so far: masks of 26 and 19 characters give two buffers of 27.
        buffers[i] = pc::mem_new<char>(static_cast<std::size_t>(mlen + 1));
        if (buffers[i] == nullptr) {
            release_fields();
            return -1;
        }
    }
    x = pc::mem_new<int>(static_cast<std::size_t>(item_count));
    y = pc::mem_new<int>(static_cast<std::size_t>(item_count));
    if (buffers == nullptr || x == nullptr || y == nullptr) {
        release_fields();
        return -1;
    }
    for (int i = 0; i < item_count; ++i) {
        // Prompts start at column 1, so with a longest prompt of 25 characters they end at column
        // 25, column 26 stays blank and the masks begin at 27.
        x[i] = plen + 2;
        y[i] = i + 1;
    }
    if (establish_window(c, r, plen + mlen + 4, item_count + 3) != 0) return -1;
    display_wnd();
    for (int i = 0; i < item_count; ++i) {
        setwy(y[i]);
        setwx(1);
        wprintf("%s\n", p[i]);
    }
    current = 0;
    return 0;
}

void data_entry::initialize_buffers() {
    if (buffers == nullptr) return; // not laid out
    for (int i = 0; i < item_count; ++i) {
        current = 0;
        const int len = mask_length(i);
        // Runs up to and including len, so the mask's terminating null is copied as well.
        for (int j = 0; j <= len; ++j)
            buffers[i][j] = masks[i][j] == mask_key ? '\0' : masks[i][j];
    }
}

void data_entry::print_masks() {
    if (buffers == nullptr) return; // not laid out
    display_wnd();
    for (int j = 0; j < item_count; ++j) {
        setwy(y[j]);
        setwx(x[j]);
        wprintf("%s", masks[j]);
    }
    record_box_names();
}

void data_entry::name_boxes(const char** n) {
    names = n;
    pc::forget_boxes(this);
    if (visible) record_box_names();
}

// Every input run's place on the screen, with its name where it has one.
void data_entry::record_box_names() {
    if (names == nullptr || x == nullptr) return;
    int run = 0;
    bool names_left = true;
    for (int f = 0; f < item_count; ++f) {
        const char* mask = masks[f];
        for (int k = 0; mask[k] != 0; ++k) {
            if (mask[k] != mask_key || (k > 0 && mask[k - 1] == mask_key)) continue;
            int run_width = 0;
            while (mask[k + run_width] == mask_key)
                ++run_width;
            names_left = names_left && names[run] != nullptr;
            if (names_left)
                pc::name_box(this, tx + x[f] + k, ty + y[f], run_width, prompts[f], names[run]);
            ++run;
        }
    }
}
