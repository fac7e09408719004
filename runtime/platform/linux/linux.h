// The system services of Linux, one function per slot of SystemServices
// (platform.h); system.cpp puts them in the table.
#pragma once

#include "../platform.h"

namespace corvella {

// files.cpp
std::FILE* LinuxOpenFile(const char* path, const char* mode);
std::FILE* LinuxOpenRegularFile(const char* path, const char* mode);
int64_t LinuxFileSize(std::FILE* file);
bool LinuxSeekFile(std::FILE* file, uint64_t offset);
FileRefusal LinuxReadRegularFile(const char* path, size_t maxSize, std::vector<uint8_t>* bytes);
int LinuxReplaceFile(const char* path, const void* bytes, size_t size);
void LinuxRemoveAbandonedSaves(const char* folder);
void LinuxSurviveFileSizeLimit();
std::FILE* LinuxOpenLogFile(const char* path, bool* wrongKind);
bool LinuxDeleteFile(const char* path);

// font_lookup.cpp: fontconfig.
bool LinuxFindFont(const char* family, bool bold, bool italic, PlatformFontFile* out);

// spawn.cpp: xdg-open, started directly and not left a child.
bool LinuxOpenWithDesktop(const char* url);

// net.cpp
int LinuxNetConnect(const char* name, int port);
int LinuxNetSend(int socket, const void* data, int size);
int LinuxNetReceive(int socket, void* data, int size);
void LinuxNetClose(int socket);
void LinuxNetPoll(PlatformPushFn push, int waitMs);

} // namespace corvella
