/*
 * Runs scripted answers to HTTP clients on a thread of its own. The constructor opens the listener
 * and starts Serve, which for each script accepts one client, stores its request, hands the script
 * the connection and closes what is left open. The test's thread and the server thread share the
 * stored requests and the two flags under one mutex, and a condition variable wakes a script that
 * waits for the test. The socket wrappers at the top let the same code run on Winsock and POSIX.
 */
#include "http_test_server.h"

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <chrono>

namespace {

#ifdef _WIN32
// Winsock's sockets are handles, which fit the int a connection keeps, and
// its sends never raise a signal. The calls below take that int; Winsock is
// started for the test server, beside the runtime's own start and stop.
using socklen_t = int;
constexpr int MSG_NOSIGNAL = 0;
constexpr int SOCK_CLOEXEC = 0;

// INVALID_SOCKET becomes -1 so that the shared tests for fd < 0 hold on both platforms.
int ToFd(SOCKET s) { return s == INVALID_SOCKET ? -1 : static_cast<int>(s); }
SOCKET ToSocket(int fd) { return static_cast<SOCKET>(fd); }
void CloseSocket(int fd) { closesocket(ToSocket(fd)); }
int socket(int family, int type, int protocol) { return ToFd(::socket(family, type, protocol)); }
int accept4(int fd, sockaddr* a, socklen_t* n, int) { return ToFd(::accept(ToSocket(fd), a, n)); }
ssize_t send(int fd, const char* p, int n, int flags) { return ::send(ToSocket(fd), p, n, flags); }
ssize_t recv(int fd, char* p, int n, int flags) { return ::recv(ToSocket(fd), p, n, flags); }
int bind(int fd, const sockaddr* a, int n) { return ::bind(ToSocket(fd), a, n); }
int listen(int fd, int backlog) { return ::listen(ToSocket(fd), backlog); }
int getsockname(int fd, sockaddr* a, socklen_t* n) { return ::getsockname(ToSocket(fd), a, n); }
int setsockopt(int fd, int level, int name, const void* value, int n) {
    return ::setsockopt(ToSocket(fd), level, name, static_cast<const char*>(value), n);
}

void StartSockets() {
    // A function-local static is initialised once, even with several threads calling, so
    // WSAStartup runs once however many servers are made.
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    (void)started;
}
#else
void CloseSocket(int fd) { close(fd); }
void StartSockets() {}
#endif

// Longest wait for a client to connect or to finish its request.
constexpr int kWaitMs = 10000;
constexpr size_t kMaxRequest = 1 << 20;

// Binding to port 0 lets the system choose a free port, and getsockname reads back which one. The
// socket is bound but not yet listening; the constructor adds that step, ClosedPort does not.
int Listener(int* port) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t length = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
    *port = ntohs(a.sin_port);
    return fd;
}

bool WaitReadable(int fd, int ms) {
#ifdef _WIN32
    pollfd p{ToSocket(fd), POLLIN, 0};
    return WSAPoll(&p, 1, ms) > 0;
#else
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, ms) > 0;
#endif
}

} // namespace

bool ServerConnection::Send(const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        // A send may take only part of the bytes, so the loop goes on from sent. MSG_NOSIGNAL
        // turns a write to a departed client into an error result instead of a SIGPIPE that would
        // end the test process.
        ssize_t n = send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

bool ServerConnection::SendBytewise(const std::string& bytes, int pauseMs) {
    for (char c : bytes) {
        if (send(fd_, &c, 1, MSG_NOSIGNAL) != 1) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
    }
    return true;
}

void ServerConnection::Reset() {
    // Lingering switched on with a timeout of zero makes the close drop unsent data and send a
    // reset.
    linger l{1, 0};
    setsockopt(fd_, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    CloseSocket(fd_);
    // Marks the socket as closed, so the Close that Serve calls after the script does nothing.
    fd_ = -1;
}

void ServerConnection::Close() {
    if (fd_ >= 0) CloseSocket(fd_);
    fd_ = -1;
}

TestServer::TestServer(std::vector<Script> scripts) : scripts_(std::move(scripts)) {
    StartSockets();
    listenFd_ = Listener(&port_);
    listen(listenFd_, 4);
    // Started last, because Serve polls listenFd_ at once.
    thread_ = std::thread([this] { Serve(); });
}

TestServer::~TestServer() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        // Frees a script blocked in WaitForRelease; otherwise the join below would sit out the
        // rest of its wait.
        release_ = true;
    }
    released_.notify_all();
    thread_.join();
    // Closed only after the join, since Serve may still be polling it.
    CloseSocket(listenFd_);
}

std::string TestServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> TestServer::Requests() {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

void TestServer::Release() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The flag is not cleared again, so a Release that comes before the wait is not lost and
        // later waits return at once.
        release_ = true;
    }
    released_.notify_all();
}

void TestServer::WaitForRelease() {
    std::unique_lock<std::mutex> lock(mutex_);
    released_.wait_for(lock, std::chrono::milliseconds(kWaitMs), [this] { return release_; });
}

void TestServer::Serve() {
    for (Script& script : scripts_) {
        // Waits in short steps, so a server whose test has ended stops soon.
        int fd = -1;
        for (int waited = 0; waited < kWaitMs && fd < 0; waited += 50) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (stopping_) return;
            }
            if (WaitReadable(listenFd_, 50)) fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        }
        // With no client in about 10 seconds (200 steps of 50 ms) the thread ends and the
        // remaining scripts are not run.
        if (fd < 0) return;
        int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);

        std::string request;
        char buffer[65536];
        // The whole text is searched after every read, so a blank line split between two reads is
        // still found.
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < kMaxRequest &&
               WaitReadable(fd, kWaitMs)) {
            ssize_t n = recv(fd, buffer, sizeof buffer, 0);
            // A client that closes early still gets its partial request stored and its script run.
            if (n <= 0) break;
            request.append(buffer, static_cast<size_t>(n));
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Stored before the script runs, so a test that has received an answer finds its
            // request in Requests.
            requests_.push_back(request);
        }
        ServerConnection connection(fd);
        script(connection);
        connection.Close();
    }
}

int ClosedPort() {
    StartSockets();
    int port = 0;
    int fd = Listener(&port);
    CloseSocket(fd);
    return port;
}
