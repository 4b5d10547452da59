// One host a program: a second claim is refused with the one message every
// host gives, and the PC's host stays the first.
#include <gtest/gtest.h>

#include "fake_adapter.h"
#include <quorvandine/attach.h>

namespace {

TEST(Attach, ASecondHostIsRefusedUntilTheFirstLetsGo) {
    FakeAdapter a, b;
    hosts::Core first(a, 0), second(b, 0);
    ASSERT_FALSE(hosts::attached());
    EXPECT_TRUE(hosts::claim(first));
    const hosts::AttachResult refused = hosts::claim(second);
    EXPECT_EQ(refused.error, hosts::AttachError::already_attached);
    EXPECT_STREQ(refused.message, "the screen is already attached; a program attaches it once");
    EXPECT_EQ(&pc::host(), &first) << "the refused host took the PC";
    hosts::release(second); // not the holder: changes nothing
    EXPECT_TRUE(hosts::attached());
    hosts::release(first);
    EXPECT_FALSE(hosts::attached());
    EXPECT_TRUE(hosts::claim(second));
    hosts::release(second);
}

TEST(AttachDeathTest, RefuseSaysWhyAndEndsWithStatusOne) {
    EXPECT_EXIT(hosts::refuse("prog", hosts::already_attached()), testing::ExitedWithCode(1),
                "^prog: the screen is already attached; a program attaches it once\n$");
}

} // namespace
