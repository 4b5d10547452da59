/*
 * Checks that a budget of two lets two allocations through and makes the third return null, and
 * that a budget of -1 lets allocations succeed again.
 */
#include <gtest/gtest.h>

#include <mem_new.h>
#include <quorvandine/headless_host.h>

namespace {

TEST(AllocationSeam, FailsAfterTheBudgetAndRecovers) {
    headless::HeadlessHost host;
    pc::fail_allocations_after(2);
    char* a = pc::mem_new<char>(4);
    char* b = pc::mem_new<char>(4);
    char* c = pc::mem_new<char>(4);
    EXPECT_NE(a, nullptr);
    EXPECT_NE(b, nullptr);
    EXPECT_EQ(c, nullptr);
    EXPECT_EQ(a[3], 0) << "value-initialised";
    pc::fail_allocations_after(-1);
    char* d = pc::mem_new<char>(4);
    EXPECT_NE(d, nullptr);
    pc::mem_delete(a);
    pc::mem_delete(b);
    pc::mem_delete(d);
}

} // namespace
