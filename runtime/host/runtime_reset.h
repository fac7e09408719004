// Returns every runtime table to its state at program start. A real program
// starts from that state anyway; tests run many programs in one process.
#pragma once

namespace corvella {
void RuntimeReset();
}
