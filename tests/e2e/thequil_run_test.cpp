// The real thequil binary, run headless (and under a virtual X server with the
// SDL backend when one can be had) in a folder of its own.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/png_reader.h"
#include "tests/support/resource_fixture.h"

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int exitCode = -1;  // -1: killed or did not end
    std::string stderrText;
};

std::string Binary() {
    const char* dir = std::getenv("QUIL_BINARY_DIR");
    return std::string(dir ? dir : ".") + "/app/thequil";
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

void WriteEvents(const std::string& path, const std::vector<std::array<uint32_t, 4>>& events) {
    std::ofstream out(path, std::ios::binary);
    for (const auto& e : events)
        for (uint32_t v : e)
            for (int i = 0; i < 4; ++i) out.put(static_cast<char>(v >> (8 * i)));
}

// Runs `argv` in `folder` with extra environment entries; ends it after 60 s.
RunResult RunProgram(const std::string& folder, const std::vector<std::string>& env,
                     std::vector<std::string> argv) {
    std::string errPath = folder + "/stderr.txt";
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder.c_str()) != 0) _exit(127);
        if (!freopen(errPath.c_str(), "w", stderr)) _exit(127);
        for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> args;
        for (std::string& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    RunResult r;
    int status = 0;
    auto start = std::chrono::steady_clock::now();
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(60)) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            r.stderrText = ReadFile(errPath);
            return r;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    r.stderrText = ReadFile(errPath);
    return r;
}

class ThequilRun : public ::testing::Test {
protected:
    ResourceFixtureFolder folder;
    std::vector<std::string> Env(std::vector<std::string> more = {}) {
        more.push_back("QUIL_BACKEND=headless");
        more.push_back("QUIL_USER_DIR=" + folder.path + "/user");
        more.push_back("QUIL_CLOCK_STEP_MS=20");
        return more;
    }
    RunResult RunHeadless(std::vector<std::string> env) {
        return RunProgram(folder.path, Env(std::move(env)), {Binary()});
    }
};

TEST_F(ThequilRun, EmptyFolderEndsOnTheResourceError) {
    RunResult r = RunHeadless({"QUIL_EXIT_AFTER_FRAMES=10"});
    EXPECT_EQ(r.exitCode, 1) << r.stderrText;
    EXPECT_NE(ReadFile(folder.path + "/ERROR.LOG").find("InitResource (RESDIR.DAT)"),
              std::string::npos);
    EXPECT_NE(r.stderrText.find("The Quil"), std::string::npos) << r.stderrText;
    EXPECT_NE(r.stderrText.find("InitResource (RESDIR.DAT)"), std::string::npos);
}

TEST_F(ThequilRun, FixtureFolderRunsItsFramesAndWritesTheScreenshot) {
    ResourceFixture fixture;
    fixture.Write(folder.path);
    WriteEvents(folder.path + "/events.bin", {{{0, 0x200, 0, 320 | (240u << 16)},
                                               {40, 0x201, 1, 0},
                                               {60, 0x202, 0, 0},
                                               {80, 0x201, 1, 0},
                                               {100, 0x202, 0, 0},
                                               {120, 0x102, 'a', 0}}});
    RunResult r =
        RunHeadless({"QUIL_EXIT_AFTER_FRAMES=12", "QUIL_SCREENSHOT=" + folder.path + "/shot.png",
                     "QUIL_SCREENSHOT_EVERY=6", "QUIL_EVENTS=" + folder.path + "/events.bin"});
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_FALSE(fs::exists(folder.path + "/ERROR.LOG"));
    EXPECT_EQ(r.stderrText.find("[message box]"), std::string::npos) << r.stderrText;
    EXPECT_TRUE(fs::exists(folder.path + "/shot_000006.png"));
    EXPECT_TRUE(fs::exists(folder.path + "/shot_000012.png"));
    PngImage shot;
    ASSERT_TRUE(ReadStoredPng(folder.path + "/shot.png", &shot));
    ASSERT_EQ(shot.width, 640);
    ASSERT_EQ(shot.height, 480);
    EXPECT_EQ(shot.At(320, 240), 0xFFFFFFu);  // the pointer square
    EXPECT_EQ(shot.At(12, 12), 0x00FF00u);    // first click mark
    EXPECT_EQ(shot.At(24, 12), 0x00FF00u);    // second
    EXPECT_EQ(shot.At(36, 12), 0u);
    EXPECT_EQ(shot.At(12, 28), 0xFF0000u);  // one typed character
    EXPECT_EQ(shot.At(600, 400), 0u);
}

TEST_F(ThequilRun, EscapeQuitsCleanly) {
    ResourceFixture fixture;
    fixture.Write(folder.path);
    WriteEvents(folder.path + "/events.bin", {{{200, 0x100, 0x1B, 0}, {220, 0x101, 0x1B, 0}}});
    RunResult r = RunHeadless({"QUIL_EVENTS=" + folder.path + "/events.bin"});
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_FALSE(fs::exists(folder.path + "/ERROR.LOG"));
}

bool OnPath(const char* tool) {
    std::string cmd = std::string("command -v ") + tool + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

// The SDL window for real: keys and clicks through the X server, a screenshot
// of the window, and a clean end on the close request.
TEST_F(ThequilRun, SdlWindowUnderAnXServer) {
    bool haveX = std::getenv("DISPLAY") != nullptr || OnPath("xvfb-run");
    if (!haveX) GTEST_SKIP() << "neither an X server nor xvfb-run";
    if (!OnPath("xdotool") || !OnPath("xwd")) GTEST_SKIP() << "xdotool or xwd missing";
    ResourceFixture fixture;
    fixture.Write(folder.path);
    std::string d = folder.path;
    // The system libraries SDL loads (D-Bus) keep buffers to the end; the
    // headless runs above check our own memory.
    std::string script =
        "ASAN_OPTIONS=detect_leaks=0 QUIL_BACKEND=sdl SDL_AUDIODRIVER=dummy QUIL_USER_DIR='" + d +
        "/user' QUIL_MSGBOX=ok "
        "QUIL_SCREENSHOT='" +
        d + "/shot.png' '" + Binary() + "' 2>'" + d +
        "/game.err' & pid=$!\n"
        "wid=$(timeout 20 xdotool search --sync --onlyvisible --name 'The Quil' | head -1)\n"
        "[ -n \"$wid\" ] || { kill $pid; echo nowindow; exit 3; }\n"
        "xdotool windowfocus --sync $wid 2>/dev/null; sleep 0.3\n"
        "xdotool mousemove --window $wid 100 120; sleep 0.3\n"
        "xdotool click 1; sleep 0.2; xdotool click 1; sleep 0.2; xdotool click 1; sleep 0.2\n"
        "xdotool key a; sleep 0.1; xdotool key b; sleep 0.5\n"
        "xwd -silent -id $wid > '" +
        d +
        "/window.xwd'\n"
        "kill -TERM $pid\n"  // SDL turns the signal into its quit event: a close request
        "wait $pid; echo $? > '" +
        d + "/game.status'\n";
    std::ofstream(d + "/drive.sh") << script;
    std::vector<std::string> argv = {"sh", d + "/drive.sh"};
    if (!std::getenv("DISPLAY"))
        argv = {"xvfb-run", "-a", "-s", "-screen 0 800x600x24", "sh", d + "/drive.sh"};
    RunResult r = RunProgram(d, {}, argv);
    std::string out = ReadFile(d + "/game.err");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText << out;
    EXPECT_EQ(ReadFile(d + "/game.status"), "0\n") << out;  // a normal end
    EXPECT_GT(fs::file_size(d + "/window.xwd"), 640u * 480u);
    EXPECT_NE(out.find("Frames="), std::string::npos) << out;  // the statistics box at exit
    PngImage shot;
    ASSERT_TRUE(ReadStoredPng(d + "/shot.png", &shot));
    EXPECT_EQ(shot.At(100, 120), 0xFFFFFFu) << "the game saw the pointer";
    EXPECT_EQ(shot.At(36, 12), 0x00FF00u) << "three clicks";
    EXPECT_EQ(shot.At(24, 28), 0xFF0000u) << "two typed characters";
}

}  // namespace
