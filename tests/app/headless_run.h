#pragma once
// Runs a headless command of the pleko binary in the test's process and captures what it prints.
#include <gtest/gtest.h>

#include <QStringList>
#include <string>

#include "app/headless.h"

namespace pleko::test {

struct HeadlessOutcome {
    int code = -1;  // -1: not a headless command
    std::string out;
    std::string err;
};

// args without the program name.
inline HeadlessOutcome runHeadless(const QStringList& args) {
    HeadlessOutcome r;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const std::optional<int> code = runHeadlessCommand(QStringList{"pleko"} + args);
    r.out = ::testing::internal::GetCapturedStdout();
    r.err = ::testing::internal::GetCapturedStderr();
    r.code = code.value_or(-1);
    return r;
}

}  // namespace pleko::test
