#include "app/headless.h"

#include <gtest/gtest.h>

namespace pleko {
namespace {

TEST(Headless, VersionAndHelpExitZero) {
    EXPECT_EQ(runHeadlessCommand({"pleko", "--version"}), 0);
    EXPECT_EQ(runHeadlessCommand({"pleko", "--help"}), 0);
}

TEST(Headless, NoArgumentsStartsTheEditor) {
    EXPECT_FALSE(runHeadlessCommand({"pleko"}).has_value());
}

}  // namespace
}  // namespace pleko
