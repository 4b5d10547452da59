// The console host's attributes, held to the core's looks: all 256 in the
// colour modes and in mode 7 (a console cannot blink, so a blinking look
// shows steady; everything else must match); its attach without a console;
// the one-copy claim.
#include <gtest/gtest.h>

#include <cwchar>

#include "console_state.h"
#include <quorvandine/console_host.h>

namespace {

hosts::Look as_look(WORD a) {
    hosts::Look l;
    l.fg = a & 0x0F;
    l.bg = (a >> 4) & 0x0F;
    l.underline = (a & COMMON_LVB_UNDERSCORE) != 0;
    return l;
}

TEST(ConsoleAttribute, EveryAttributeInBothModesAsTheLooksSay) {
    for (bool mono : {false, true})
        for (int a = 0; a < 256; ++a) {
            hosts::Look want = hosts::look_for(static_cast<std::uint8_t>(a), mono);
            const bool invisible = want.invisible;
            want.blink = false;
            want.invisible = false; // the console writes a blank for it
            EXPECT_EQ(as_look(console::console_attribute(want)), want)
                << std::hex << a << (mono ? " mode 7" : " colour");
            if (invisible) {
                EXPECT_EQ(want.fg, want.bg) << std::hex << a << ": a blank shows nothing";
            }
        }
}

// Without a console: the non-ending form says so and takes nothing over
// (the refusal's end is the end-to-end run's).
TEST(ConsoleAttach, WithoutAConsoleTryAttachReturnsWhy) {
    FreeConsole();
    EXPECT_FALSE(console::available());
    const hosts::AttachResult r = console::try_attach("console_tests");
    EXPECT_EQ(r.error, hosts::AttachError::unavailable);
    EXPECT_STREQ(r.message, "standard input and output must be a console");
    EXPECT_FALSE(hosts::attached());
}

// The one-copy claim, by names of the test's own: a free claim is taken, and
// one that exists refuses, also where it cannot be opened at all (another
// user's copy or an elevated one holds it: here a claim whose access list
// lets nobody open it).
TEST(ConsoleClaim, TakenWhenFreeRefusedWhenAnotherCopyHoldsIt) {
    // This process's own names: the suite runs in several at once.
    wchar_t unheld[64], locked[64];
    std::swprintf(unheld, 64, L"Local\\quorvandine-test-free-%lu", GetCurrentProcessId());
    std::swprintf(locked, 64, L"Local\\quorvandine-test-locked-%lu", GetCurrentProcessId());
    EXPECT_TRUE(console::claim_named(unheld)) << "a claim nobody holds is taken";
    EXPECT_FALSE(console::claim_named(unheld))
        << "a second copy where the first holds the claim must refuse";

    SECURITY_DESCRIPTOR sd;
    ASSERT_TRUE(InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION));
    ACL nobody;
    ASSERT_TRUE(InitializeAcl(&nobody, sizeof nobody, ACL_REVISION));
    ASSERT_TRUE(SetSecurityDescriptorDacl(&sd, TRUE, &nobody, FALSE));
    SECURITY_ATTRIBUTES others{sizeof others, &sd, FALSE};
    const HANDLE held = CreateMutexW(&others, FALSE, locked);
    ASSERT_NE(held, nullptr);
    ASSERT_EQ(CreateMutexW(nullptr, FALSE, locked), nullptr);
    ASSERT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED))
        << "the claim held here can be opened: the case is not made";
    EXPECT_FALSE(console::claim_named(locked))
        << "a second copy where the claim exists but may not be opened must refuse";
    CloseHandle(held);
}

} // namespace
