#include "edit_input.h"

namespace corvella {

// Edit fields join with the text subsystem; until then input has no field to reach.
void EditDropFocus() {}
void EditKey(int) {}

} // namespace corvella
