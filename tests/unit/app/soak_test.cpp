// Ten thousand equations in one session: nothing the library allocates stays
// behind (the sanitizer build adds its leak check on top).
#include <gtest/gtest.h>

#include "quorvandine.h"
#include <quorvandine/allocation.h>
#include <quorvandine/headless_host.h>
#include <quorvandine/keys.h>

namespace keys = quorvandine::keys;

namespace {

TEST(Soak, TenThousandEquationsKeepMemoryFlat) {
    headless::HeadlessHost host;
    // Counted from here: what another test in this process kept is not ours.
    const long at_start = pc::live_allocations();
    long after_first = -1;
    const char* equations[] = {"3\t5\t7\t0\t20\r", "4\t6\t7\t0\t1\r", "5\t0\t10\t0\t4\r",
                               "1\t1\t0\t-20\t20\r"};
    for (int k = 0; k < 10000; ++k) {
        const char* e = equations[k % 4];
        host.type(e);
        if (k % 4 == 3) host.key(' '); // the listing's pause after 23 lines
        host.key('x');                 // any key: back to the form, or closes the error
        if (k == 0) host.check([&] { after_first = pc::live_allocations(); });
    }
    long at_end = -2;
    host.check([&] {
        at_end = pc::live_allocations();
        EXPECT_EQ(host.text(32, 6, 26), "______x + ______y = ______") << "in step";
    });
    host.keys({KEY_ESC, 'y'});
    ASSERT_TRUE(host.run([] {
        Quorvandine de;
        de.de_main();
    }));
    EXPECT_EQ(at_end, after_first);
    EXPECT_EQ(pc::live_allocations(), at_start) << "everything released at the end";
}

} // namespace
