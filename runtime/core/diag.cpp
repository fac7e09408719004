// Diagnostics: DebugPrint, StrFormat and LogWrite.
#include "diag.h"

#include "corvella.h"
#include "platform/files.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace corvella {
namespace {
bool g_quiet = false;
std::FILE* g_logFile = nullptr;
bool g_logFailed = false;
std::string* g_capture = nullptr;

void ReportFromPlatform(const char* line) { DiagSay("%s", line); }
} // namespace

void DiagInit() { PlatformSetReporter(ReportFromPlatform); }
void DiagSetQuiet(bool quiet) { g_quiet = quiet; }
void DiagSetLogFile(std::FILE* file) {
    g_logFile = file;
    g_logFailed = false;
}
void DiagCapture(std::string* sink) { g_capture = sink; }
bool DiagLogFailed() { return g_logFailed; }

void DiagWrite(const char* text, size_t length) {
    if (!g_quiet) {
        std::fwrite(text, 1, length, stderr);
        std::fflush(stderr);
    }
    if (g_logFile && !g_logFailed) {
        // A full disk shows only at the flush; the first failure is told on
        // standard error (even when quiet, as the log can no longer say it)
        // and no further line is tried.
        bool ok = std::fwrite(text, 1, length, g_logFile) == length;
        if (std::fflush(g_logFile) != 0) ok = false;
        if (!ok) {
            g_logFailed = true;
            std::fputs("corvella: cannot write the log file; later lines are lost\n", stderr);
        }
    }
    if (g_capture) g_capture->append(text, length);
}

void DiagSay(const char* format, ...) {
    char text[1024] = "corvella: ";
    const size_t prefix = std::strlen(text);
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(text + prefix, sizeof text - prefix - 1, format, args);
    va_end(args);
    if (n < 0) return;
    size_t length = std::strlen(text);
    text[length++] = '\n';
    DiagWrite(text, length);
}

bool DiagHandleValid(bool valid, const char* call, const char* problem) {
    if (!valid) DebugPrint("%s - %s\n", call, problem);
    return valid;
}

} // namespace corvella

using namespace corvella;

void DebugPrint(const char* format, ...) {
    // 256 bytes hold the 255 characters that are kept and the terminator;
    // vsnprintf cuts anything longer.
    char text[256];
    if (!format) return; // a null text prints nothing
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (n < 0) return;
    DiagWrite(text, n < 255 ? static_cast<size_t>(n) : 255);
}

int StrFormat(char* dest, const char* format, ...) {
    // The destination holds 511 characters and the terminator; a text that
    // does not fit is cut there and reported with a negative result. A null
    // format is the empty text.
    if (!dest) {
        DebugPrint("StrFormat - destination is null\n");
        return -1;
    }
    if (!format) {
        dest[0] = '\0';
        return 0;
    }
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(dest, 512, format, args);
    va_end(args);
    if (n < 0 || n > 511) return -1;
    return n;
}

void LogWrite(const char* message) {
    if (!message) message = "";
    std::FILE* f = OpenUserFile("log.txt", "a+");
    if (!f) return;
    PlatformLocalTime t{};
    System()->local_time(&t);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%02d/%02d/%02d %02d:%02d:%02d", t.month, t.day, t.year - 2000, t.hour,
                  t.minute, t.second);
    std::fprintf(f, "%s %s*\n", stamp, message);
    std::fclose(f);
}
