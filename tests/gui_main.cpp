#include <QApplication>
#include <gtest/gtest.h>

#include "test_environment.h"
#include <memory>

namespace {

// The QApplication lives in a test environment, not in main(), so listing the tests
// (build-time discovery) never needs a display.
class QtEnvironment : public ::testing::Environment {
public:
    QtEnvironment(int& argc, char** argv) : argc_(argc), argv_(argv) {}
    void SetUp() override { app_ = std::make_unique<QApplication>(argc_, argv_); }
    void TearDown() override { app_.reset(); }

private:
    int& argc_;
    char** argv_;
    std::unique_ptr<QApplication> app_;
};

}  // namespace

int main(int argc, char** argv) {
    setTestEnvironmentDefaults();
    ::testing::InitGoogleTest(&argc, argv);
    static int qtArgc = 1;
    ::testing::AddGlobalTestEnvironment(new QtEnvironment(qtArgc, argv));
    return RUN_ALL_TESTS();
}
