#include "paths.h"

#include "diag.h"
#include "platform/files.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace corvella {
namespace {
char g_module[kPathSize];
char g_programName[kPathSize];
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
    std::snprintf(g_programName, sizeof g_programName, "%s", programPath + std::strlen(g_module));
    // A Windows program's file ends with ".exe"; its name among the user's
    // data is the program's own, as on other systems.
    const size_t length = std::strlen(g_programName);
    if (length > 4) {
        char* extension = g_programName + length - 4;
        if (extension[0] == '.' && std::tolower(static_cast<unsigned char>(extension[1])) == 'e' &&
            std::tolower(static_cast<unsigned char>(extension[2])) == 'x' &&
            std::tolower(static_cast<unsigned char>(extension[3])) == 'e')
            *extension = '\0';
    }
}

namespace {

// Creates every folder along a path ending with '/', from the top down.
void MakeFolders(char* path) {
    for (char* p = path + 1; *p; ++p) {
        if (*p != '/') continue;
        *p = '\0';
        MakeFolder(path);
        *p = '/';
    }
}

// A program installed where its user cannot write (a system package) keeps
// its documents in the user's data folder instead, under its own name, so
// that saving works and every user has their own. False when there is none
// to be had.
bool UsePerUserDocuments() {
    char folder[kPathSize];
    if (!PathsUserProgramFolder(folder, sizeof folder)) return false;
    char documents[sizeof g_documents];
    int n = std::snprintf(documents, sizeof documents, "%sDocuments/", folder);
    if (n < 0 || n >= static_cast<int>(sizeof documents)) return false;
    MakeFolders(documents);
    if (FolderAccessOf(documents) != FolderAccess::Writable) return false;
    std::snprintf(g_documents, sizeof g_documents, "%s", documents);
    return true;
}

// The program's folder among the user's data, whether it exists or not.
bool UserProgramFolderName(char* out, int size) {
    char base[kPathSize];
    UserDataFolder(base, sizeof base);
    if (base[0] == '\0' || g_programName[0] == '\0') return false;
    int n = std::snprintf(out, static_cast<size_t>(size), "%scorvella/%s/", base, g_programName);
    return n >= 0 && n < size;
}

} // namespace

bool PathsUserProgramFolder(char* out, int size) {
    if (!UserProgramFolderName(out, size)) return false;
    MakeFolders(out);
    return true;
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
    // Only a folder that exists and refuses writes moves the documents; a
    // program folder that is not there at all (a test's made-up path) keeps
    // the usual name. A file (or anything else) in the folder's place takes
    // no documents either, but is not what a user means to have there, so
    // one line says where they go instead.
    FolderAccess documents = FolderAccessOf(g_documents);
    if (documents == FolderAccess::NotFolder) {
        const std::string beside = g_documents;
        if (UsePerUserDocuments())
            DiagSay("%s is not a folder, so documents are kept in %s", beside.c_str(), g_documents);
        else
            DiagSay("%s is not a folder and there is no user data folder: documents cannot be saved",
                    beside.c_str());
    } else if (documents != FolderAccess::Writable &&
               (documents == FolderAccess::ReadOnly ||
                FolderAccessOf(g_moduleSlash) == FolderAccess::ReadOnly)) {
        UsePerUserDocuments();
    }
    // Saves of an earlier run that was killed while saving left their new
    // files beside the documents, and the program's files among the user's
    // data (its order of pictures) theirs there; nothing is saving yet, so
    // they go now.
    RemoveAbandonedSaves(g_documents);
    char user[kPathSize];
    if (UserProgramFolderName(user, sizeof user)) RemoveAbandonedSaves(user);
}

const char* ModuleFolder() { return g_module; }
const char* ModuleFolderSlash() { return g_moduleSlash; }
const char* DocumentsFolder() { return g_documents; }
const char* AssetsFolder() { return g_assets; }

} // namespace corvella
