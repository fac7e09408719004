// Decoding ahead on the second core. A game's set-up asks for most of its
// pictures in the same order at every start. Each start keeps that order
// (image_order.h); the next start decodes those files on a worker thread
// from the last one back while the game's own thread decodes from the
// first, and the two meet in the middle.
//
// The game cannot tell: ImageAdd still reads every file itself and takes a
// picture decoded ahead only when the file's bytes are the bytes the worker
// decoded and the picture fits the memory left, which is exactly when its
// own decode would give the same picture. Anything else is dropped and
// decoded as before, so handles, pixels, the memory budget and every
// diagnostic are what they would be without it. The worker touches no
// runtime table and prints nothing; it hands its pictures over only when
// it is joined.
#pragma once

#include "display/pictures/picture.h"

#include <cstdint>
#include <vector>

namespace corvella {

// Set-up, before AppInit, when the program entry asked for it (tests turn
// it on only where they test it): reads the kept order and starts the
// worker on the files it names. Without a user data folder nothing is kept
// and nothing decoded ahead; with a kept order that is missing or damaged
// the order of this start is kept, but nothing is decoded ahead.
void DecodeAheadBegin();
// ImageAdd, between DecodeAheadBegin and DecodeAheadEnd, for a name it is
// about to load: the order of this start.
void DecodeAheadNote(const char* name);
// ImageAdd, once it has read the file at `path` for `name`: the picture
// decoded ahead for it, when there is one decoded from these very bytes
// that fits in room. False: decode the bytes as usual.
bool DecodeAheadTake(const char* name, const char* path, const std::vector<uint8_t>& bytes, int64_t room,
                     Picture* out);
// After AppInit: joins the worker, drops what the game did not take and
// keeps the order of this start when it differs from the kept one.
void DecodeAheadEnd();
// Program start and tests: stops and joins any worker and forgets
// everything.
void DecodeAheadReset();

// Tests: DecodeAheadBegin waits until the worker has decoded every file it
// would, so that which pictures are taken does not depend on timing.
void DecodeAheadSetWaitForWorker(bool wait);

// What the last start did, for tests.
struct DecodeAheadCounts {
    int listed = 0;       // usable names in the kept order (0: none or damaged)
    int decoded = 0;      // pictures the worker decoded
    int taken = 0;        // of those, pictures ImageAdd took
    bool written = false; // the order was written at the end of set-up
};
DecodeAheadCounts DecodeAheadLastCounts();

} // namespace corvella
