#include <gtest/gtest.h>

#include <quorvandine/allocation.h>
#include <quorvandine/headless_host.h>

namespace {

TEST(AllocationSeam, FailsAfterTheBudgetAndRecovers) {
    headless::HeadlessHost host;
    pc::fail_allocations_after(2);
    char* a = mem_new<char>(4);
    char* b = mem_new<char>(4);
    char* c = mem_new<char>(4);
    EXPECT_NE(a, nullptr);
    EXPECT_NE(b, nullptr);
    EXPECT_EQ(c, nullptr);
    EXPECT_EQ(a[3], 0) << "value-initialised";
    pc::fail_allocations_after(-1);
    char* d = mem_new<char>(4);
    EXPECT_NE(d, nullptr);
    mem_delete(a);
    mem_delete(b);
    mem_delete(d);
}

} // namespace
