/*
 * Builds the full set of fake services and installs it for one TestServices lifetime, with
 * PLEKO_HOME pointing at a temporary folder.
 */
#include "platform/testing/test_services.h"

#include <QtGlobal>

namespace plat::testing {

ScopedEnv::ScopedEnv(const char* name, const QByteArray& value)
    : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {
    qputenv(name, value);
}

ScopedEnv::~ScopedEnv() {
    if (had_)
        qputenv(name_.constData(), old_);
    else
        qunsetenv(name_.constData());
}

TestServices::TestServices()
    : homeEnv_("PLEKO_HOME", home_.path().toLocal8Bit()), override_(services()) {}

TestServices::~TestServices() = default;

Services TestServices::services() {
    Services s;
    s.prompt = &prompt;
    s.progress = &progress;
    s.clipboard = &clipboard;
    s.timers = &timers;
    s.clock = &clock;
    s.keyState = &keys;
    s.sound = &beeps;
    s.cursor = &cursor;
    s.fonts = &fonts;
    return s;
}

}  // namespace plat::testing
