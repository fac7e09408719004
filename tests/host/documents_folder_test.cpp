// Where a program keeps its documents: beside itself wherever that folder
// can be written, and in the user's data folder only when the program's
// folder is read-only, as for a game installed by a system package.
#include "core/diag.h"
#include "core/paths.h"
#include "test_system.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace corvella;

namespace {

#ifdef _WIN32

TEST(DocumentsFolderTest, BesideTheProgramUnlessItsFolderIsReadOnly) {
    GTEST_SKIP() << "Wine runs the tests with the rights of the superuser and keeps no access list of a "
                    "folder, so no folder refuses this program new files";
}

// A program whose folder can be written keeps its documents there; the
// user's own folder, used when it cannot, lies in the local application
// data folder the environment names, which must be an absolute path.
TEST(DocumentsFolderTest, BesideTheProgramAndTheUsersFolderUnderLocalAppData) {
    namespace fs = std::filesystem;
    const std::string made = testsys::MakeTemporaryFolder("corvella-documents");
    ASSERT_NE(made, "");
    const std::string root = made + "/";
    fs::create_directories(root + "writable");
    fs::create_directories(root + "data");
    fs::create_directories(root + "backslashed");
    PathsInitModuleFolder((root + "writable/Game.exe").c_str());
    PathsSetUpFolders();
    EXPECT_EQ(std::string(DocumentsFolder()), root + "writable/Documents/");
    EXPECT_TRUE(fs::is_directory(root + "writable/Documents/"));

    testsys::SavedEnvironment localAppData("LOCALAPPDATA");
    const std::string data = root + "data";
    std::string backslashed = root + "backslashed";
    for (char& c : backslashed)
        if (c == '/') c = '\\';
    struct Case {
        const char* name;
        const char* value;  // null: the variable is not set
        std::string folder; // empty: the user has no folder
    } cases[] = {
        {"drive and slashes", data.c_str(), data + "/corvella/Game/"},
        {"drive and backslashes", backslashed.c_str(), backslashed + "/corvella/Game/"},
        {"not set", nullptr, ""},
        {"relative", "data", ""},
        {"relative to a drive's current folder", "C:data", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.value)
            testsys::SetEnvironment("LOCALAPPDATA", c.value);
        else
            testsys::UnsetEnvironment("LOCALAPPDATA");
        char folder[4096];
        const bool has = PathsUserProgramFolder(folder, sizeof folder);
        EXPECT_EQ(has, !c.folder.empty());
        if (!has) continue;
        EXPECT_EQ(std::string(folder), c.folder);
        EXPECT_TRUE(fs::is_directory(c.folder));
    }
    std::error_code ec;
    fs::remove_all(root, ec);
}

#else

constexpr uid_t kNobody = 65534;

// Sets the folders up for the program file `program` in a child process
// with the given environment, as a user who may not write a folder made
// read-only (root may write anywhere, so a root test runs the child as
// nobody). Returns the documents folder the child chose.
std::string DocumentsFor(const std::string& program, const char* xdgDataHome, const char* home) {
    int out[2];
    if (pipe(out) != 0) return "pipe failed";
    pid_t pid = fork();
    if (pid == 0) {
        close(out[0]);
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(3);
        if (xdgDataHome)
            setenv("XDG_DATA_HOME", xdgDataHome, 1);
        else
            unsetenv("XDG_DATA_HOME");
        setenv("HOME", home, 1);
        PathsInitModuleFolder(program.c_str());
        PathsSetUpFolders();
        std::string docs = DocumentsFolder();
        _exit(write(out[1], docs.data(), docs.size()) == static_cast<ssize_t>(docs.size()) ? 0 : 4);
    }
    close(out[1]);
    std::string docs;
    char buffer[512];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        docs.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child failed";
    return docs;
}

TEST(DocumentsFolderTest, BesideTheProgramUnlessItsFolderIsReadOnly) {
    char pattern[] = "/tmp/corvella-documents-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string root = std::string(pattern) + "/";
    namespace fs = std::filesystem;
    fs::create_directories(root + "writable");
    fs::create_directories(root + "installed");
    fs::create_directories(root + "home/data");
    // Everything is the child's: the temporary folder and the home, but
    // not the installed program's folder.
    chmod(pattern, 0755);
    if (geteuid() == 0) {
        for (const char* f : {"writable", "home", "home/data"})
            ASSERT_EQ(chown((root + f).c_str(), kNobody, kNobody), 0);
    }
    chmod((root + "installed").c_str(), 0555);
    const std::string home = root + "home";
    const std::string xdg = root + "home/data";

    struct Case {
        const char* name;
        std::string program;
        const char* xdg;
        std::string documents;
    } cases[] = {
        {"writable folder", root + "writable/Game", xdg.c_str(), root + "writable/Documents/"},
        {"read-only, XDG_DATA_HOME", root + "installed/Game", xdg.c_str(), xdg + "/corvella/Game/Documents/"},
        {"read-only, no XDG_DATA_HOME", root + "installed/Game", nullptr,
         home + "/.local/share/corvella/Game/Documents/"},
        {"read-only, relative XDG_DATA_HOME is ignored", root + "installed/Game", "data",
         home + "/.local/share/corvella/Game/Documents/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DocumentsFor(c.program, c.xdg, home.c_str()), c.documents);
        EXPECT_TRUE(fs::is_directory(c.documents));
    }
    EXPECT_FALSE(fs::exists(root + "installed/Documents")) << "nothing is made in the read-only folder";
    chmod((root + "installed").c_str(), 0755);
    fs::remove_all(root);
}

#endif

// A file in the place of Documents/ (left by a user, or by another program)
// takes no saves: the documents go to the user's folder, as for a folder that
// refuses writes, and one line says why. On both systems the folder's name
// ends with a separator, with which such a file does not even look present.
TEST(DocumentsFolderTest, AFileInTheFoldersPlaceSendsDocumentsToTheUsersFolder) {
    namespace fs = std::filesystem;
    const std::string made = testsys::MakeTemporaryFolder("corvella-documents-file");
    ASSERT_NE(made, "");
    const std::string root = made + "/";
    fs::create_directories(root + "program");
    std::ofstream(root + "program/Documents") << "x\n";
    testsys::SavedEnvironment userData(testsys::kUserDataVariable);
    // Linux falls back to the home folder's data folder; a home that is not
    // an absolute path gives none.
    testsys::SavedEnvironment home("HOME");
    testsys::SetEnvironment("HOME", "relative");
    std::string said;
    DiagCapture(&said);
    DiagSetQuiet(true);
    struct Case {
        const char* name;
        bool userFolder;
        std::string documents, line;
    } cases[] = {
        {"with a user folder", true, root + "data/corvella/Game/Documents/",
         "corvella: " + root + "program/Documents/ is not a folder, so documents are kept in " + root +
             "data/corvella/Game/Documents/\n"},
        {"without one", false, root + "program/Documents/",
         "corvella: " + root +
             "program/Documents/ is not a folder and there is no user data folder: documents cannot be "
             "saved\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        said.clear();
        if (c.userFolder)
            testsys::SetEnvironment(testsys::kUserDataVariable, root + "data");
        else
            testsys::UnsetEnvironment(testsys::kUserDataVariable);
        PathsInitModuleFolder((root + "program/Game" + testsys::kProgramSuffix).c_str());
        PathsSetUpFolders();
        EXPECT_EQ(std::string(DocumentsFolder()), c.documents);
        EXPECT_EQ(said, c.line);
    }
    DiagCapture(nullptr);
    DiagSetQuiet(false);
    EXPECT_TRUE(fs::is_regular_file(root + "program/Documents")) << "the file is left as it was";
    std::error_code ec;
    fs::remove_all(root, ec);
}

} // namespace
