// The runtime fixture resets the hooks of the generic test game before every
// test. The block game supplies the real entry points, so these stand-ins
// only give the fixture something to reset; nothing here ever runs a hook.
#include "test_game.h"

namespace testgame {
namespace {
Hooks g_hooks;
} // namespace

Hooks& hooks() { return g_hooks; }
int shutdownCalls() { return 0; }
void resetShutdownCalls() {}

} // namespace testgame
