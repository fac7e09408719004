// The picture memory budget: what decoded pictures, the turned and faded
// copies of views and the bitmaps' buffers may keep in all. Each family that
// keeps such memory registers how to count its bytes, so the budget never
// includes the families above it; a picture, a turn or a bitmap that would
// go beyond the room left is refused.
#pragma once

#include <cstdint>

namespace corvella {

// The budget (kPictureMemory; tests lower it) and the room left: the budget
// less every registered holder's bytes, never below 0.
int64_t PictureMemoryBudget();
void PictureMemorySetBudget(int64_t bytes); // until the image store's next reset
int64_t PictureMemoryRoom();

// A family registers how to count the bytes it holds at its reset.
// Registering a function again changes nothing; registrations are kept
// across resets.
using PictureHolderBytes = int64_t (*)();
void PictureMemoryRegisterHolder(PictureHolderBytes bytes);

} // namespace corvella
