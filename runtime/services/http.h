// HTTP requests: one GET at a time, its answer handed to the game's callback.
// The host hands every network event of the platform to HttpNetEvent.
#pragma once

#include <cstddef>
#include <cstdint>

namespace corvella {

// A network event: the socket and what happened (kNetEvent* of platform.h).
void HttpNetEvent(int socket, int event);
// Program start: no request, no socket, the answer limit back at 64 MB.
void HttpReset();

// Tests: a smaller answer limit, the receive buffer's size in bytes and the
// request's state (0 idle, 1 under way, 2 answer delivered).
void HttpSetAnswerLimit(int32_t bytes);
size_t HttpReceiveCapacity();
int HttpState();

} // namespace corvella
