#pragma once
// Defaults for what the tests read from the environment, set before any test runs, so a test binary
// started by hand or through CTest behaves the same. Values already in the environment win.
#include <cstdlib>

inline void setTestEnvironmentDefaults() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::setenv("PLEKO_TEST_DATA", PLEKO_TEST_DATA_DEFAULT, 0);
    ::setenv("PLEKO_SOURCE_DIR", PLEKO_SOURCE_DIR_DEFAULT, 0);
}
