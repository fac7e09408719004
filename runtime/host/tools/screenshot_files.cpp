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

// Writes into folder/Screenshots/ under the first free name of the second:
// Written, NameTaken when every name is taken, Failed when the folder takes
// nothing (path is then the name it refused).
PngFileResult WriteInto(const std::string& folder, const std::string& name, const PlatformLocalTime& t,
                        ScreenshotWriter write, std::string* path) {
    if (folder.empty()) return PngFileResult::Failed;
    const std::string shots = folder + "Screenshots/";
    MakeFolder(shots.c_str());
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "-%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    // Only a name that nothing has yet is taken, so no screenshot (nor a
    // pipe or anything else of that name) is ever written over.
    for (int repeat = 1; repeat <= kMostScreenshotsASecond; ++repeat) {
        *path = shots + name + stamp + (repeat > 1 ? "-" + std::to_string(repeat) : std::string()) + ".png";
        PngFileResult result = write(path->c_str(), PngFileMode::New);
        if (result != PngFileResult::NameTaken) return result;
    }
    *path = shots + name + stamp;
    return PngFileResult::NameTaken;
}

} // namespace

std::string ScreenshotWrite(const char* programPath, const PlatformLocalTime& time, ScreenshotWriter write,
                            std::string* failure) {
    const std::string name = ProgramName(programPath);
    std::string path;
    PngFileResult result = WriteInto(ModuleFolderSlash(), name, time, write, &path);
    char user[kPathSize];
    // The user's folder stands in for a program folder that takes nothing.
    if (result == PngFileResult::Failed && PathsUserProgramFolder(user, sizeof user))
        result = WriteInto(user, name, time, write, &path);
    if (result == PngFileResult::Written) return path;
    if (result == PngFileResult::NameTaken)
        *failure = "cannot write the screenshot: " + path + ".png to " + path + "-" +
                   std::to_string(kMostScreenshotsASecond) + ".png are all taken";
    else
        *failure = "cannot write the screenshot " + path;
    return std::string();
}

void ScreenshotTake(const char* programPath, ScreenshotWriter write) {
    PlatformLocalTime t{};
    System()->local_time(&t);
    std::string failure;
    const std::string path = ScreenshotWrite(programPath, t, write, &failure);
    if (path.empty())
        DiagSay("%s", failure.c_str());
    else
        DiagSay("screenshot written to %s", path.c_str());
}

} // namespace corvella
