// The sign-up example on the headless host: the form, the check of the age,
// the greeting and its question, and quitting.
#include <gtest/gtest.h>

#include <string>

#include <quorvandine/headless_host.h>
#include <quorvandine/keys.h>

#include "form_check.h"

namespace keys = quorvandine::keys;

namespace {

// Tests the sign-up form's age parser directly, and the whole dialogue through scripted sessions.
// In a session the key, type and check calls come first and only line up the script; host.run then
// starts form_check::run, which meets the keys and checks in the order they were given. A script
// therefore has to end with keys that make the program return, or run has nothing to finish on.
TEST(FormCheck, Ages) {
    struct Case {
        const char* text;
        bool ok;
        long years;
    };
    const Case cases[] = {{"42", true, 42}, {"1", true, 1},    {"130", true, 130},
                          {"0", false, 0},  {"131", false, 0}, {"4x", false, 0},
                          {"", false, 0},   {"-5", false, 0},  {"0042", false, 0}};
    for (const Case& c : cases) {
        // Starts at -1, which no row expects, so a parser that accepts the text but leaves the
        // result unwritten fails below.
        long years = -1;
        EXPECT_EQ(form_check::parse_age(c.text, years), c.ok) << c.text;
        // The 0 in the rejected rows is a filler: what parse_age leaves in years after a refusal
        // is not fixed here.
        if (c.ok) {
            EXPECT_EQ(years, c.years) << c.text;
        }
    }
}

TEST(FormCheck, WrongAgeThenWelcomeThenNo) {
    headless::HeadlessHost host;
    int status = -1;
    host.check([&] {
        EXPECT_NE(host.row(6).find("┌──────── Sign up ─────────┐"), std::string::npos)
            << "the title centred in the top edge: " << host.row(6);
        EXPECT_EQ(host.text(23, 7, 4), "Name");
        EXPECT_EQ(host.text(23, 8, 3), "Age");
        // The high digit of an attribute is the background and the low one the foreground: 0x1F is
        // 15 on 1.
        EXPECT_EQ(host.attr(24, 7), 0x1F) << "white on blue inside";
        EXPECT_EQ(host.attr(22, 6), 0x1B) << "light cyan frame";
        // The mask keeps the background half, so the shadow may keep any foreground colour.
        EXPECT_EQ(host.attr(53, 10) & 0xF0, 0) << "the shadow darkens the cells right of it";
    });
    host.type("Ada").key(keys::TAB).type("4x").key(keys::ENTER);
    host.check(
        [&] { EXPECT_EQ(host.text(19, 22, 44), "The age must be a whole number from 1 to 130"); });
    host.key('x'); // closes the error window; the form comes back empty
    host.check([&] { EXPECT_EQ(host.text(29, 7, 3), "___") << host.row(7); });
    host.type("Ada").key(keys::TAB).type("36").key(keys::ENTER);
    host.check([&] {
        const std::string row = host.row(17);
        EXPECT_NE(row.find("Welcome, Ada, 36 years! Sign up another? (Y/N)"), std::string::npos)
            << row;
        EXPECT_NE(host.row(16).find(" Saved "), std::string::npos) << host.row(16);
    });
    // Declines another sign-up, which ends form_check::run and lets host.run return.
    host.key('n');
    EXPECT_TRUE(host.run([&] { status = form_check::run(); }));
    EXPECT_EQ(status, 0);
}

TEST(FormCheck, YesGivesAnEmptyFormAndEscAsksToQuit) {
    headless::HeadlessHost host;
    int status = -1;
    host.type("Bo").key(keys::TAB).type("7").key(keys::ENTER).key('y');
    host.check([&] {
        EXPECT_EQ(host.text(29, 7, 3), "___") << "emptied: " << host.row(7);
        EXPECT_EQ(host.row(17).find("Welcome"), std::string::npos) << "the greeting has gone";
    });
    host.key(keys::ESC);
    host.check(
        [&] { EXPECT_NE(host.row(23).find("Do you realy want to quit"), std::string::npos); });
    host.key('y');
    EXPECT_TRUE(host.run([&] { status = form_check::run(); }));
    EXPECT_EQ(status, 0);
}

} // namespace
