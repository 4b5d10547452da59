// The BIOS video (10h) and keyboard (16h) services and the DOS idle call
// (28h), and the key wait built on them. Nothing here draws: the host draws
// when it is about to wait for a key or idles.
#include <quorvandine/regs.h>

#include <machine_state.h>
#include <quorvandine/host.h>

namespace {

void video_service(REGS& r) {
    pc::Cursor& cur = pc::cursor();
    switch (r.h.ah) {
    case 0x00: pc::set_video_mode(r.h.al); break;
    case 0x01:
        cur.start = r.h.ch;
        cur.end = r.h.cl;
        pc::note_change();
        break;
    case 0x02:
        cur.x = r.h.dl;
        cur.y = r.h.dh;
        pc::note_change();
        break;
    case 0x03:
        r.h.dl = static_cast<std::uint8_t>(cur.x);
        r.h.dh = static_cast<std::uint8_t>(cur.y);
        r.h.ch = cur.start;
        r.h.cl = cur.end;
        break;
    case 0x06:
    case 0x07:
        pc::scroll_rect(r.h.ch, r.h.cl, r.h.dh, r.h.dl, r.h.al, r.h.bh, r.h.ah == 0x06);
        break;
    case 0x0A: {
        // Characters only: the attributes of the cells stay.
        std::uint8_t* page = pc::shown_page_mut();
        unsigned at = pc::cell_offset(cur.x, cur.y);
        for (unsigned n = 0; n < r.x.cx && at < pc::PAGE_BYTES; ++n, at += 2)
            page[at] = r.h.al;
        pc::note_change();
        break;
    }
    case 0x0F:
        r.h.al = static_cast<std::uint8_t>(pc::video_mode());
        r.h.ah = pc::SCREEN_COLS;
        r.h.bh = 0;
        break;
    default: break;
    }
}

// 00h takes the next key, waiting for one; 01h reports the next key without
// taking it (AX and ZF clear), or ZF set when none waits.
void keyboard_service(REGS& r) {
    pc::Host& host = pc::host();
    pc::KeyBuffer& buffered = pc::key_buffer();
    switch (r.h.ah) {
    case 0x00:
        if (buffered.full) {
            buffered.full = false;
            r.x.ax = buffered.word;
            break;
        }
        r.x.ax = host.read_key();
        break;
    case 0x01:
        if (!buffered.full && host.key_waiting()) {
            buffered.word = host.read_key();
            buffered.full = true;
        }
        if (buffered.full) {
            r.x.ax = buffered.word;
            r.x.flags &= static_cast<std::uint16_t>(~pc::ZERO_FLAG);
        } else {
            r.x.flags |= pc::ZERO_FLAG;
        }
        break;
    default: break;
    }
}

} // namespace

int int86(int intno, union REGS* in, union REGS* out) {
    REGS r = *in;
    switch (intno) {
    case 0x10: video_service(r); break;
    case 0x16: keyboard_service(r); break;
    case 0x28: pc::host().idle(r.x.ax); break;
    default: break;
    }
    *out = r;
    return r.x.ax;
}

std::uint16_t pc::wait_key_word() {
    REGS r{};
    int first = 1;
    for (;;) {
        r.h.ah = 0x01;
        int86(0x16, &r, &r);
        if ((r.x.flags & pc::ZERO_FLAG) == 0) break;
        r.x.ax = static_cast<std::uint16_t>(first);
        int86(0x28, &r, &r);
        first = 0;
    }
    r.h.ah = 0x00;
    int86(0x16, &r, &r);
    return r.x.ax;
}
