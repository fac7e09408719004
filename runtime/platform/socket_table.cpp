#include "socket_table.h"

namespace corvella {
namespace {

void Push(PlatformPushFn push, int id, int code, int error) {
    PlatformEvent e;
    e.type = EventType::Net;
    e.x = id;
    e.y = error;
    e.code = code;
    push(e);
}

} // namespace

SocketTable::Slot* SocketTable::Find(int id) {
    if (id <= 0) return nullptr;
    for (Slot& s : slots_)
        if (s.id == id) return &s;
    return nullptr;
}

const SocketTable::Slot* SocketTable::Find(int id) const {
    if (id <= 0) return nullptr;
    for (const Slot& s : slots_)
        if (s.id == id) return &s;
    return nullptr;
}

bool SocketTable::HasRoom() const {
    for (const Slot& s : slots_)
        if (s.id == 0) return true;
    return false;
}

int SocketTable::Add(SystemSocket handle, int connectError) {
    for (Slot& s : slots_) {
        if (s.id != 0) continue;
        s = Slot{};
        s.handle = handle;
        s.connecting = true;
        s.connectError = connectError;
        s.id = nextId_;
        // Numbers are never handed out twice in a run of any length that a
        // game makes, so an event for a closed socket cannot reach a newer one.
        nextId_ = nextId_ == 0x3FFFFFFF ? 1 : nextId_ + 1;
        return s.id;
    }
    return 0;
}

bool SocketTable::Sendable(int id, SystemSocket* handle) const {
    const Slot* s = Find(id);
    if (!s || s->failed) return false;
    *handle = s->handle;
    return true;
}

bool SocketTable::StartReceive(int id, SystemSocket* handle) {
    Slot* s = Find(id);
    if (!s) return false;
    s->readArmed = true;
    if (s->failed) {
        // A socket that never connected has no stream: it is at its end at once.
        s->ended = true;
        return false;
    }
    *handle = s->handle;
    return true;
}

int SocketTable::FinishReceive(int id, long long result, bool nothingWaiting) {
    Slot* s = Find(id);
    if (!s) return -1;
    if (result > 0) return static_cast<int>(result);
    if (result == 0) {
        s->ended = true;
        return 0;
    }
    if (!nothingWaiting) s->ended = true;
    return -1;
}

bool SocketTable::Remove(int id, SystemSocket* handle) {
    Slot* s = Find(id);
    if (!s) return false;
    *handle = s->handle;
    *s = Slot{};
    return true;
}

void SocketTable::RemoveAll(void (*close)(SystemSocket handle)) {
    for (Slot& s : slots_) {
        if (s.id == 0) continue;
        close(s.handle);
        s = Slot{};
    }
}

void SocketTable::ReportConnect(Slot& s, int error, PlatformPushFn push) {
    s.connecting = false;
    s.readArmed = true;
    s.failed = error != 0;
    Push(push, s.id, kNetEventConnect, error);
}

void SocketTable::Poll(PlatformPushFn push, int waitMs, SocketWaitFn wait) {
    SocketWatch watches[kMaxSockets];
    Slot* owners[kMaxSockets];
    int count = 0;
    bool due = false;
    // What each socket waits for is settled before anything is reported, so
    // a socket's events come one pass of the loop after another, as the
    // system's own notifications would.
    bool readDue[kMaxSockets] = {};
    bool closeDue[kMaxSockets] = {};
    for (int i = 0; i < kMaxSockets; ++i) {
        Slot& s = slots_[i];
        if (s.id == 0) continue;
        if (s.connecting && s.connectError) due = true;
        // A socket whose connection failed has nothing to wait for: its read
        // event (which a receive then turns into the end) is due at once.
        readDue[i] = !s.connecting && s.failed && s.readArmed && !s.ended;
        closeDue[i] = !s.connecting && s.ended && !s.closeReported;
        if (readDue[i] || closeDue[i]) due = true;
        bool watchConnect = s.connecting && !s.connectError;
        bool watchRead = !s.connecting && !s.failed && s.readArmed && !s.ended;
        if (!watchConnect && !watchRead) continue;
        watches[count] = SocketWatch{};
        watches[count].handle = s.handle;
        watches[count].connecting = watchConnect;
        owners[count++] = &s;
    }
    if (count == 0 && !due) return;
    // Events that are due already are not held up by the wait.
    if (count > 0 && !wait(watches, count, due ? 0 : (waitMs > 0 ? waitMs : 0))) count = 0;

    for (int i = 0; i < count; ++i) {
        Slot& s = *owners[i];
        const SocketWatch& w = watches[i];
        if (s.connecting) {
            if (w.writable || w.error || w.hungUp) ReportConnect(s, w.connectError, push);
        } else if (w.readable || w.error || w.hungUp) {
            s.readArmed = false;
            Push(push, s.id, kNetEventRead, 0);
        }
    }
    for (int i = 0; i < kMaxSockets; ++i) {
        Slot& s = slots_[i];
        if (s.id == 0) continue;
        if (s.connecting && s.connectError) {
            ReportConnect(s, s.connectError, push);
        } else if (readDue[i]) {
            s.readArmed = false;
            Push(push, s.id, kNetEventRead, 0);
        } else if (closeDue[i]) {
            s.closeReported = true;
            Push(push, s.id, kNetEventClose, 0);
        }
    }
}

} // namespace corvella
