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
