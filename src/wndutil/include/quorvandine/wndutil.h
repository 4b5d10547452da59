// Ready-made windows: an error message, the quit question and a farewell
// confirmation. Each builds its window on entry and destroys it before it
// returns, which puts back the screen that was under it.
#pragma once

#include <quorvandine/txtwnd.h>

// Shows `str` in a window titled "Error" at rows 21..23 until any key, then
// gives back the screen under it. Ends the program with "Out of memory" and
// status 1 when it cannot. A null `str` ends the program with "errwind: the
// message is a null pointer", then an abort.
void errwind(const char* str);

// Asks whether to quit at rows 22..24 until Y, N or Esc (either case): 1 for
// Y, 0 for N or Esc; the screen under it comes back. Ends the program with
// "Out of memory" and status 1 when it cannot ask.
int wants_to_quit();

// Shows `mes` titled "Say Good bye" in green on blue; Y ends the program with
// status 0 (the window stays on the screen), N or Esc return with the screen
// as before. Aborts, after "Out of memory", when it cannot show the window.
// A null `mes` ends the program with "exitpro: the message is a null
// pointer", then an abort.
void exitpro(const char* mes);

// Two dialogs of the library's own, beside the classic three.
namespace quorvandine {

// Asks `question` in a window titled `title` (null for none), centred on the
// screen, until Y, N (either case) or Esc: 1 for Y, 0 for N or Esc; the
// screen under it comes back and nothing else ends. The text is shown as it
// stands ("(Y/N)" is yours to write), with a blank either side: a line
// feed starts a new row, a line longer than 76 characters goes on in the
// next rows, and the window is as wide as the longest line or the title and
// as high as the rows, at most 23 (a longer text shows its end, where the
// question is). Ends the program with "Out of memory" and
// status 1 when it cannot ask. A null `question` ends the program with
// "quorvandine::ask_yes_no: the question is a null pointer", then an abort.
int ask_yes_no(const char* title, const char* question);

// Lets the user pick one of `count` items in a window titled `title` (null
// for none), centred on the screen, `height` rows high with its frame (held
// to 3..25), as wide as the longest item with a blank either side, or the
// title (at most 80; longer items are cut). The highlight starts on item
// `start` (held to the list; 0 in the four-argument form), on the page that
// paging from the top would show it on, so a list reopened after acting on
// an item can come back where it was; Up and Down move it by one, PgUp and PgDn by a window's rows,
// Home and End to the first and last item, and the window pages to keep it in sight. Enter returns
// the highlighted item's index, Esc returns -1, and so does Enter on an empty list; other keys are
// ignored. The screen under it comes back. Items are borrowed for the call. Ends the program with
// "Out of memory" and status 1 when it cannot show the window; a null `items` with a positive
// `count`, or a null item, ends it with a message naming quorvandine::pick_list, then an abort.
int pick_list(const char* title, const char* const* items, int count, int height);
int pick_list(const char* title, const char* const* items, int count, int height, int start);

} // namespace quorvandine
