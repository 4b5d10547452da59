// The waits and the drawing every host shares (contract in host_core.h).
// Owns the key queue, the screen as last drawn and what forces a full draw;
// calls the PC's page, mode and cursor, and the host's adapter.
#include <quorvandine/host_core.h>

#include <algorithm>
#include <cstring>

namespace hosts {
namespace {

constexpr std::uint8_t NORMAL = 0x07, NOTICE = 0x70;

} // namespace

// The screen as it should look: the page rows the layout shows, then the
// notice's lines on their own blank rows.
void Core::compose(std::array<Row, MAX_SCREEN_ROWS>& want) const {
    const std::uint8_t* page = pc::shown_page();
    for (int r = 0; r < layout_.rows; ++r) {
        const std::uint8_t* from = page + pc::cell_offset(0, layout_.first + r);
        std::copy(from, from + pc::SCREEN_COLS * 2, want[static_cast<std::size_t>(r)].begin());
    }
    const Notice notice = notice_for(size_, adapter_.screen_name());
    for (int n = 0; n < layout_.notice_rows; ++n) {
        Row& row = want[static_cast<std::size_t>(layout_.notice_row + n)];
        const char* text = notice.lines[n];
        const int len = static_cast<int>(std::strlen(text));
        for (int c = 0; c < pc::SCREEN_COLS; ++c) {
            const bool in_text = c < len;
            row[static_cast<std::size_t>(c * 2)] =
                in_text ? static_cast<std::uint8_t>(text[c]) : ' ';
            row[static_cast<std::size_t>(c * 2 + 1)] = in_text ? NOTICE : NORMAL;
        }
    }
}

void Core::present() {
    const ScreenSize size = adapter_.screen_size();
    if (size != size_) force_ = true;
    if (pc::video_mode() != mode_) force_ = true;
    if (!force_ && shown_ == pc::change_count()) return;
    size_ = size;
    mode_ = pc::video_mode();
    layout_ = layout_for(size_, adapter_.screen_name());
    const bool mono = mode_ == 7;
    std::array<Row, MAX_SCREEN_ROWS> want;
    compose(want);
    if (force_) adapter_.clear();
    const int rows =
        layout_.notice_rows > 0 ? layout_.notice_row + layout_.notice_rows : layout_.rows;
    for (int r = 0; r < rows; ++r) {
        const Row& now = want[static_cast<std::size_t>(r)];
        const Row& was = drawn_[static_cast<std::size_t>(r)];
        int from = 0, to = layout_.cols;
        if (!force_) {
            // One run from the first changed cell to the last: a host that
            // compares cells itself (curses) sends nothing for the ones between.
            auto same = [&](int c) {
                const auto at = static_cast<std::size_t>(c * 2);
                return now[at] == was[at] && now[at + 1] == was[at + 1];
            };
            while (from < to && same(from))
                ++from;
            while (to > from && same(to - 1))
                --to;
        }
        if (from < to) adapter_.write(Run{r, from, to, now.data(), mono});
        drawn_[static_cast<std::size_t>(r)] = now;
    }
    const pc::Cursor& cur = pc::cursor();
    CursorPlace place;
    place.visible = !cur.hidden() && cur.x < layout_.cols && cur.y >= layout_.first &&
                    cur.y < layout_.first + layout_.rows;
    place.col = cur.x;
    place.row = cur.y - layout_.first;
    place.start = cur.start & 0x1F;
    place.end = cur.end & 0x1F;
    place.lines = mono ? 14 : 8;
    adapter_.place_cursor(place);
    adapter_.flush();
    force_ = false;
    shown_ = pc::change_count();
}

bool Core::key_waiting() {
    if (keys_.empty()) adapter_.read_input(keys_);
    return !keys_.empty();
}

std::uint16_t Core::read_key() {
    while (!key_waiting()) {
        present();
        adapter_.wait_for_input(wait_ms_);
    }
    return keys_.pop();
}

void Core::idle(int) {
    if (key_waiting()) return;
    present();
    adapter_.wait_for_input(wait_ms_);
}

void Core::before_child() {
    present();
    adapter_.lend_screen();
}

void Core::after_child() {
    adapter_.take_screen_back();
    force_ = true;
    present();
}

} // namespace hosts
