// A Windows named pipe for the tests that make sure the runtime never waits
// on one: Windows keeps its pipes under their own names (\\.\pipe\...), not
// in a folder, so a pipe stands in for a file only where a whole path is
// given. Windows builds only.
#pragma once

#ifdef _WIN32

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <atomic>
#include <string>

namespace testsys {

// The server end of a pipe of one instance, made when constructed and
// closed when destroyed. Waiting, it takes a client at once; Take() connects
// a client of its own to it, after which every other client would have to
// wait for the instance to be free (the system answers that it is busy).
class NamedPipe {
  public:
    explicit NamedPipe(const std::string& what) {
        static std::atomic<int> serial{0};
        name_ = "\\\\.\\pipe\\corvella-test-" + what + "-" + std::to_string(GetCurrentProcessId()) + "-" +
                std::to_string(serial++);
        server_ = CreateNamedPipeA(name_.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096,
                                   4096, 0, nullptr);
    }
    ~NamedPipe() {
        if (client_ != INVALID_HANDLE_VALUE) CloseHandle(client_);
        if (server_ != INVALID_HANDLE_VALUE) CloseHandle(server_);
    }
    NamedPipe(const NamedPipe&) = delete;
    NamedPipe& operator=(const NamedPipe&) = delete;

    bool made() const { return server_ != INVALID_HANDLE_VALUE; }
    const std::string& name() const { return name_; }

    // Connects this test's own client to the only instance.
    bool Take() {
        client_ =
            CreateFileA(name_.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        return client_ != INVALID_HANDLE_VALUE;
    }

  private:
    std::string name_;
    HANDLE server_ = INVALID_HANDLE_VALUE;
    HANDLE client_ = INVALID_HANDLE_VALUE;
};

} // namespace testsys

#endif
