// Diagnostics: DebugPrint, StrFormat and LogWrite.
#include "diag.h"

#include "corvella.h"
#include "platform/platform.h"

#include <cstdarg>
#include <cstdio>

namespace corvella {
namespace {
bool g_quiet = false;
std::FILE* g_logFile = nullptr;
std::string* g_capture = nullptr;
} // namespace

void DiagSetQuiet(bool quiet) { g_quiet = quiet; }
void DiagSetLogFile(std::FILE* file) { g_logFile = file; }
void DiagCapture(std::string* sink) { g_capture = sink; }

} // namespace corvella

using namespace corvella;

void DebugPrint(const char* format, ...) {
    // 256 bytes hold the 255 characters that are kept and the terminator;
    // vsnprintf cuts anything longer.
    char text[256];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (n < 0) return;
    size_t len = n < 255 ? static_cast<size_t>(n) : 255;
    if (!g_quiet) {
        std::fwrite(text, 1, len, stderr);
        std::fflush(stderr);
    }
    if (g_logFile) {
        std::fwrite(text, 1, len, g_logFile);
        std::fflush(g_logFile);
    }
    if (g_capture) g_capture->append(text, len);
}

int StrFormat(char* dest, const char* format, ...) {
    // The destination holds 511 characters and the terminator; a text that
    // does not fit is cut there and reported with a negative result.
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(dest, 512, format, args);
    va_end(args);
    if (n < 0 || n > 511) return -1;
    return n;
}

void LogWrite(const char* message) {
    std::FILE* f = std::fopen("log.txt", "a+");
    if (!f) return;
    PlatformLocalTime t{};
    Platform()->local_time(&t);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%02d/%02d/%02d %02d:%02d:%02d", t.month, t.day, t.year - 2000,
                  t.hour, t.minute, t.second);
    std::fprintf(f, "%s %s*\n", stamp, message);
    std::fclose(f);
}
