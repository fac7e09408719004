// F6: the pictures and sounds whose files changed on disk since they were
// loaded are loaded again in place, so an artist sees a changed picture
// without restarting the level. Handles, views and touch regions keep their
// places; a file that no longer loads keeps its old content and says why.
// Only the key reloads (never a watch of the folder), so a script's run
// stays the same from one run to the next.
#pragma once

namespace corvella {

// Reloads what changed and says on the diagnostic channel how many pictures
// and sounds were reloaded.
void AssetsReload();

} // namespace corvella
