#include "screenshot_files.h"

#include "core/diag.h"
#include "core/limits.h"
#include "core/paths.h"
#include "platform/files.h"

#include <cstdio>

namespace corvella {
namespace {

// The program file's name without its folder and extension.
std::string ProgramName(const char* programPath) {
    std::string name = programPath ? programPath : "";
    const size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name = name.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name = name.substr(0, dot);
    return name.empty() ? "Corvella" : name;
}

bool Exists(const std::string& path) {
    std::FILE* f = OpenUserFile(path.c_str(), "rb");
    if (f) std::fclose(f);
    return f != nullptr;
}

// Writes into folder/Screenshots/; false when that folder takes nothing.
bool WriteInto(const std::string& folder, const std::string& name, const PlatformLocalTime& t,
               bool (*write)(const char*), std::string* path) {
    if (folder.empty()) return false;
    const std::string shots = folder + "Screenshots/";
    MakeFolder(shots.c_str());
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "-%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    for (int repeat = 1; repeat < 100; ++repeat) {
        *path = shots + name + stamp + (repeat > 1 ? "-" + std::to_string(repeat) : std::string()) + ".png";
        if (!Exists(*path)) break;
    }
    return write(path->c_str());
}

} // namespace

std::string ScreenshotWrite(const char* programPath, const PlatformLocalTime& time,
                            bool (*write)(const char* path), std::string* tried) {
    const std::string name = ProgramName(programPath);
    std::string path;
    if (WriteInto(ModuleFolderSlash(), name, time, write, &path)) return path;
    *tried = path;
    char user[kPathSize];
    if (!PathsUserProgramFolder(user, sizeof user)) return std::string();
    if (WriteInto(user, name, time, write, &path)) return path;
    *tried = path;
    return std::string();
}

void ScreenshotTake(const char* programPath, bool (*write)(const char* path)) {
    PlatformLocalTime t{};
    System()->local_time(&t);
    std::string tried;
    const std::string path = ScreenshotWrite(programPath, t, write, &tried);
    if (path.empty())
        DiagSay("cannot write the screenshot %s", tried.c_str());
    else
        DiagSay("screenshot written to %s", path.c_str());
}

} // namespace corvella
