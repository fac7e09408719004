// F6: reloading the changed pictures and sounds.
#include "asset_reload.h"

#include "core/diag.h"
#include "display/image_store.h"
#include "sound/sound_table.h"

namespace corvella {

void AssetsReload() {
    const int pictures = ImageStoreReload();
    const int sounds = SoundTableReload();
    DiagSay("reloaded %d changed picture%s and %d changed sound%s", pictures, pictures == 1 ? "" : "s",
            sounds, sounds == 1 ? "" : "s");
}

} // namespace corvella
