/*
 * Only checks that the layout test target builds and runs.
 */
#include <gtest/gtest.h>
TEST(SmokeL, Builds) { SUCCEED(); }
