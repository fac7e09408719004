// The placeholder advertisement banner: a view at the top or the bottom of
// the screen showing a built-in picture as wide as the screen.
#pragma once

namespace corvella {

// Moves the banner to its place for the current profile and orientation and
// shows the matching picture; it listens for every orientation switch.
void BannerPlace();
// Program start: no banner, position 0, hidden.
void BannerReset();

} // namespace corvella
