// The whole library in one header: the PC, the keys and colours, windows,
// dialogs and the form, what every host shares (attaching one among them),
// and the header of each host installed beside them (the terminal's for a
// program, the headless one for its tests). Link
// Quorvandine::quorvandine for a program (on the terminal, or in a build for
// the page or for Windows on that host), or Quorvandine::headless for a test.
#pragma once

#include <quorvandine/allocation.h>
#include <quorvandine/attach.h>
#include <quorvandine/box_names.h>
#include <quorvandine/colours.h>
#include <quorvandine/console.h>
#include <quorvandine/cp437.h>
#include <quorvandine/dos.h>
#include <quorvandine/dpwnd.h>
#include <quorvandine/fatal.h>
#include <quorvandine/host.h>
#include <quorvandine/host_core.h>
#include <quorvandine/keys.h>
#include <quorvandine/looks.h>
#include <quorvandine/lowlevel.h>
#include <quorvandine/machine.h>
#include <quorvandine/regs.h>
#include <quorvandine/screen_layout.h>
#include <quorvandine/screen_words.h>
#include <quorvandine/text_extent.h>
#include <quorvandine/txtwnd.h>
#include <quorvandine/wndutil.h>

// A build of the headless host alone (no terminal) has no terminal header,
// and the terminal host's build may leave the headless one out; a build for
// the page or for Windows has that host's header instead of the terminal's.
#if __has_include(<quorvandine/terminal_host.h>)
#include <quorvandine/terminal_host.h>
#endif
#if __has_include(<quorvandine/web_host.h>)
#include <quorvandine/web_host.h>
#endif
#if __has_include(<quorvandine/console_host.h>)
#include <quorvandine/console_host.h>
#endif
#if __has_include(<quorvandine/headless_host.h>)
#include <quorvandine/headless_host.h>
#endif
