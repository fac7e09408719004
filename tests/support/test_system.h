// What the tests need of the operating system, written once for Linux and
// Windows: a fresh temporary folder, quoting and running a command line for
// its exit code, the environment, and this process's id.
#pragma once

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace testsys {

// What RunCommand gives for a program that did not exit by itself (ended by
// a signal) or could not be started by the shell at all.
constexpr int kDidNotExit = INT_MIN;

// The ending of a program's file name on this system.
#ifdef _WIN32
inline constexpr const char* kProgramSuffix = ".exe";
#else
inline constexpr const char* kProgramSuffix = "";
#endif

// Makes a new, empty folder under the system's temporary folder, its name
// starting with prefix. Returns its path with forward slashes, which the
// runtime splits on, and no trailing separator; empty when none was made.
inline std::string MakeTemporaryFolder(const std::string& prefix) {
#ifdef _WIN32
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    if (ec) return {};
    std::random_device seed;
    std::mt19937_64 rng(seed());
    // A name taken by another test running beside this one is passed over:
    // create_directory makes the folder only when nothing has that name.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path dir = base / (prefix + "-" + std::to_string(rng() % 1000000000u));
        if (fs::create_directory(dir, ec) && !ec) return dir.generic_string();
    }
    return {};
#else
    std::string templ = "/tmp/" + prefix + "-XXXXXX";
    const char* made = mkdtemp(templ.data());
    return made ? std::string(made) : std::string();
#endif
}

// text as one argument of a command line for the system's shell. Windows'
// shell knows only double quotes, which no path here holds.
inline std::string Quote(const std::string& text) {
#ifdef _WIN32
    return "\"" + text + "\"";
#else
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
#endif
}

// Runs a command line through the system's shell and returns the program's
// exit code, or kDidNotExit.
inline int RunCommand(const std::string& command) {
#ifdef _WIN32
    // The shell strips the first and the last quote of a line that starts
    // with one; a pair around the whole line keeps the quotes inside it.
    const std::string line = "\"" + command + "\"";
    const int code = std::system(line.c_str());
    return code == -1 ? kDidNotExit : code;
#else
    const int status = std::system(command.c_str());
    if (status == -1 || !WIFEXITED(status)) return kDidNotExit;
    return WEXITSTATUS(status);
#endif
}

// Sets or removes a variable of this process's environment, where the
// runtime's calls (the C library's and the system's own) both see it.
inline void SetEnvironment(const char* name, const std::string& value) {
#ifdef _WIN32
    _putenv_s(name, value.c_str());
#else
    setenv(name, value.c_str(), 1);
#endif
}

inline void UnsetEnvironment(const char* name) {
#ifdef _WIN32
    // An empty value removes the variable.
    _putenv_s(name, "");
#else
    unsetenv(name);
#endif
}

// The variable that names the user's own folder for programs' data, where a
// program keeps what its own folder cannot take.
#ifdef _WIN32
inline constexpr const char* kUserDataVariable = "LOCALAPPDATA";
#else
inline constexpr const char* kUserDataVariable = "XDG_DATA_HOME";
#endif

// Gives an environment variable back the value it had (or its absence) when
// this object was made, so that a test that changes it leaves the process's
// environment as it found it.
class SavedEnvironment {
  public:
    explicit SavedEnvironment(const char* name) : name_(name) {
        const char* value = std::getenv(name);
        had_ = value != nullptr;
        if (had_) value_ = value;
    }
    ~SavedEnvironment() {
        if (had_)
            SetEnvironment(name_, value_);
        else
            UnsetEnvironment(name_);
    }
    SavedEnvironment(const SavedEnvironment&) = delete;
    SavedEnvironment& operator=(const SavedEnvironment&) = delete;

  private:
    const char* name_;
    bool had_ = false;
    std::string value_;
};

#ifdef _WIN32
// Whether the name reaches a character device (NUL, CON and the like, which
// Windows keeps in every folder, with or without an extension) rather than
// a file.
inline bool IsCharacterDevice(const std::string& path) {
    const int fd = _open(path.c_str(), _O_RDONLY | _O_BINARY);
    if (fd < 0) return false;
    // The C library marks a descriptor of any character device as a terminal.
    const bool device = _isatty(fd) != 0;
    _close(fd);
    return device;
}
#endif

inline int ProcessId() {
#ifdef _WIN32
    return _getpid();
#else
    return static_cast<int>(getpid());
#endif
}

} // namespace testsys
