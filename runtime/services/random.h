// The deterministic random generator of the games.
#pragma once

namespace corvella {

// Program start: the seed is 1.
void RandomReset();

} // namespace corvella
