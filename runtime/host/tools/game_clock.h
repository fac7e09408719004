// The game's clock: the backend's millisecond clock as the game sees it. The
// developer may run it at a quarter up to four times its pace, or stop it;
// the frame schedule, the game's elapsed time and the silent sound device all
// read it, so whatever the pace, the game sees 33 ms pass per frame.
#pragma once

#include <cstdint>

namespace corvella {

class GameClock {
  public:
    // Normal pace in quarters; the paces run from kSlowest to kFastest.
    static constexpr int kNormalPace = 4;
    static constexpr int kSlowest = 1;
    static constexpr int kFastest = 16;

    // Starts at the backend's time now, at normal pace and running; the
    // game's time then equals the backend's until the pace or a stop differs.
    void Reset(uint32_t now);
    // The game's time at the backend's time now (which never goes back).
    uint32_t Read(uint32_t now);
    // The pace in quarters of the backend's: 1 is a quarter, 4 normal, 16 four times.
    void SetPace(int quarters, uint32_t now);
    int Pace() const { return quarters_; }
    // A stopped clock stands still; started again, it goes on from where it stood.
    void Stop(uint32_t now);
    void Start(uint32_t now);
    bool Stopped() const { return stopped_; }
    // Moves the game's time forward to t when it stands before it (a frame
    // run by hand while stopped takes its 33 ms).
    void AdvanceTo(uint32_t t);
    // The backend's milliseconds until gameMs of the game's have passed at
    // the current pace, rounded up so the wait is never too short.
    uint32_t BackendMsFor(uint32_t gameMs) const;

  private:
    uint32_t game_ = 0;      // the game's time at the last reading
    uint32_t last_ = 0;      // the backend's time at the last reading
    uint32_t remainder_ = 0; // quarters of a game millisecond carried over
    int quarters_ = kNormalPace;
    bool stopped_ = false;
};

} // namespace corvella
