// Sockets over POSIX calls: non-blocking TCP connections whose readiness
// poll() reports; the shared socket table (platform/socket_table.h) turns it
// into connect, read and close events.
#include "../socket_table.h"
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

// A request of up to 96100 bytes must go out in one send on a fresh
// connection; a send buffer this size takes it whole.
constexpr int kSendBuffer = 256 * 1024;

// Shared by the connect, send, receive, close and poll functions below. Callers hold the ids it
// hands out, and each call trades an id for the descriptor here.
SocketTable g_sockets;

int Fd(SystemSocket handle) { return static_cast<int>(handle); }

// Handed to the table's Poll as its way to wait. The answers go back into the same watches; when
// poll() itself fails the result is false and the watches are left as they were.
bool WaitForSockets(SocketWatch* watches, int count, int waitMs) {
    pollfd fds[SocketTable::kMaxSockets];
    // fds has a fixed size on the stack, so a larger count must be cut before the loop fills it.
    if (count > SocketTable::kMaxSockets) count = SocketTable::kMaxSockets;
    // The end of a non-blocking connect shows up as writability, so a connecting socket waits for
    // POLLOUT and a connected one for incoming data. POLLERR and POLLHUP are reported without
    // being requested.
    for (int i = 0; i < count; ++i)
        fds[i] = {Fd(watches[i].handle), static_cast<short>(watches[i].connecting ? POLLOUT : POLLIN), 0};
    if (poll(fds, static_cast<nfds_t>(count), waitMs) < 0) return false;
    for (int i = 0; i < count; ++i) {
        SocketWatch& w = watches[i];
        short r = fds[i].revents;
        w.writable = (r & POLLOUT) != 0;
        w.readable = (r & POLLIN) != 0;
        w.error = (r & POLLERR) != 0;
        w.hungUp = (r & POLLHUP) != 0;
        if (w.connecting && (w.writable || w.error || w.hungUp)) {
            // The attempt has ended; its outcome is the socket's pending error.
            int error = 0;
            socklen_t length = sizeof error;
            // Reading SO_ERROR also clears it, so the value is kept in the watch; 0 means the
            // connection was made.
            getsockopt(fds[i].fd, SOL_SOCKET, SO_ERROR, &error, &length);
            w.connectError = error;
        }
    }
    return true;
}

} // namespace

// Returns the table's id, or 0 on failure. Room is checked first because the name lookup can
// block.
int LinuxNetConnect(const char* name, int port) {
    if (port < 1 || port > 65535 || !g_sockets.HasRoom()) return 0;

    addrinfo hints{};
    // Asking for IPv4 only guarantees that the first result fits the sockaddr_in copied below.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(name, nullptr, &hints, &found) != 0 || !found) return 0;
    sockaddr_in address{};
    std::memcpy(&address, found->ai_addr, sizeof address);
    freeaddrinfo(found);
    // The lookup was given no service, so the port has to be filled in here, in network byte
    // order.
    address.sin_port = htons(static_cast<uint16_t>(port));

    // SOCK_CLOEXEC keeps the connection from leaking into programs started through execve.
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return 0;
    int size = kSendBuffer;
    setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);

    int connectError = 0;
    // EINPROGRESS is the normal start of a non-blocking connect. Any other error does not end the
    // call but goes into the table with the socket.
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 && errno != EINPROGRESS)
        connectError = errno;
    int id = g_sockets.Add(static_cast<SystemSocket>(fd), connectError);
    // Without an id nothing else would ever close the descriptor.
    if (id == 0) close(fd);
    return id;
}

// May take fewer bytes than asked; the result is the count accepted, or -1.
int LinuxNetSend(int socket, const void* data, int size) {
    SystemSocket handle = 0;
    if (size < 0 || !g_sockets.Sendable(socket, &handle)) return -1;
    // Without MSG_NOSIGNAL, sending to a connection the peer has closed would raise SIGPIPE and by
    // default end the program.
    ssize_t n = send(Fd(handle), data, static_cast<size_t>(size), MSG_NOSIGNAL);
    return n < 0 ? -1 : static_cast<int>(n);
}

int LinuxNetReceive(int socket, void* data, int size) {
    SystemSocket handle = 0;
    if (size < 0 || !g_sockets.StartReceive(socket, &handle)) return -1;
    ssize_t n = recv(Fd(handle), data, static_cast<size_t>(size), 0);
    // errno is read before any other call can change it. This separates "no data yet" from a real
    // error; n == 0 is neither, but the peer's orderly close.
    bool nothingWaiting = n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
    return g_sockets.FinishReceive(socket, n, nothingWaiting);
}

void LinuxNetClose(int socket) {
    SystemSocket handle = 0;
    // The table forgets the socket before the descriptor is closed, as the system may reuse that
    // number at once.
    if (g_sockets.Remove(socket, &handle)) close(Fd(handle));
}

void LinuxNetPoll(PlatformPushFn push, int waitMs) { g_sockets.Poll(push, waitMs, WaitForSockets); }

} // namespace corvella
