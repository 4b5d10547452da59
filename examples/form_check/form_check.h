// A sign-up form: a name and an age in a framed, titled, shadowed window.
// Enter checks the age (a whole number from 1 to 130); a wrong one is shown
// in an error window and the form comes back; a right one is greeted in a
// message window that asks whether to sign up another. Esc in the form asks
// whether to quit.
#pragma once

namespace form_check {

// The age typed into the form as a number: true, with `years` set, when
// `text` is a whole number from 1 to 130 (digits only, no sign, no blank).
bool parse_age(const char* text, long& years);

// Runs the program on whichever host is attached; its exit status.
int run();

} // namespace form_check
