// How keyboard and mouse input reach the edit fields.
#pragma once

namespace corvella {

// A character goes to the focused edit field.
void EditKey(int code);

} // namespace corvella
