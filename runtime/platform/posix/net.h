// The network operations of the desktop backends: non-blocking TCP sockets
// over POSIX, with readiness found by poll(2) and handed out as events.
#pragma once

#include "../platform.h"

namespace corvella {

int PosixNetConnect(const char* name, int port);
int PosixNetSend(int socket, const void* data, int size);
int PosixNetReceive(int socket, void* data, int size);
void PosixNetClose(int socket);
// Pushes the events that are due. When a socket waits for the network and
// none is due, waits up to waitMs milliseconds for one.
void PosixNetPoll(PlatformPushFn push, int waitMs);

} // namespace corvella
