// Sockets over Winsock: non-blocking TCP connections whose readiness
// select() reports; the shared socket table (platform/socket_table.h) turns
// it into connect, read and close events. A failed connection attempt shows
// in the exception set, a made one in the write set.
#include "../socket_table.h"
#include "win32.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <windows.h>

#include <cstring>
#include <string>

namespace corvella {
namespace {

// A request of up to 96100 bytes must go out in one send on a fresh
// connection; a send buffer this size takes it whole.
constexpr int kSendBuffer = 256 * 1024;

SocketTable g_sockets;

SOCKET Sock(SystemSocket handle) { return static_cast<SOCKET>(handle); }

void CloseSystemSocket(SystemSocket handle) { closesocket(Sock(handle)); }

bool WaitForSockets(SocketWatch* watches, int count, int waitMs) {
    if (count <= 0) return true;
    fd_set readable, writable, failed;
    FD_ZERO(&readable);
    FD_ZERO(&writable);
    FD_ZERO(&failed);
    for (int i = 0; i < count && i < SocketTable::kMaxSockets; ++i) {
        SOCKET s = Sock(watches[i].handle);
        if (watches[i].connecting) {
            FD_SET(s, &writable);
            FD_SET(s, &failed);
        } else {
            FD_SET(s, &readable);
        }
    }
    timeval timeout{};
    timeout.tv_sec = waitMs / 1000;
    timeout.tv_usec = (waitMs % 1000) * 1000;
    // The first argument is ignored by Winsock.
    if (select(0, &readable, &writable, &failed, &timeout) == SOCKET_ERROR) return false;
    for (int i = 0; i < count && i < SocketTable::kMaxSockets; ++i) {
        SocketWatch& w = watches[i];
        SOCKET s = Sock(w.handle);
        w.readable = FD_ISSET(s, &readable) != 0;
        w.writable = FD_ISSET(s, &writable) != 0;
        w.error = FD_ISSET(s, &failed) != 0;
        if (w.connecting && (w.writable || w.error)) {
            // The attempt has ended; its outcome is the socket's pending error.
            int error = 0;
            int length = sizeof error;
            if (getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length) != 0)
                error = WSAGetLastError();
            // An attempt in the exception set failed, whatever the option says.
            if (w.error && error == 0) error = WSAECONNREFUSED;
            w.connectError = error;
        }
    }
    return true;
}

} // namespace

bool Win32NetworkStart() {
    WSADATA data{};
    if (WSAStartup(MAKEWORD(2, 0), &data) != 0) return false;
    // A Winsock that cannot give version 2.0 is not used.
    if (LOBYTE(data.wVersion) != 2) {
        WSACleanup();
        return false;
    }
    return true;
}

void Win32NetworkStop() {
    // Every socket still open is closed before Winsock ends, so that no
    // number of the table outlives its socket.
    g_sockets.RemoveAll(CloseSystemSocket);
    WSACleanup();
}

int Win32NetConnect(const char* name, int port) {
    if (port < 1 || port > 65535 || !g_sockets.HasRoom()) return 0;
    std::wstring host;
    if (!name || !Win32Wide(name, &host) || host.empty()) return 0;

    ADDRINFOW hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    ADDRINFOW* found = nullptr;
    if (GetAddrInfoW(host.c_str(), nullptr, &hints, &found) != 0 || !found) return 0;
    sockaddr_in address{};
    bool usable = found->ai_addr && found->ai_addrlen >= static_cast<int>(sizeof address);
    if (usable) std::memcpy(&address, found->ai_addr, sizeof address);
    FreeAddrInfoW(found);
    if (!usable) return 0;
    address.sin_port = htons(static_cast<u_short>(port));

    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET) return 0;
    // Programs this one starts do not inherit the socket.
    SetHandleInformation(reinterpret_cast<HANDLE>(s), HANDLE_FLAG_INHERIT, 0);
    u_long nonBlocking = 1;
    if (ioctlsocket(s, FIONBIO, &nonBlocking) != 0) {
        closesocket(s);
        return 0;
    }
    int size = kSendBuffer;
    setsockopt(s, SOL_SOCKET, SO_SNDBUF, reinterpret_cast<const char*>(&size), sizeof size);
    BOOL noDelay = TRUE;
    setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay), sizeof noDelay);

    int connectError = 0;
    if (connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) == SOCKET_ERROR) {
        int error = WSAGetLastError();
        if (error != WSAEWOULDBLOCK) connectError = error;
    }
    int id = g_sockets.Add(static_cast<SystemSocket>(s), connectError);
    if (id == 0) closesocket(s);
    return id;
}

int Win32NetSend(int socket, const void* data, int size) {
    SystemSocket handle = 0;
    if (size < 0 || (size > 0 && !data) || !g_sockets.Sendable(socket, &handle)) return -1;
    int n = send(Sock(handle), static_cast<const char*>(data), size, 0);
    return n == SOCKET_ERROR ? -1 : n;
}

int Win32NetReceive(int socket, void* data, int size) {
    SystemSocket handle = 0;
    if (size < 0 || (size > 0 && !data) || !g_sockets.StartReceive(socket, &handle)) return -1;
    int n = recv(Sock(handle), static_cast<char*>(data), size, 0);
    bool nothingWaiting = false;
    if (n == SOCKET_ERROR) {
        int error = WSAGetLastError();
        nothingWaiting = error == WSAEWOULDBLOCK || error == WSAEINTR || error == WSAEINPROGRESS;
    }
    return g_sockets.FinishReceive(socket, n == SOCKET_ERROR ? -1 : n, nothingWaiting);
}

void Win32NetClose(int socket) {
    SystemSocket handle = 0;
    if (g_sockets.Remove(socket, &handle)) closesocket(Sock(handle));
}

void Win32NetPoll(PlatformPushFn push, int waitMs) { g_sockets.Poll(push, waitMs, WaitForSockets); }

} // namespace corvella
