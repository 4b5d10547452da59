// The program's entry, shared by every platform that has a command line: the
// options, the five numbers on standard output, or the form on the
// platform's screen.
#pragma once

// What tells one platform's entry from another's.
struct program_platform {
    const char* version; // for --version
    const char* screen;  // what the form is shown in: "terminal", "console"
    // What asks for the help besides --help ("-h", and on Windows "/?"),
    // ended by a null pointer.
    const char* const* help;
    // Where the help sends the reader for the rest ("man quorvandine").
    const char* more;
    // Takes the screen over for the form (ends the program when it cannot).
    void (*attach)(const char* program_name);
    // Asks the screen that attach takes for its screen-reader mode, where
    // the platform has one (--screen-reader); null where it has none.
    void (*screen_reader)(bool on) = nullptr;
};

// --help (or one of `platform.help`) and --version print on standard
// output: 0, or 1 with a message on standard error when it cannot be written
// (none when its reader has gone). Another "--" argument, or one after an
// option: a message and 2. "--" first: what follows is the five numbers
// (alone, as no argument). Five numbers: the command line's listing and
// status (command_line.h), with no screen at all. No argument, or only
// --screen-reader where the platform has that mode: the form on
// `platform`'s screen until the user quits; 0.
int program_entry(int argc, char** argv, const program_platform& platform);
