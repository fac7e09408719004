// Sockets in the manner of a window-message network layer: a connect event
// when the attempt ends, a read event that is not repeated until the program
// has received, and a close event when the stream ends. Level-triggered
// readiness would otherwise repeat an event on every pass of the loop for
// data the program has chosen to leave unread, and starve the frame clock.
#include "linux.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace corvella {
namespace {

// One request at a time is made, and an old one is closed before a new one
// starts; a few slots leave room to spare.
constexpr int kMaxSockets = 8;

// A request of up to 96100 bytes must go out in one send on a fresh
// connection; a send buffer this size takes it whole.
constexpr int kSendBuffer = 256 * 1024;

struct NetSocket {
    int id = 0; // 0: slot free
    int fd = -1;
    bool connecting = false; // connect event not reported yet
    int connectError = 0;    // the attempt failed before poll could see it
    bool readArmed = false;  // the next readable state is reported
    bool ended = false;      // the stream ended or broke
    bool closeReported = false;
};

NetSocket g_sockets[kMaxSockets];
int g_nextId = 1;

NetSocket* Find(int id) {
    if (id <= 0) return nullptr;
    for (NetSocket& s : g_sockets)
        if (s.id == id) return &s;
    return nullptr;
}

void Push(PlatformPushFn push, int id, int code, int error) {
    PlatformEvent e;
    e.type = EventType::Net;
    e.x = id;
    e.y = error;
    e.code = code;
    push(e);
}

} // namespace

int LinuxNetConnect(const char* name, int port) {
    if (port < 1 || port > 65535) return 0;
    NetSocket* slot = nullptr;
    for (NetSocket& s : g_sockets)
        if (s.id == 0) {
            slot = &s;
            break;
        }
    if (!slot) return 0;

    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(name, nullptr, &hints, &found) != 0 || !found) return 0;
    sockaddr_in address{};
    std::memcpy(&address, found->ai_addr, sizeof address);
    freeaddrinfo(found);
    address.sin_port = htons(static_cast<uint16_t>(port));

    int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return 0;
    int size = kSendBuffer;
    setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);

    *slot = NetSocket{};
    slot->fd = fd;
    slot->connecting = true;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 && errno != EINPROGRESS)
        slot->connectError = errno;
    slot->id = g_nextId;
    g_nextId = g_nextId == 0x3FFFFFFF ? 1 : g_nextId + 1;
    return slot->id;
}

int LinuxNetSend(int socket, const void* data, int size) {
    NetSocket* s = Find(socket);
    if (!s || size < 0) return -1;
    ssize_t n = send(s->fd, data, static_cast<size_t>(size), MSG_NOSIGNAL);
    return n < 0 ? -1 : static_cast<int>(n);
}

int LinuxNetReceive(int socket, void* data, int size) {
    NetSocket* s = Find(socket);
    if (!s || size < 0) return -1;
    s->readArmed = true;
    ssize_t n = recv(s->fd, data, static_cast<size_t>(size), 0);
    if (n > 0) return static_cast<int>(n);
    if (n == 0) {
        s->ended = true;
        return 0;
    }
    if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) s->ended = true;
    return -1;
}

void LinuxNetClose(int socket) {
    NetSocket* s = Find(socket);
    if (!s) return;
    close(s->fd);
    *s = NetSocket{};
}

void LinuxNetPoll(PlatformPushFn push, int waitMs) {
    pollfd fds[kMaxSockets];
    NetSocket* owners[kMaxSockets];
    int count = 0;
    bool due = false;
    for (NetSocket& s : g_sockets) {
        if (s.id == 0) continue;
        if (s.connecting && s.connectError) due = true;
        short events = 0;
        if (s.connecting && !s.connectError)
            events = POLLOUT;
        else if (!s.connecting && s.readArmed && !s.ended)
            events = POLLIN;
        if (!s.connecting && s.ended && !s.closeReported) due = true;
        if (!events) continue;
        fds[count] = {s.fd, events, 0};
        owners[count++] = &s;
    }
    if (count == 0 && !due) return;
    // Events that are due already are not held up by the wait.
    if (count > 0 && poll(fds, static_cast<nfds_t>(count), due ? 0 : waitMs) < 0) count = 0;

    for (int i = 0; i < count; ++i) {
        NetSocket& s = *owners[i];
        short r = fds[i].revents;
        if (s.connecting) {
            if (!(r & (POLLOUT | POLLERR | POLLHUP))) continue;
            int error = 0;
            socklen_t length = sizeof error;
            getsockopt(s.fd, SOL_SOCKET, SO_ERROR, &error, &length);
            s.connecting = false;
            s.readArmed = true;
            Push(push, s.id, kNetEventConnect, error);
        } else if (r & (POLLIN | POLLERR | POLLHUP)) {
            s.readArmed = false;
            Push(push, s.id, kNetEventRead, 0);
        }
    }
    for (NetSocket& s : g_sockets) {
        if (s.id == 0) continue;
        if (s.connecting && s.connectError) {
            s.connecting = false;
            s.readArmed = true;
            Push(push, s.id, kNetEventConnect, s.connectError);
        } else if (!s.connecting && s.ended && !s.closeReported) {
            s.closeReported = true;
            Push(push, s.id, kNetEventClose, 0);
        }
    }
}

} // namespace corvella
