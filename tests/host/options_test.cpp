// The command line and input scripts: bad input is refused with a clear
// message before anything runs.
#include "core/diag.h"
#include "host/host.h"
#include "host/options.h"
#include "host/scripts/script.h"
#include "platform/platform.h"
#include "runtime_fixture.h"

#include <vector>

using namespace corvella;

namespace {

// ParseOptions gets a whole argv, so "game" goes in front as the program name and the tests list
// only what follows it. The vector is taken by value, so the insert leaves the caller's table as
// it was. The const_cast only fits main's char** type; the strings are mostly literals and must
// not be written through it.
OptionsResult Parse(std::vector<const char*> args, CommandLine* cl, std::string* error) {
    args.insert(args.begin(), "game");
    return ParseOptions(static_cast<int>(args.size()), const_cast<char**>(args.data()), cl, error);
}

TEST(OptionsTest, GoodOptions) {
    CommandLine cl;
    std::string error;
    ASSERT_EQ(Parse({"--headless", "--frames", "90", "--profile", "tablet", "--script", "s.txt",
                     "--screenshot", "a.png", "--log", "l.txt", "--quiet"},
                    &cl, &error),
              OptionsResult::Run);
    // Each option must land in its own field, and --profile tablet is kept as a flag, not as a
    // name.
    EXPECT_TRUE(cl.run.headless);
    EXPECT_EQ(cl.run.frames, 90);
    EXPECT_TRUE(cl.run.tablet);
    EXPECT_EQ(cl.run.scriptPath, "s.txt");
    EXPECT_EQ(cl.run.screenshotPath, "a.png");
    EXPECT_EQ(cl.logPath, "l.txt");
    EXPECT_TRUE(cl.quiet);
    // Help and version are results of their own, so the caller can tell them from a run and from
    // an error.
    EXPECT_EQ(Parse({"--help"}, &cl, &error), OptionsResult::Help);
    EXPECT_EQ(Parse({"--version"}, &cl, &error), OptionsResult::Version);
}

// The messages are compared whole, so a change of wording has to be made here too. 99999999999 is
// more than a 32-bit int holds and must be refused in the same words as 0, not wrapped to some
// other count. Asking for headless by --backend must clash with --record just as --headless does.
TEST(OptionsTest, BadOptionsAreRefusedWithOneLine) {
    // The arguments exclude the program name, and the message has no "corvella: " in front; that
    // prefix appears only once HostMain prints it.
    struct Case {
        std::vector<const char*> args;
        const char* error;
    } cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames takes a whole number of frames from 1 up, not \"ten\""},
        {{"--frames", "0"}, "--frames takes a whole number of frames from 1 up, not \"0\""},
        {{"--frames", "99999999999"},
         "--frames takes a whole number of frames from 1 up, not \"99999999999\""},
        {{"--profile", "watch"}, "--profile takes phone or tablet, not \"watch\""},
        {{"--script"}, "--script needs a value"},
        {{"--headless", "--record", "r.txt"}, "--record needs a window; it cannot be used with --headless"},
        {{"--backend"}, "--backend needs a value"},
        {{"--backend", "headless", "--record", "r.txt"},
         "--record needs a window; it cannot be used with --headless"},
    };
    // A fresh CommandLine for each case keeps a setting such as headless from leaking into the
    // next one.
    for (const Case& c : cases) {
        CommandLine cl;
        std::string error;
        EXPECT_EQ(Parse(c.args, &cl, &error), OptionsResult::Error);
        EXPECT_EQ(error, c.error);
    }
}

// The window backend is chosen by name from the build's registry; a name the
// build lacks is refused on the command line with the names it has, and the
// program ends with the exit code of a bad command line.
TEST(OptionsTest, BackendIsChosenByNameFromTheRegistry) {
    CommandLine cl;
    std::string error;
    ASSERT_EQ(Parse({"--backend", "headless"}, &cl, &error), OptionsResult::Run);
    // Naming the headless backend sets the same flag as --headless, so later code has one thing to
    // test.
    EXPECT_TRUE(cl.run.headless);
    // Which backend is best depends on the build, so the test asks for the name instead of fixing
    // one. The string must outlive the Parse call that takes its c_str().
    const std::string best = BestWindowBackend()->name;
    CommandLine named;
    ASSERT_EQ(Parse({"--backend", best.c_str()}, &named, &error), OptionsResult::Run) << error;
    // If the best backend is headless, the name stays empty because the flag already carries the
    // choice.
    EXPECT_EQ(named.run.backend, best == "headless" ? "" : best);

    CommandLine refused;
    EXPECT_EQ(Parse({"--backend", "nosuch"}, &refused, &error), OptionsResult::Error);
    EXPECT_EQ(error, "--backend takes " + WindowBackendNames() + ", not \"nosuch\"");

    // The capital H shows that names are matched by exact case. These strings own the bytes that
    // argv points to, so the vector must not change once argv is filled.
    std::vector<std::string> args = {"game", "--backend", "Headless"};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    // The capture has to begin before HostMain, which prints the refusal to stderr itself.
    testing::internal::CaptureStderr();
    int code = HostMain(static_cast<int>(argv.size()), argv.data());
    std::string err = testing::internal::GetCapturedStderr();
    // Called after the captured text was taken, so it has no part in the output checked below.
    DiagSetQuiet(true);
    EXPECT_EQ(code, kExitUsage);
    // The one-line message comes first and the usage text follows it, with the program name taken
    // from argv[0].
    EXPECT_EQ(err, "corvella: --backend takes " + WindowBackendNames() + ", not \"Headless\"\n" +
                       UsageText("game"));
}

// Splits the list at ", " and looks each piece up again. With "x, headless" the first pass finds
// the separator at 1, checks "x" and moves to 3; the second finds none, checks the rest and leaves
// the loop.
TEST(RegistryTest, EveryRegisteredNameFindsItsOwnTableAndOnlyThose) {
    const std::string names = WindowBackendNames();
    ASSERT_NE(names.find("headless"), std::string::npos) << names;
    // A match by rfind at position 0 means that the list starts with the name.
    EXPECT_EQ(names.rfind(BestWindowBackend()->name, 0), 0u) << "the best backend is listed first: " << names;
    size_t start = 0;
    // The break below is the normal way out. Using <= lets a list that ends in a separator produce
    // an empty last name, which then fails the lookup.
    while (start <= names.size()) {
        size_t end = names.find(", ", start);
        std::string name = names.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const WindowBackend* table = FindWindowBackend(name.c_str());
        ASSERT_NE(table, nullptr) << name;
        EXPECT_EQ(std::string(table->name), name);
        if (end == std::string::npos) break;
        start = end + 2;
    }
    // Unknown, empty and null names all give null; there is no fallback to the best backend.
    EXPECT_EQ(FindWindowBackend("nosuch"), nullptr);
    EXPECT_EQ(FindWindowBackend(""), nullptr);
    EXPECT_EQ(FindWindowBackend(nullptr), nullptr);
}

TEST(ScriptTest, ParsesEveryVerbInFrameOrder) {
    std::vector<ScriptEvent> ev;
    std::string error;
    ASSERT_TRUE(ParseScript("# a comment\n"
                            "20 shot title.png\n"
                            "10 down 300 200   # press\n"
                            "\n"
                            "10 tap 240 160\n"
                            "12 char 27\n"
                            "12 shift 1\n"
                            "30 command 1000\n"
                            "11 move -5 7\n"
                            "11 up 1 2\n"
                            "40 key F2\n"
                            "41 key f12\n",
                            "s.txt", &ev, &error))
        << error;
    // Twelve lines give ten events: the comment line and the blank line add none, and the remark
    // after the first "down" is cut off.
    ASSERT_EQ(ev.size(), 10u);
    EXPECT_EQ(ev[0].verb, ScriptVerb::Down);
    EXPECT_EQ(ev[0].x, 300);
    EXPECT_EQ(ev[1].verb, ScriptVerb::Tap); // same frame keeps file order
    EXPECT_EQ(ev[2].verb, ScriptVerb::Move);
    // Coordinates may be negative, unlike frame numbers.
    EXPECT_EQ(ev[2].x, -5);
    EXPECT_EQ(ev[4].verb, ScriptVerb::Char);
    EXPECT_EQ(ev[4].code, 27);
    EXPECT_EQ(ev[5].verb, ScriptVerb::Shift);
    EXPECT_EQ(ev[6].verb, ScriptVerb::Shot);
    EXPECT_EQ(ev[6].file, "title.png");
    EXPECT_EQ(ev[7].verb, ScriptVerb::Command);
    EXPECT_EQ(ev[7].code, 1000);
    EXPECT_EQ(ev[8].verb, ScriptVerb::Key);
    // A key event keeps the number after the F, and the letter may be in either case: F2 gives 2
    // and f12 gives 12.
    EXPECT_EQ(ev[8].code, 2);
    EXPECT_EQ(ev[9].code, 12);
}

TEST(ScriptTest, MalformedLinesAreReportedWithTheirLineNumber) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"10 down 1 2\nten down 1 2\n", "s.txt:2: expected a frame number, got \"ten\""},
        {"10\n", "s.txt:1: missing verb after the frame number"},
        {"\n\n3 jump 1 2\n", "s.txt:3: unknown verb \"jump\""},
        {"3 down 1\n", "s.txt:1: \"down\" takes x and y"},
        {"3 tap 1 2 3\n", "s.txt:1: \"tap\" takes x and y"},
        {"3 down 1 y\n", "s.txt:1: x and y must be whole numbers"},
        {"3 char 300\n", "s.txt:1: a character code is 0 to 255"},
        {"3 shift 2\n", "s.txt:1: shift takes 1 (hold) or 0 (let go)"},
        {"3 shot\n", "s.txt:1: \"shot\" takes one file name"},
        {"-1 char 27\n", "s.txt:1: expected a frame number, got \"-1\""},
        {"3 key\n", "s.txt:1: \"key\" takes one function key, F1 to F12"},
        {"3 key F13\n", "s.txt:1: \"F13\" is not a function key, F1 to F12"},
        {"3 key F0\n", "s.txt:1: \"F0\" is not a function key, F1 to F12"},
        {"3 key F01\n", "s.txt:1: \"F01\" is not a function key, F1 to F12"},
        {"3 key 2\n", "s.txt:1: \"2\" is not a function key, F1 to F12"},
        {"3 key F-1\n", "s.txt:1: \"F-1\" is not a function key, F1 to F12"},
    };
    for (const Case& c : cases) {
        std::vector<ScriptEvent> ev;
        std::string error;
        EXPECT_FALSE(ParseScript(c.text, "s.txt", &ev, &error));
        EXPECT_EQ(error, c.error);
    }
}

// Adds nothing to the fixture; it gives the script runs a suite name of their own.
class ScriptRunTest : public RuntimeTest {};

TEST_F(ScriptRunTest, MalformedScriptStopsTheRunBeforeItStarts) {
    bool initRan = false;
    testgame::hooks().init = [&] { initRan = true; };
    WriteFile("bad.txt", "5 wiggle\n");
    RunOptions o;
    o.scriptPath = programDir() + "bad.txt";
    // The exit code is written as a number, so changing the constant's value would show up here.
    EXPECT_EQ(RunProgram(o), 2);
    EXPECT_FALSE(initRan);
}

} // namespace
