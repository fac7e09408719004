#include "paths.h"

#include "platform/files.h"

#include <cstdio>
#include <cstring>

namespace corvella {
namespace {
char g_module[kPathSize];
char g_moduleSlash[kPathSize];
char g_documents[kPathSize + 16];
char g_assets[kPathSize + 16];
} // namespace

void ModuleFolderFromProgramPath(const char* programPath, char* out, int size) {
    std::snprintf(out, static_cast<size_t>(size), "%s", programPath);
    for (int i = static_cast<int>(std::strlen(out)) - 1; i >= 1; --i) {
        if (out[i] == '\\' || out[i] == '/') {
            out[i + 1] = '\0';
            return;
        }
    }
}

void PathsInitModuleFolder(const char* programPath) {
    ModuleFolderFromProgramPath(programPath, g_module, sizeof g_module);
}

void PathsSetUpFolders() {
    int i = 0;
    for (; g_module[i] != '\0' && i < kPathSize - 1; ++i)
        g_moduleSlash[i] = g_module[i] == '\\' ? '/' : g_module[i];
    g_moduleSlash[i] = '\0';
    std::snprintf(g_documents, sizeof g_documents, "%sDocuments/", g_moduleSlash);
    std::snprintf(g_assets, sizeof g_assets, "%sAssets/", g_moduleSlash);
    MakeFolder(g_documents);
    MakeFolder(g_assets);
}

const char* ModuleFolder() { return g_module; }
const char* ModuleFolderSlash() { return g_moduleSlash; }
const char* DocumentsFolder() { return g_documents; }
const char* AssetsFolder() { return g_assets; }

} // namespace corvella
