// The game that tests run: its entry points call whatever the test sets.
#pragma once

#include <functional>

namespace testgame {

struct Hooks {
    std::function<void()> init, frame, shutdown;
};

// The hooks of the running test; reset by the fixture before every test.
Hooks& hooks();
int shutdownCalls();
// The fixture starts every test from no AppShutdown calls.
void resetShutdownCalls();

} // namespace testgame
