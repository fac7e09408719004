#include "game_clock.h"

namespace corvella {

void GameClock::Reset(uint32_t now) {
    game_ = now;
    last_ = now;
    remainder_ = 0;
    quarters_ = kNormalPace;
    stopped_ = false;
}

uint32_t GameClock::Read(uint32_t now) {
    // Only the step since the last reading is scaled, with the fraction
    // carried, so the game's time is exact at any pace and the backend's
    // clock may wrap.
    if (!stopped_) {
        uint64_t quarters =
            static_cast<uint64_t>(now - last_) * static_cast<uint64_t>(quarters_) + remainder_;
        game_ += static_cast<uint32_t>(quarters / kNormalPace);
        remainder_ = static_cast<uint32_t>(quarters % kNormalPace);
    }
    last_ = now;
    return game_;
}

void GameClock::SetPace(int quarters, uint32_t now) {
    Read(now);
    if (quarters < kSlowest) quarters = kSlowest;
    if (quarters > kFastest) quarters = kFastest;
    quarters_ = quarters;
}

void GameClock::Stop(uint32_t now) {
    Read(now);
    stopped_ = true;
}

void GameClock::Start(uint32_t now) {
    // The time spent stopped is not counted.
    last_ = now;
    stopped_ = false;
}

void GameClock::AdvanceTo(uint32_t t) {
    if (static_cast<int32_t>(t - game_) > 0) {
        game_ = t;
        remainder_ = 0;
    }
}

uint32_t GameClock::BackendMsFor(uint32_t gameMs) const {
    const uint64_t q = static_cast<uint64_t>(quarters_);
    return static_cast<uint32_t>((static_cast<uint64_t>(gameMs) * kNormalPace + q - 1) / q);
}

} // namespace corvella
