// A scripted HTTP server on 127.0.0.1 for the network tests. It listens on a
// free port, accepts connections one after the other, reads each request up
// to its blank line and runs that connection's script, which writes the
// answer exactly as the test wants it cut and timed. Every wait is bounded,
// so a test whose client never comes still ends.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class ServerConnection {
  public:
    explicit ServerConnection(int fd) : fd_(fd) {}
    // False once the client has gone (the write failed).
    bool Send(const std::string& bytes);
    // One byte at a time with a pause after each; false when the client went.
    bool SendBytewise(const std::string& bytes, int pauseMs);
    // Ends the connection with a reset instead of an orderly close.
    void Reset();
    void Close();

  private:
    int fd_;
};

class TestServer {
  public:
    using Script = std::function<void(ServerConnection&)>;
    // One script per connection, in the order the connections come.
    explicit TestServer(std::vector<Script> scripts);
    ~TestServer();

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by path.
    std::string Url(const std::string& path = "") const;
    // The requests read so far, whole.
    std::vector<std::string> Requests();
    // Scripts may wait until the test lets them go on.
    void Release();
    void WaitForRelease();

  private:
    void Serve();

    std::vector<Script> scripts_;
    int listenFd_ = -1;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
    bool stopping_ = false;
    std::vector<std::string> requests_;
    std::thread thread_;
};

// A port on 127.0.0.1 where nothing listens.
int ClosedPort();
