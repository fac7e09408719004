// The sockets of the system services in the manner of a window-message
// network layer, the same on every system: a connect event when the attempt
// ends, a read event that is not repeated until the program has received,
// and a close event when the stream ends. Level-triggered readiness would
// otherwise repeat an event on every pass of the loop for data the program
// has chosen to leave unread, and starve the frame clock. The system's own
// code makes, sends on, receives from and closes its sockets, and reports
// their readiness after a wait; every rule of what becomes an event is here.
#pragma once

#include "platform.h"

#include <cstdint>

namespace corvella {

// The system's handle of a socket (a descriptor, a Winsock socket), kept as a
// number so that this table needs no system header.
using SystemSocket = uintptr_t;

// What one socket waits for, and what the system's wait saw of it.
struct SocketWatch {
    SystemSocket handle = 0;
    bool connecting = false; // waits for the end of its connection attempt; otherwise for bytes
    // Filled by the wait: ready to send, bytes (or the end) to receive, an
    // error, the peer gone; and for a connecting socket whose attempt has
    // ended, the attempt's error number (0 when the connection was made).
    bool writable = false;
    bool readable = false;
    bool error = false;
    bool hungUp = false;
    int connectError = 0;
};

// Waits up to waitMs milliseconds until one of the sockets is ready and fills
// in their readiness; false when the wait itself failed.
using SocketWaitFn = bool (*)(SocketWatch* watches, int count, int waitMs);

class SocketTable {
  public:
    // One request at a time is made, and an old one is closed before a new
    // one starts; a few slots leave room to spare.
    static constexpr int kMaxSockets = 8;

    // Whether a new socket would find a free slot.
    bool HasRoom() const;
    // Takes a free slot for a socket whose connection attempt has started
    // (connectError 0) or has failed at once (its error number). Returns the
    // socket's number, or 0 when every slot is taken.
    int Add(SystemSocket handle, int connectError);
    // The system's handle of a socket that may send; false for a number not
    // in use and for a socket whose connection failed.
    bool Sendable(int id, SystemSocket* handle) const;
    // A receive asks for the next read event. Gives the handle to receive
    // from; false for a number not in use, and for a socket whose connection
    // failed, whose stream this ends (no system call is needed to learn it).
    bool StartReceive(int id, SystemSocket* handle);
    // What the system's receive gave: bytes (above 0), the end (0) or an
    // error (below 0; nothingWaiting when only no byte has come yet). Returns
    // what the receive returns: the bytes, 0 at the end, -1 otherwise.
    int FinishReceive(int id, long long result, bool nothingWaiting);
    // Frees a socket's slot and gives its handle to close; false for a
    // number not in use.
    bool Remove(int id, SystemSocket* handle);
    // Frees every slot, handing each handle to close (system shut-down).
    void RemoveAll(void (*close)(SystemSocket handle));
    // Turns readiness into events: one connect event per socket, one read
    // event per receive, one close event. When a socket waits for the
    // network and no event is due, the wait lasts up to waitMs.
    void Poll(PlatformPushFn push, int waitMs, SocketWaitFn wait);

  private:
    struct Slot {
        int id = 0; // 0: slot free
        SystemSocket handle = 0;
        bool connecting = false; // connect event not reported yet
        int connectError = 0;    // the attempt failed before a wait could see it
        bool failed = false;     // the connection attempt failed: nothing to wait for
        bool readArmed = false;  // the next readable state is reported
        bool ended = false;      // the stream ended or broke
        bool closeReported = false;
    };
    Slot* Find(int id);
    const Slot* Find(int id) const;
    void ReportConnect(Slot& s, int error, PlatformPushFn push);

    Slot slots_[kMaxSockets];
    int nextId_ = 1;
};

} // namespace corvella
