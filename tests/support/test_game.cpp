/*
 * Forwards the program's three entry points to the running test's hooks, skipping empty ones, and
 * counts shutdowns whether or not a hook is set.
 */
#include "test_game.h"

#include "corvella.h"

namespace testgame {
namespace {
Hooks g_hooks;
int g_shutdowns = 0;
} // namespace

Hooks& hooks() { return g_hooks; }
int shutdownCalls() { return g_shutdowns; }
void resetShutdownCalls() { g_shutdowns = 0; }

} // namespace testgame

void AppInit() {
    if (testgame::hooks().init) testgame::hooks().init();
}
void AppFrame() {
    if (testgame::hooks().frame) testgame::hooks().frame();
}
void AppShutdown() {
    ++testgame::g_shutdowns;
    if (testgame::hooks().shutdown) testgame::hooks().shutdown();
}
