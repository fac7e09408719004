// The system services of Windows, one function per slot of SystemServices
// (platform.h); win32_system.cpp puts them in the table. Every name the
// runtime hands over is UTF-8 and every call of the system here takes UTF-16,
// so the two conversions below are the only place where names change form.
#pragma once

#include "../platform.h"

#include <string>

namespace corvella {

// UTF-8 to UTF-16; false for a null or ill-formed text, which names no file.
bool Win32Wide(const char* utf8, std::wstring* out);
// UTF-16 (length characters, or up to its terminating zero when -1) to
// UTF-8; false when the text holds a lone surrogate.
bool Win32Utf8(const wchar_t* wide, int length, std::string* out);
// Copies text into out (size bytes with its end); false, and an empty out,
// when it does not fit whole: a name cut short would name another file.
bool Win32CopyOut(const std::string& text, char* out, int size);

// win32_arguments.cpp: the program's arguments, from the wide command line.
bool Win32ProgramArguments(std::vector<std::string>* out);

// win32_files.cpp
std::FILE* Win32OpenFile(const char* path, const char* mode);
std::FILE* Win32OpenRegularFile(const char* path, const char* mode);
int64_t Win32FileSize(std::FILE* file);
bool Win32SeekFile(std::FILE* file, uint64_t offset);
FileRefusal Win32ReadRegularFile(const char* path, size_t maxSize, std::vector<uint8_t>* bytes);
int Win32ReplaceFile(const char* path, const void* bytes, size_t size);
void Win32RemoveAbandonedSaves(const char* folder);
void Win32SurviveFileSizeLimit();
std::FILE* Win32OpenLogFile(const char* path, bool* wrongKind);
bool Win32DeleteFile(const char* path);

// win32_fonts.cpp: GDI's font mapper, and the font's bytes from GDI.
bool Win32FindFont(const char* family, bool bold, bool italic, PlatformFontFile* out);

// win32_net.cpp: Winsock.
bool Win32NetworkStart();
void Win32NetworkStop();
int Win32NetConnect(const char* name, int port);
int Win32NetSend(int socket, const void* data, int size);
int Win32NetReceive(int socket, void* data, int size);
void Win32NetClose(int socket);
void Win32NetPoll(PlatformPushFn push, int waitMs);

} // namespace corvella
