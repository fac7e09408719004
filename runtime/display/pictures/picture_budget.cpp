// The picture memory budget and its registered holders.
#include "picture_budget.h"

#include "core/limits.h"

namespace corvella {
namespace {

int64_t g_budget = kPictureMemory;
// The image store, the views and the bitmaps.
constexpr int kMostHolders = 4;
PictureHolderBytes g_holders[kMostHolders];
int g_holderCount = 0;

} // namespace

int64_t PictureMemoryBudget() { return g_budget; }
void PictureMemorySetBudget(int64_t bytes) { g_budget = bytes; }

int64_t PictureMemoryRoom() {
    int64_t room = g_budget;
    for (int i = 0; i < g_holderCount; ++i)
        room -= g_holders[i]();
    return room > 0 ? room : 0;
}

void PictureMemoryRegisterHolder(PictureHolderBytes bytes) {
    for (int i = 0; i < g_holderCount; ++i)
        if (g_holders[i] == bytes) return;
    if (g_holderCount < kMostHolders) g_holders[g_holderCount++] = bytes;
}

} // namespace corvella
