#pragma once
// TestServices: every fake installed for its lifetime, and PLEKO_HOME set to a fresh temporary folder
// (restored afterwards), so a test never touches the user's files or blocks in a modal loop.
// ServicesFixture: a gtest fixture holding TestServices that fails the test when the prompt script was
// not used up.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/core/services.h"
#include "platform/testing/beep_log.h"
#include "platform/testing/fake_clipboard.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/fake_cursor.h"
#include "platform/testing/fake_fonts.h"
#include "platform/testing/fake_key_state.h"
#include "platform/testing/fake_progress_runner.h"
#include "platform/testing/manual_timers.h"
#include "platform/testing/scripted_prompt.h"

namespace plat::testing {

// Sets an environment variable for its lifetime, then restores the old value (or its absence).
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    QByteArray name_;
    QByteArray old_;
    bool had_;
};

class TestServices {
public:
    TestServices();
    ~TestServices();
    TestServices(const TestServices&) = delete;
    TestServices& operator=(const TestServices&) = delete;

    // The temporary user folder ($PLEKO_HOME); removed at the end.
    QString home() const { return home_.path(); }
    // The set installed (for tests that swap one member in a nested ServicesOverride).
    Services services();

    FakeClock clock;
    ManualTimers timers{&clock};
    ScriptedPrompt prompt;
    FakeProgressRunner progress;
    FakeClipboard clipboard;
    FakeKeyState keys;
    BeepLog beeps;
    FakeCursor cursor;
    FixedFontSource fonts;

private:
    QTemporaryDir home_;
    ScopedEnv homeEnv_;
    ServicesOverride override_;
};

class ServicesFixture : public ::testing::Test {
protected:
    void TearDown() override {
        EXPECT_TRUE(services.prompt.allConsumed()) << "Prompts never shown:\n"
                                                   << services.prompt.pending().toStdString();
        EXPECT_EQ(services.cursor.depth(), 0) << "a wait cursor was left on";
    }
    TestServices services;
};

}  // namespace plat::testing
