// Buttons: two pictures, a view that shows them and a touch region linked to
// the view. The public calls (ButtonAdd, ...) are in corvella.h.
#pragma once

namespace corvella {

// The touch callback of every button's region; id is the button's handle.
int ButtonTouch(int id, int event, int x, int y);
// Program start and tests: no buttons (count 1).
void ButtonsReset();

} // namespace corvella
