// HTTP requests: a small client of its own over the platform's sockets. One
// connection record; NetSend abandons whatever request is under way and
// starts a new one, and the answer arrives through network events, read by
// read, until its header and body are complete.
#include "http.h"

#include "corvella.h"
#include "http_answer.h"
#include "platform/platform.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace corvella {
namespace {

constexpr int kIdle = 0;
constexpr int kUnderWay = 1;
constexpr int kDelivered = 2;

constexpr int32_t kMaxUrl = 32000;
constexpr int32_t kMaxHost = 131;
constexpr int32_t kReceiveStep = 128000;
// The longest request: a path of 32000 bytes each sent as three, with the
// request line's words, and a host of 131 bytes with its header line.
constexpr int32_t kRequestSize = 96100;
constexpr int kDefaultPort = 80;

struct Connection {
    int state = kIdle;
    int socket = 0;
    uint8_t* receive = nullptr; // header and body of the answer so far
    size_t capacity = 0;
    int32_t received = 0;
    HttpAnswer answer;
    int32_t requestLength = 0;
    NetCallback callback = nullptr;
};

Connection g_net;
char g_request[kRequestSize];
int32_t g_limit = kHttpAnswerLimit;

// An abandoned request's callback is never called; its answer's memory goes
// back at once, so a large answer does not outlive its request.
void Abandon() {
    if (g_net.socket) System()->net_close(g_net.socket);
    std::free(g_net.receive);
    g_net = Connection{};
}

// Whether a byte of a URL's path goes into the request as it is; every
// other byte is sent as %XX.
bool SentUnescaped(uint8_t c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return c != 0 && std::strchr("@*_+-./!~`();?:&=,#", c) != nullptr;
}

void Append(int32_t* at, const char* text, size_t length) {
    std::memcpy(g_request + *at, text, length);
    *at += static_cast<int32_t>(length);
}

// "GET <path> HTTP/1.1\r\nHost: <host>\r\n\r\n" with the path's other bytes
// sent as %XX. A percent sign is such a byte, so "%20" goes out as "%2520".
int32_t BuildRequest(const char* host, size_t hostLength, const char* path) {
    static const char kHex[] = "0123456789ABCDEF";
    int32_t at = 0;
    Append(&at, "GET ", 4);
    if (!*path) Append(&at, "/", 1);
    for (const char* p = path; *p; ++p) {
        uint8_t c = static_cast<uint8_t>(*p);
        if (SentUnescaped(c)) {
            g_request[at++] = static_cast<char>(c);
        } else {
            g_request[at++] = '%';
            g_request[at++] = kHex[c >> 4];
            g_request[at++] = kHex[c & 15];
        }
    }
    Append(&at, " HTTP/1.1\r\nHost: ", 17);
    Append(&at, host, hostLength);
    Append(&at, "\r\n\r\n", 4);
    return at;
}

// The host text as written: a name or an IPv4 address, perhaps with
// ":port". Copies the name to name and returns the port (80 without one), or
// prints why the host cannot be used and returns 0. Forms the client does not
// speak (user names, IPv6 addresses) are refused rather than looked up as
// names that can never be found.
int SplitHost(const char* host, size_t length, char* name) {
    if (std::memchr(host, '@', length)) {
        DebugPrint("NetSend - user names and passwords in urls are not supported\n");
        return 0;
    }
    if (length > 0 && host[0] == '[') {
        DebugPrint("NetSend - host must be a name or an IPv4 address\n");
        return 0;
    }
    const char* colon = static_cast<const char*>(std::memchr(host, ':', length));
    size_t nameLength = colon ? static_cast<size_t>(colon - host) : length;
    if (nameLength == 0) {
        DebugPrint("NetSend - url has no host name\n");
        return 0;
    }
    std::memcpy(name, host, nameLength);
    name[nameLength] = '\0';
    if (!colon) return kDefaultPort;
    int port = 0;
    size_t digits = length - nameLength - 1;
    bool number = digits >= 1 && digits <= 5;
    for (size_t i = nameLength + 1; number && i < length; ++i) {
        number = host[i] >= '0' && host[i] <= '9';
        port = port * 10 + (host[i] - '0');
    }
    if (!number || port < 1 || port > 65535) {
        DebugPrint("NetSend - port must be a number from 1 to 65535\n");
        return 0;
    }
    return port;
}

// A name with blanks or control bytes cannot be a host, and is kept from the
// name lookup like any other name that is not found.
bool Lookupable(const char* name) {
    if (!*name) return false;
    for (const char* p = name; *p; ++p)
        if (static_cast<uint8_t>(*p) <= ' ' || *p == 0x7F) return false;
    return true;
}

void Connect(const char* name, int port) {
    g_net.state = kUnderWay;
    g_net.received = 0;
    g_net.answer = HttpAnswer{};
    g_net.answer.limit = g_limit;
    // A name that is not found leaves the request under way, without a
    // message and without an answer, until the next NetSend.
    if (!Lookupable(name)) return;
    g_net.socket = System()->net_connect(name, port);
}

// Room for one more receive behind the data. The buffer grows by doubling,
// so a large answer is not copied again at every read; the answer limit
// bounds it, as the parser refuses any answer that passes the limit.
bool MakeRoom() {
    size_t need = static_cast<size_t>(g_net.received) + kReceiveStep;
    if (g_net.capacity >= need) return true;
    size_t grown = g_net.capacity * 2;
    size_t most = static_cast<size_t>(g_limit) + kReceiveStep;
    if (grown > most) grown = most;
    if (grown < need) grown = need;
    void* moved = std::realloc(g_net.receive, grown);
    if (!moved) return false;
    g_net.receive = static_cast<uint8_t*>(moved);
    g_net.capacity = grown;
    return true;
}

void Receive() {
    if (!MakeRoom()) {
        LogWrite("Memory Error: mRxHttp realloc failed");
        return;
    }
    int n = System()->net_receive(g_net.socket, g_net.receive + g_net.received, kReceiveStep);
    if (n > 0) g_net.received += n;

    switch (HttpAnswerAdvance(&g_net.answer, g_net.receive, g_net.received)) {
    case HttpProgress::Waiting: return;
    case HttpProgress::TooLarge:
        DebugPrint("NetSend - answer larger than %d bytes, request abandoned\n", g_limit);
        Abandon();
        return;
    case HttpProgress::BadChunk:
        DebugPrint("NetSend - chunk size is not hexadecimal, request abandoned\n");
        Abandon();
        return;
    case HttpProgress::Complete: break;
    }
    // The body stays where it is until the next NetSend; later events for
    // this socket are ignored. The callback comes last, as it may call
    // NetSend itself.
    g_net.state = kDelivered;
    NetCallback callback = g_net.callback;
    if (callback)
        callback(1, reinterpret_cast<const char*>(g_net.receive) + g_net.answer.headerLength,
                 g_net.answer.contentLength);
}

} // namespace

void HttpNetEvent(int socket, int event) {
    bool ours = g_net.state != kIdle && g_net.socket != 0 && g_net.socket == socket;
    if (!ours) {
        if (event == kNetEventConnect || event == kNetEventRead) System()->net_close(socket);
        return;
    }
    if (event == kNetEventConnect) {
        // The attempt's own error is not looked at: a connection that failed
        // shows up here as a send that fails.
        if (System()->net_send(socket, g_request, g_net.requestLength) != g_net.requestLength)
            Platform()->message_box("Network Error", "Connection to Server Failed.");
    } else if (event == kNetEventRead) {
        if (g_net.state == kUnderWay) Receive();
    }
}

void HttpReset() {
    Abandon();
    g_limit = kHttpAnswerLimit;
}

void HttpSetAnswerLimit(int32_t bytes) { g_limit = bytes; }
size_t HttpReceiveCapacity() { return g_net.capacity; }
int HttpState() { return g_net.state; }

} // namespace corvella

using namespace corvella;

int NetSend(const char* url, NetCallback callback) {
    // The URL may lie in the body of the answer being abandoned (a link the
    // game follows); that body is let go only once NetSend is done with the
    // URL, not before it is even read.
    std::unique_ptr<uint8_t, void (*)(void*)> previous(g_net.receive, std::free);
    g_net.receive = nullptr;
    Abandon();
    // The URL is measured only as far as the limit: a text without its end
    // is never read past it.
    const void* end = url ? std::memchr(url, '\0', static_cast<size_t>(kMaxUrl) + 1) : nullptr;
    size_t length = !url ? 0 : end ? static_cast<size_t>(static_cast<const char*>(end) - url) : kMaxUrl + 1;
    if (length > static_cast<size_t>(kMaxUrl)) {
        DebugPrint("NetSend error - url must be 32000 bytes or less");
        return 0;
    }
    if (length < 7 || (std::strncmp(url, "http://", 7) != 0 && std::strncmp(url, "HTTP://", 7) != 0)) {
        DebugPrint("NetSend error - url must begin with http://");
        return 0;
    }
    const char* host = url + 7;
    const char* slash = std::strchr(host, '/');
    size_t hostLength = slash ? static_cast<size_t>(slash - host) : std::strlen(host);
    if (hostLength > static_cast<size_t>(kMaxHost)) {
        DebugPrint("NetSend error - host must be 131 bytes or less");
        return 0;
    }
    // A host that cannot be used is said at once; no request is started.
    char name[kMaxHost + 1];
    int port = SplitHost(host, hostLength, name);
    if (port == 0) return 0;
    g_net.requestLength = BuildRequest(host, hostLength, slash ? slash : "");
    g_net.callback = callback;
    Connect(name, port);
    return 0;
}
