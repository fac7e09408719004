/*
 * Puts the runtime's modules back one after another by calling each one's own reset: device, input
 * and touch first, then pictures, text, timers, files and services, with sound last. It keeps no
 * state itself, so a new module whose state must not leak into the next program needs a call here.
 * The script player is not in the list; ScriptPlayerLoad resets it.
 */
#include "runtime_reset.h"

#include "device.h"
#include "display/bitmaps.h"
#include "display/draw_surfaces.h"
#include "display/image_store.h"
#include "display/startup/decode_ahead.h"
#include "display/views.h"
#include "input.h"
#include "services/banner.h"
#include "services/device_services.h"
#include "services/files.h"
#include "services/http.h"
#include "services/random.h"
#include "services/timers.h"
#include "sound/sound_player.h"
#include "text/bitmap_fonts.h"
#include "text/edit_fields.h"
#include "text/native_fonts.h"
#include "text/text_windows.h"
#include "text/texts.h"
#include "touch/buttons.h"
#include "touch/touch.h"

namespace corvella {

void RuntimeReset() {
    DeviceReset();
    InputReset();
    TouchReset();
    DecodeAheadReset();
    ImageStoreReset();
    ViewsReset();
    BitmapsReset();
    DrawSurfacesReset();
    NativeFontsReset();
    TextWindowsReset();
    BitmapFontsReset();
    TextsReset();
    EditFieldsReset();
    TimersReset();
    FileTableEmpty();
    HttpReset();
    RandomReset();
    DeviceServicesReset();
    BannerReset();
    ButtonsReset();
    SoundReset();
}

} // namespace corvella
