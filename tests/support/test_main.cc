// The main of every test executable: death tests run in a fresh process
// (threadsafe style) so that global game state left by one test never leaks
// into the child of another.
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::GTEST_FLAG(death_test_style) = "threadsafe";
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
