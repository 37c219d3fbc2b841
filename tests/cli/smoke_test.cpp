/*
 * A test that always passes, showing only that the test target builds and runs.
 */
#include <gtest/gtest.h>
TEST(SmokeC, Builds) { SUCCEED(); }
