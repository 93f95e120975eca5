// The real thequil binary, run headless (and under a virtual X server with the
// SDL backend when one can be had) in a folder of its own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/x_session.h"
#include "tests/support/avi_writer.h"
#include "tests/support/first_run_settings.h"
#include "tests/support/greybox_layout.h"
#include "tests/support/png_reader.h"
#include "tests/support/resource_fixture.h"

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int exitCode = -1;  // -1: killed or did not end
    std::string stderrText;
};

std::string BinaryDir() {
    const char* dir = std::getenv("QUIL_BINARY_DIR");
    return dir ? dir : QUIL_BINARY_DIR_DEFAULT;
}

std::string Binary() {
    return BinaryDir() + "/app/thequil";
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

// Starts `argv` in `folder` with extra environment entries, its standard
// error going to `errPath`.
pid_t StartProgram(const std::string& folder, const std::vector<std::string>& env,
                   std::vector<std::string> argv, const std::string& errPath) {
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
    return pid;
}

// Waits for a started program; kills it after `limit`. Its exit code, or -1
// when it was killed or ended on a signal.
int WaitProgram(pid_t pid, std::chrono::seconds limit) {
    int status = 0;
    auto start = std::chrono::steady_clock::now();
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() - start > limit) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The whole data set is some 190 MB: on a loaded machine writing it takes minutes.
constexpr std::chrono::seconds kGeneratorLimit{600};

// Runs `argv` in `folder` with extra environment entries; ends it after `limit`. Its standard
// error goes to `errPath`, by default stderr.txt in the folder.
RunResult RunProgram(const std::string& folder, const std::vector<std::string>& env,
                     std::vector<std::string> argv, std::string errPath = "",
                     std::chrono::seconds limit = std::chrono::seconds(60)) {
    if (errPath.empty()) errPath = folder + "/stderr.txt";
    RunResult r;
    pid_t pid = StartProgram(folder, env, std::move(argv), errPath);
    if (pid > 0) r.exitCode = WaitProgram(pid, limit);
    r.stderrText = ReadFile(errPath);
    return r;
}

// The generated data set, kept in the build folder and written again only when the
// generator has changed (its size and time). Test programs running at once take turns.
std::string GeneratedData() {
    const std::string data = BinaryDir() + "/e2e-greybox";
    const std::string generator = BinaryDir() + "/tools/greybox/greybox";
    std::error_code ec;
    const std::string madeBy =
        std::to_string(fs::file_size(generator, ec)) + " " +
        std::to_string(fs::last_write_time(generator, ec).time_since_epoch().count());
    const int lock = open((data + ".lock").c_str(), O_CREAT | O_RDWR, 0644);
    if (lock >= 0) flock(lock, LOCK_EX);
    if (ReadFile(data + "/.made-by") != madeBy || !fs::exists(data + "/RESDIR.DAT")) {
        fs::remove_all(data, ec);
        fs::create_directories(data);
        RunResult g = RunProgram(data, {}, {generator, data}, "", kGeneratorLimit);
        EXPECT_EQ(g.exitCode, 0) << g.stderrText;
        // An unfinished set is made again by the next test, never taken as made.
        if (g.exitCode == 0) std::ofstream(data + "/.made-by") << madeBy;
    }
    if (lock >= 0) close(lock);
    return data;
}

// The generated set linked into `folder`; with `copyGameFiles` its saves, demos and list copied
// instead, so that a write there cannot reach the shared set.
void PutGeneratedData(const std::string& folder, bool copyGameFiles = false) {
    for (const fs::directory_entry& e : fs::directory_iterator(GeneratedData())) {
        const std::string name = e.path().filename().string();
        if (name == ".made-by" || name == "stderr.txt") continue;
        const bool copy =
            copyGameFiles && (name.find(".SAV") != std::string::npos || name == "QUILDEMO.LST");
        std::error_code ec;
        if (!copy) fs::create_hard_link(e.path(), folder + "/" + name, ec);
        if (copy || ec) fs::copy_file(e.path(), folder + "/" + name);
    }
}

// Not a picture of one colour.
bool HasSeveralColours(const PngImage& image) {
    for (int y = 0; y < image.height; y += 3)
        for (int x = 0; x < image.width; x += 3)
            if (image.At(x, y) != image.At(0, 0)) return true;
    return false;
}

// Every file and folder below a folder with its size and time of change.
std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> Snapshot(const std::string& path) {
    std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> files;
    for (const auto& e : fs::recursive_directory_iterator(path)) {
        const bool file = e.is_regular_file() && !e.is_symlink();
        files[e.path().string()] = {file ? e.file_size() : 0,
                                    e.symlink_status().type() == fs::file_type::symlink
                                        ? fs::file_time_type{}
                                        : e.last_write_time()};
    }
    return files;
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
    const size_t box = r.stderrText.find("InitResource (RESDIR.DAT)");
    EXPECT_NE(box, std::string::npos);
    // After the game's own box: where a data set comes from.
    const size_t hint = r.stderrText.find("thequil: no game data in this folder (no RESDIR.DAT)");
    EXPECT_NE(hint, std::string::npos) << r.stderrText;
    EXPECT_GT(hint, box) << r.stderrText;
    EXPECT_NE(r.stderrText.find("run.sh", hint), std::string::npos) << r.stderrText;
}

// A picture of a scene missing from the data: ERROR.LOG names the resource and its file; the
// exit box shows the last error's text, which the fatal-error routine keeps (here the main
// loop's code for the failed frame). No data hint: the resource directory is there.
TEST_F(ThequilRun, AMissingPictureIsNamedInTheLog) {
    PutGeneratedData(folder.path);
    ASSERT_TRUE(fs::remove(folder.path + "/00430000.RES"));  // 1.3.0, the main menu's picture
    RunResult r = RunHeadless({"QUIL_EXIT_AFTER_FRAMES=100"});
    EXPECT_EQ(r.exitCode, 1) << r.stderrText;
    const std::string log = ReadFile(folder.path + "/ERROR.LOG");
    EXPECT_NE(log.find("Error in GetResource(1.3.0) 00430000.RES"), std::string::npos) << log;
    EXPECT_NE(r.stderrText.find("[message box] The Quil\nProgram terminated.\n"), std::string::npos)
        << r.stderrText;
    EXPECT_EQ(r.stderrText.find("no game data"), std::string::npos) << r.stderrText;
}

// Input on the menu (a click off its buttons, a key) changes nothing it cannot take.
TEST_F(ThequilRun, GeneratedDataRunsItsFramesAndWritesTheScreenshots) {
    PutGeneratedData(folder.path);
    WriteEvents(folder.path + "/events.bin", {{{0, 0x200, 0, 320 | (240u << 16)},
                                               {40, 0x201, 1, 0},
                                               {60, 0x202, 0, 0},
                                               {120, 0x102, 'a', 0}}});
    RunResult r =
        RunHeadless({"QUIL_EXIT_AFTER_FRAMES=12", "QUIL_SCREENSHOT=" + folder.path + "/shot.png",
                     "QUIL_SCREENSHOT_EVERY=6", "QUIL_EVENTS=" + folder.path + "/events.bin"});
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_FALSE(fs::exists(folder.path + "/ERROR.LOG")) << ReadFile(folder.path + "/ERROR.LOG");
    EXPECT_EQ(r.stderrText.find("[message box]"), std::string::npos) << r.stderrText;
    EXPECT_TRUE(fs::exists(folder.path + "/shot_000006.png"));
    EXPECT_TRUE(fs::exists(folder.path + "/shot_000012.png"));
    PngImage shot;
    ASSERT_TRUE(ReadPng(folder.path + "/shot.png", &shot));
    ASSERT_EQ(shot.width, 640);
    ASSERT_EQ(shot.height, 480);
    EXPECT_TRUE(HasSeveralColours(shot));
}

// The main menu ends the program: Esc there, or its QUIT button.
TEST_F(ThequilRun, EscapeQuitsCleanly) {
    PutGeneratedData(folder.path);
    WriteEvents(folder.path + "/events.bin", {{{200, 0x100, 0x1B, 0}, {220, 0x101, 0x1B, 0}}});
    RunResult r = RunHeadless({"QUIL_EVENTS=" + folder.path + "/events.bin"});
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_FALSE(fs::exists(folder.path + "/ERROR.LOG"));
}

// A first run in a fresh folder: the pointer on QUIT after 3 s, a click, and the program
// ends by itself, having written the settings of a first run.
TEST_F(ThequilRun, MainMenuQuitEndsAFirstRun) {
    PutGeneratedData(folder.path);
    ASSERT_FALSE(fs::exists(folder.path + "/THEQUIL.INI"));
    int x = 0, y = 0;
    ASSERT_TRUE(LayoutPoint(folder.path, 1, 2, 7, &x, &y));
    const uint32_t point = static_cast<uint32_t>(y) << 16 | static_cast<uint32_t>(x);
    WriteEvents(folder.path + "/events.bin",
                {{{3000, 0x200, 0, point}, {3100, 0x201, 1, point}, {3150, 0x202, 0, point}}});
    RunResult r =
        RunProgram(folder.path,
                   {"QUIL_BACKEND=headless", "QUIL_USER_DIR=" + folder.path + "/user",
                    "QUIL_CLOCK_STEP_MS=33", "QUIL_EVENTS=" + folder.path + "/events.bin",
                    "QUIL_SCREENSHOT=" + folder.path + "/shot.png", "QUIL_SCREENSHOT_EVERY=90"},
                   {Binary()});
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(ReadFile(folder.path + "/ERROR.LOG"), "");
    EXPECT_EQ(ReadFile(folder.path + "/THEQUIL.INI"), firstRunSettingsLines);
    PngImage shot;
    ASSERT_TRUE(ReadPng(folder.path + "/shot_000090.png", &shot));  // about 3 s
    EXPECT_TRUE(HasSeveralColours(shot));
    EXPECT_FALSE(fs::exists(folder.path + "/shot_000180.png")) << "ended about 4.4 s in";
}

// Ctrl-C (SIGINT) or SIGTERM is the window's close: the normal shut-down runs and writes the
// settings whole, once. A storm of further signals during the shut-down cuts no write short.
TEST_F(ThequilRun, InterruptShutsDownAndWritesTheSettingsWhole) {
    PutGeneratedData(folder.path);
    for (const bool storm : {false, true}) {
        SCOPED_TRACE(storm ? "a signal every 200 us until the end" : "one SIGINT");
        fs::remove(folder.path + "/THEQUIL.INI");
        fs::remove(folder.path + "/shot_000010.png");
        const pid_t pid = StartProgram(folder.path,
                                       Env({"QUIL_SCREENSHOT=" + folder.path + "/shot.png",
                                            "QUIL_SCREENSHOT_EVERY=10", "QUIL_MSGBOX=ok"}),
                                       {Binary()}, folder.path + "/stderr.txt");
        ASSERT_GT(pid, 0);
        for (int i = 0; i < 6000 && !fs::exists(folder.path + "/shot_000010.png"); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(fs::exists(folder.path + "/THEQUIL.INI"));  // made empty at start
        kill(pid, SIGINT);
        if (storm) {
            siginfo_t info{};
            for (int i = 0; i < 300000; ++i) {
                info.si_pid = 0;
                if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) !=
                        0 ||
                    info.si_pid != 0)
                    break;
                kill(pid, i % 2 ? SIGTERM : SIGINT);
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        }
        const int exitCode = WaitProgram(pid, std::chrono::seconds(60));
        const std::string err = ReadFile(folder.path + "/stderr.txt");
        EXPECT_EQ(exitCode, 0) << err;
        EXPECT_NE(err.find("Frames="), std::string::npos) << err;  // the statistics box
        const std::string settings = ReadFile(folder.path + "/THEQUIL.INI");
        EXPECT_EQ(settings, firstRunSettingsLines);
        EXPECT_EQ(std::count(settings.begin(), settings.end(), '\n'), 22);
        EXPECT_FALSE(fs::exists(folder.path + "/THEQUIL.INI.TMP"));
        EXPECT_EQ(ReadFile(folder.path + "/ERROR.LOG"), "");
    }
}

// The exit status tells how a run ended: 0 a normal run, 1 a fatal error, 2 a start-up that
// stopped early (the platform refused to start, or another copy runs).
TEST_F(ThequilRun, ExitStatusTellsHowTheRunEnded) {
    const std::string user = "QUIL_USER_DIR=" + folder.path + "/user";
    ResourceFixtureFolder data;
    PutGeneratedData(data.path);
    struct Case {
        const char* what;
        std::string folder;
        std::vector<std::string> env;
        int exitCode;
    };
    const Case cases[] = {
        {"normal run", data.path, Env({"QUIL_EXIT_AFTER_FRAMES=5"}), 0},
        {"fatal error", folder.path, Env({"QUIL_EXIT_AFTER_FRAMES=5"}), 1},
        {"unknown backend", data.path, {"QUIL_BACKEND=teletype", user}, 2},
        {"bad clock step", data.path, {"QUIL_BACKEND=headless", "QUIL_CLOCK_STEP_MS=x", user}, 2},
    };
    for (const Case& c : cases) {
        RunResult r = RunProgram(c.folder, c.env, {Binary()});
        EXPECT_EQ(r.exitCode, c.exitCode) << c.what << ": " << r.stderrText;
    }

    // A second copy hands over to the running one and stops.
    pid_t first = StartProgram(
        data.path, Env({"QUIL_SCREENSHOT=" + data.path + "/shot.png", "QUIL_SCREENSHOT_EVERY=1"}),
        {Binary()}, folder.path + "/first.txt");
    ASSERT_GT(first, 0);
    for (int i = 0; i < 2000 && !fs::exists(data.path + "/shot_000002.png"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    RunResult second = RunProgram(data.path, Env({"QUIL_EXIT_AFTER_FRAMES=5"}), {Binary()});
    kill(first, SIGKILL);
    waitpid(first, nullptr, 0);
    EXPECT_TRUE(fs::exists(data.path + "/shot_000002.png"));
    EXPECT_EQ(second.exitCode, 2) << second.stderrText;
    // It says why it stops, and which per-user folder the two copies share.
    EXPECT_NE(second.stderrText.find("thequil: another copy of the game runs for this user "
                                     "(per-user folder " +
                                     folder.path + "/user)"),
              std::string::npos)
        << second.stderrText;
}

// The environment words of the hint's headless line (those before `started`), its $PWD the
// folder `typedIn`; empty when the hint has no such line.
std::vector<std::string> HeadlessHintEnvironment(const std::string& hint,
                                                 const std::string& started,
                                                 const std::string& typedIn) {
    const size_t at = hint.find("\n  QUIL_BACKEND=headless ");
    const size_t end = at == std::string::npos ? at : hint.find(" " + started + "\n", at);
    if (end == std::string::npos) return {};
    std::vector<std::string> words;
    std::istringstream line(hint.substr(at + 3, end - at - 3));
    for (std::string word; line >> word;) {
        word.erase(std::remove(word.begin(), word.end(), '"'), word.end());
        const size_t pwd = word.find("$PWD");
        if (pwd != std::string::npos) word.replace(pwd, 4, typedIn);
        words.push_back(word);
    }
    return words;
}

// Without QUIL_BACKEND and without a display the game runs nowhere unseen: it says on standard
// error that no display answers and how to run it (a virtual display, or headless), naming
// what was started by a path that works from any folder (run.sh names itself in
// QUIL_RUN_SCRIPT), and ends with status 1 before it creates anything (no user folder, no
// settings, no log). SDL's video and audio are not started, so none of their messages appear.
// The headless line, run as printed, ends by itself and leaves its last frame as a picture in
// the folder it was typed in.
TEST_F(ThequilRun, WithoutADisplayItSaysHowToRunItAndStops) {
    ResourceFixtureFolder outside;
    PutGeneratedData(folder.path);
    const auto before = Snapshot(folder.path);
    const std::string program = fs::absolute(Binary()).lexically_normal().string();
    std::vector<std::string> headlessLine;
    for (const std::string& script : {std::string(), std::string("/opt/the quil/run.sh")}) {
        SCOPED_TRACE(script.empty() ? "the program itself" : "through run.sh");
        RunResult r = RunProgram(folder.path,
                                 {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=",
                                  "QUIL_BACKEND=", "QUIL_USER_DIR=" + outside.path + "/user",
                                  "QUIL_MSGBOX=ok", "QUIL_RUN_SCRIPT=" + script},
                                 {Binary()}, outside.path + "/stderr.txt");
        EXPECT_EQ(r.exitCode, 1) << r.stderrText;
        EXPECT_EQ(r.stderrText.find("thequil: no display answers"), 0u) << r.stderrText;
        const std::string started = script.empty() ? program : script;
        EXPECT_NE(r.stderrText.find("xvfb-run -a " + started + "\n"), std::string::npos)
            << r.stderrText;
        const std::vector<std::string> line =
            HeadlessHintEnvironment(r.stderrText, started, outside.path);
        EXPECT_FALSE(line.empty()) << r.stderrText;
        if (script.empty()) headlessLine = line;
        for (const char* noise : {"ALSA", "XDG_RUNTIME_DIR", "No sound driver", "[message box]"}) {
            EXPECT_EQ(r.stderrText.find(noise), std::string::npos) << noise << ": " << r.stderrText;
        }
    }
    EXPECT_FALSE(fs::exists(outside.path + "/user"));
    EXPECT_TRUE(Snapshot(folder.path) == before) << "the data folder changed";

    ASSERT_FALSE(headlessLine.empty());
    headlessLine.push_back("QUIL_USER_DIR=" + outside.path + "/user");
    RunResult r = RunProgram(folder.path, headlessLine, {Binary()}, outside.path + "/run.txt");
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    PngImage shot;
    ASSERT_TRUE(ReadPng(outside.path + "/thequil.png", &shot)) << r.stderrText;
    EXPECT_EQ(shot.width, 640);
    EXPECT_EQ(shot.height, 480);
    EXPECT_TRUE(HasSeveralColours(shot));
}

// Run before the other runs, which wait for it: the generator writes the set they share into an
// empty folder (its exit status checked there), and the game runs on it.
class GeneratedSet : public ThequilRun {};

TEST_F(GeneratedSet, TheGameRunsOnIt) {
    PutGeneratedData(folder.path);
    ASSERT_FALSE(::testing::Test::HasFailure());
    ASSERT_TRUE(fs::exists(folder.path + "/RESDIR.DAT"));
    RunResult r = RunHeadless({"QUIL_EXIT_AFTER_FRAMES=300"});
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_FALSE(fs::exists(folder.path + "/ERROR.LOG")) << ReadFile(folder.path + "/ERROR.LOG");
}

// Screenshots of the film pictures, by their number: picture n shows film time n x 20 ms.
std::vector<std::pair<int, std::string>> FilmShots(const std::string& folder) {
    std::vector<std::pair<int, std::string>> shots;
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        int n = 0;
        if (std::sscanf(name.c_str(), "shot_film_%d.png", &n) == 1) shots.push_back({n, name});
    }
    std::sort(shots.begin(), shots.end());
    return shots;
}

// True when a pixel of rows first..last is not black.
bool RowsLit(const PngImage& shot, int first, int last) {
    for (int y = first; y <= last; ++y)
        for (int x = 0; x < shot.width; ++x)
            if (shot.At(x, y) != 0) return true;
    return false;
}

// Without the menu first the start plays the trailer (film 15) through the cutscene screen,
// its first subtitle typed from film frame 400 on, and then the main menu follows.
TEST_F(ThequilRun, TheStartPlaysTheTrailerWithItsSubtitlesThenTheMenu) {
    PutGeneratedData(folder.path);
    fs::remove(folder.path + "/trailer.avi");  // a link into the shared data
    AviFilmLayout trailer;
    trailer.fps = 100;
    trailer.frames = 480;
    ASSERT_TRUE(WriteAviFilm(folder.path + "/trailer.avi", trailer));
    for (int subtitles = 1; subtitles >= 0; --subtitles) {
        SCOPED_TRACE(subtitles ? "subtitles on" : "subtitles off");
        for (const fs::directory_entry& e : fs::directory_iterator(folder.path))
            if (e.path().filename().string().rfind("shot", 0) == 0) fs::remove(e.path());
        std::ofstream(folder.path + "/THEQUIL.INI") << "StartWithMenu=0\n"
                                                    << "AviSubtitlesOn=" << subtitles << "\n";
        RunResult r = RunHeadless({"QUIL_SCREENSHOT=" + folder.path + "/shot.png",
                                   "QUIL_SCREENSHOT_EVERY=10", "QUIL_EXIT_AFTER_FRAMES=60"});
        EXPECT_EQ(r.exitCode, 0) << r.stderrText;
        EXPECT_EQ(ReadFile(folder.path + "/ERROR.LOG"), "");

        const auto shots = FilmShots(folder.path);
        ASSERT_GE(shots.size(), 20u);  // 480 frames, about 240 pictures shown
        int lit = 0;
        for (const auto& [n, name] : shots) {
            SCOPED_TRACE(name);
            PngImage shot;
            ASSERT_TRUE(ReadPng(folder.path + "/" + name, &shot));
            const int filmMs = n * 20;
            if (!subtitles || filmMs <= 3600) {
                EXPECT_FALSE(RowsLit(shot, 392, 439));
            } else if (filmMs >= 4200) {
                EXPECT_TRUE(RowsLit(shot, 392, 407));
                ++lit;
            }
        }
        EXPECT_EQ(lit > 0, subtitles == 1);

        // The game frames: a second of the cutscene screen waiting, then the main menu.
        PngImage waiting, menu;
        ASSERT_TRUE(ReadPng(folder.path + "/shot_000040.png", &waiting));
        ASSERT_TRUE(ReadPng(folder.path + "/shot_000060.png", &menu));
        EXPECT_NE(waiting.rgb, menu.rgb);
        EXPECT_TRUE(HasSeveralColours(menu));
    }
}

// The program's name is the name it was started by: a link named like a
// set-up program starts set-up mode, which works in the disc's QUILCD folder
// and writes nothing outside the per-user folder (no ERROR.LOG on the disc).
TEST_F(ThequilRun, ALinkNamedSetupStartsSetUpMode) {
    fs::create_directory(folder.path + "/QUILCD");
    std::string link = folder.path + "/SeTuP2.exe";
    fs::create_symlink(fs::absolute(Binary()), link);
    RunResult r = RunProgram(folder.path, Env({"QUIL_EXIT_AFTER_FRAMES=10"}), {link});
    EXPECT_EQ(r.exitCode, 1) << r.stderrText;
    EXPECT_NE(r.stderrText.find("InitResource (RESDIR.DAT)"), std::string::npos) << r.stderrText;
    EXPECT_FALSE(fs::exists(folder.path + "/QUILCD/ERROR.LOG"));
    EXPECT_FALSE(fs::exists(folder.path + "/ERROR.LOG"));
}

// Left clicks, one every half second of game time from the first second on.
void WriteClicks(const std::string& path, const std::vector<std::pair<uint32_t, uint32_t>>& at) {
    std::vector<std::array<uint32_t, 4>> events;
    uint32_t time = 1000;
    for (const auto& [x, y] : at) {
        const uint32_t point = x | (y << 16);
        events.push_back({time, 0x200, 0, point});
        events.push_back({time + 40, 0x201, 1, point});
        events.push_back({time + 80, 0x202, 0, point});
        time += 500;
    }
    WriteEvents(path, events);
}

// The set-up on the generator's disc, the real binary headless with its per-user folder, home
// and data folders all fresh: an install at level 0 from <disc>/SETUP.EXE, Run from /setup,
// and the uninstall. Nothing changes outside the per-user folder and the install folder.
TEST_F(ThequilRun, SetupInstallsRunsAndUninstallsInThePerUserFolder) {
    struct statvfs fsInfo {};
    ASSERT_EQ(statvfs(folder.path.c_str(), &fsInfo), 0);
    if (static_cast<uint64_t>(fsInfo.f_bavail) * fsInfo.f_frsize < (64u << 20))
        GTEST_SKIP() << "under 64 MB free: the set-up offers no drive for the smallest level";
    const std::string base = folder.path, disc = base + "/disc", work = base + "/work",
                      user = base + "/user", home = base + "/home", xdg = base + "/xdg",
                      outside = base + "/outside", events = outside + "/events.bin",
                      errors = outside + "/stderr.txt";
    for (const std::string& f : {work, home, xdg, outside}) fs::create_directories(f);
    RunResult g = RunProgram(
        base, {}, {BinaryDir() + "/tools/greybox/greybox", "--disc", "--scenes", "51", disc}, "",
        kGeneratorLimit);
    ASSERT_EQ(g.exitCode, 0) << g.stderrText;
    // The game on the disc is a script that says where it was started.
    const std::string ran = outside + "/ran.txt";
    const std::string exe = disc + "/QUILCD/THEQUIL.EXE";
    fs::remove(exe);
    std::ofstream(exe) << "#!/bin/sh\npwd > '" << ran << ".tmp' && mv '" << ran << ".tmp' '" << ran
                       << "'\n";
    fs::permissions(exe, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    const std::vector<std::string> env = {
        "QUIL_BACKEND=headless",      "QUIL_USER_DIR=" + user, "HOME=" + home,
        "XDG_DATA_HOME=" + xdg,       "QUIL_CLOCK_STEP_MS=20", "QUIL_EVENTS=" + events,
        "QUIL_EXIT_AFTER_FRAMES=4000"};
    const auto discBefore = Snapshot(disc), workBefore = Snapshot(work),
               homeBefore = Snapshot(home), xdgBefore = Snapshot(xdg);
    const std::string installed = user + "/c/TV-QUIL";
    const std::string group = user + "/c/WINDOWS/Start Menu/Programs/Tarnvale - The Quil";

    // 1. Install, agreement, drive C, Install.
    WriteClicks(events, {{600, 330}, {600, 420}, {20, 390}, {600, 330}});
    RunResult r = RunProgram(work, env, {disc + "/SETUP.EXE"}, errors);
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_NE(r.stderrText.find("The Quil is successfully installed!\nStart game in \"Tarnvale - "
                                "The Quil\" group.\n"),
              std::string::npos)
        << r.stderrText;
    size_t files = 0;
    if (fs::is_directory(installed))
        for (const auto& e : fs::directory_iterator(installed)) files += e.is_regular_file();
    EXPECT_EQ(files, 17u);
    const std::string registry = ReadFile(user + "/registry.txt");
    for (const std::string& value : {std::string("Tarnvale - The Quil\t\tC:\\\\TV-QUIL\n"),
                                     "Tarnvale - The Quil\\\\cd1path\t\t" + disc + "/\n",
                                     "Tarnvale - The Quil\\\\cd2path\t\t" + disc + "/\n",
                                     std::string("Tarnvale - The Quil\\\\install_type\t\t0\n")})
        EXPECT_NE(registry.find(value), std::string::npos) << value << " in\n" << registry;
    EXPECT_TRUE(fs::exists(user + "/c/WINDOWS/SETUP.INI"));
    size_t entries = 0;
    if (fs::is_directory(group))
        for (const auto& e : fs::directory_iterator(group)) entries += e.is_regular_file();
    EXPECT_EQ(entries, 3u);
    EXPECT_EQ(Snapshot(disc), discBefore);
    EXPECT_EQ(Snapshot(work), workBefore);
    EXPECT_EQ(Snapshot(home), homeBefore);
    EXPECT_EQ(Snapshot(xdg), xdgBefore);

    // 2. /setup from the disc's QUILCD: the installed page; Run.
    WriteClicks(events, {{600, 285}});
    r = RunProgram(disc + "/QUILCD", env, {Binary(), "/setup"}, errors);
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    for (int i = 0; i < 500 && !fs::exists(ran); i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(ReadFile(ran), installed + "\n");

    // 3. /setup again: Uninstall, Uninstall, Quit.
    WriteClicks(events, {{600, 330}, {600, 420}, {600, 375}});
    r = RunProgram(disc + "/QUILCD", env, {Binary(), "/setup"}, errors);
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_FALSE(fs::exists(installed));
    EXPECT_FALSE(fs::exists(group));
    EXPECT_EQ(ReadFile(user + "/registry.txt").find("Tarnvale"), std::string::npos);
    EXPECT_TRUE(fs::exists(user + "/c/WINDOWS/SETUP.INI"));
    EXPECT_EQ(Snapshot(disc), discBefore);
    EXPECT_EQ(Snapshot(home), homeBefore);
    EXPECT_EQ(Snapshot(xdg), xdgBefore);
}

bool OnPath(const char* tool) {
    std::string cmd = std::string("command -v ") + tool + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

// The window shows the game's 16-bit colours after the renderer widened them
// to 24 bits, which may round the lowest bits differently.
bool Near(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8) {
        int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d < -16 || d > 16) return false;
    }
    return a <= 0xFFFFFF;
}

struct Box {
    int left, top, right, bottom;  // right and bottom excluded
};

// Some pixel of the box differs from the same pixel of `before`.
bool Differs(const WindowImage& now, const WindowImage& before, Box b) {
    for (int y = b.top; y < b.bottom; y++)
        for (int x = b.left; x < b.right; x++)
            if (!Near(now.At(x, y), before.At(x, y))) return true;
    return false;
}

// Mesa's software OpenGL driver, which SDL's renderer loads under Xvfb.
constexpr const char* kSoftwareGlDriver = "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so";

// The environment of any run in the SDL window on `x`, and `more`. Leaks are looked for as
// in every run; SDL and the D-Bus library it loads keep some blocks to the end, which
// tests/e2e/host_leaks.supp passes over by the caller of the allocator (a leak of the game's
// own still ends the run with status 1). The OpenGL driver, unloaded as the display closes,
// would leave the blocks it still held unreachable and its frames nameless: preloaded, it
// stays to the end.
std::vector<std::string> SdlEnvironment(const XSession& x, std::vector<std::string> more) {
    const char* source = std::getenv("QUIL_SOURCE_DIR");
    more.insert(more.begin(),
                {"DISPLAY=" + x.Display(), "QUIL_BACKEND=sdl",
                 "ASAN_OPTIONS=detect_leaks=1:malloc_context_size=2:verify_asan_link_order=0",
                 "LSAN_OPTIONS=print_suppressions=0:suppressions=" +
                     std::string(source ? source : QUIL_SOURCE_DIR_DEFAULT) +
                     "/tests/e2e/host_leaks.supp"});
    if (fs::exists(kSoftwareGlDriver))
        more.push_back(std::string("LD_PRELOAD=") + kSoftwareGlDriver);
    return more;
}

// The environment of a run in the SDL window on `x`, its user folder in `folder`.
std::vector<std::string> WindowEnvironment(const XSession& x, const std::string& folder) {
    return SdlEnvironment(x, {
                                 "SDL_AUDIODRIVER=dummy",
                                 "QUIL_USER_DIR=" + folder + "/user",
                                 "QUIL_MSGBOX=ok",
                             });
}

// The game started in the SDL window on `x` in `folder` (standard error into sdl.txt there),
// a screenshot every `every` frames; its pid once the first is written (the menu runs), or
// after a minute without it.
pid_t StartInAWindowUntilAShot(const XSession& x, const std::string& folder, int every) {
    std::vector<std::string> env = WindowEnvironment(x, folder);
    env.insert(env.end(), {"QUIL_SCREENSHOT=" + folder + "/shot.png",
                           "QUIL_SCREENSHOT_EVERY=" + std::to_string(every)});
    const pid_t pid = StartProgram(folder, env, {Binary()}, folder + "/sdl.txt");
    char first[32];
    std::snprintf(first, sizeof first, "/shot_%06d.png", every);
    for (int i = 0; pid > 0 && i < 6000 && !fs::exists(folder + first); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return pid;
}

// The game under an X server: started with the SDL backend, its window found
// and read back through xwd. Every step waits for what it can see (the
// window, a pixel the game drew) instead of a fixed time, so a slow machine
// only makes it slower.
class SdlGame {
public:
    SdlGame(const XSession& x, const std::string& folder) : x(x), folder(folder) {}
    ~SdlGame() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    void Start(const std::vector<std::string>& more = {}) {
        std::vector<std::string> env = WindowEnvironment(x, folder);
        env.push_back("QUIL_SCREENSHOT=" + folder + "/shot.png");
        env.insert(env.end(), more.begin(), more.end());
        pid = StartProgram(folder, env, {Binary()}, folder + "/game.err");
    }
    bool Running() const {
        int status = 0;
        if (pid <= 0 || waitpid(pid, &status, WNOHANG) == 0) return pid > 0;
        exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;  // ended before it was asked
        pid = -1;
        return false;
    }
    std::string Errors() const { return ReadFile(folder + "/game.err"); }
    // What the game wrote, and what the X server knows, for failure reports.
    std::string Log() const {
        return "game " + std::string(Running() ? "running" : "ended") + ", display " + x.Display() +
               ", windows:\n" + x.Run("xwininfo -root -tree") + "game.err:\n" + Errors();
    }

    // Where each of the game's threads stands now (through gdb, when it is there), for a
    // failure report of a game that runs but shows nothing.
    std::string Stacks() const {
        if (!Running() || !OnPath("gdb")) return "";
        return "game's threads:\n" + x.Run("gdb -p " + std::to_string(pid) +
                                           " -batch -nx -ex 'thread apply all bt 12' 2>&1");
    }
    // The id of the game's visible window, once there is one.
    bool FindWindow() {
        return WaitFor(
                   [&] {
                       if (!Running()) return true;
                       std::string out = x.Run("xdotool search --onlyvisible --name '^The Quil$'");
                       window = out.substr(0, out.find('\n'));
                       return !window.empty();
                   },
                   kWindowLimit) &&
               !window.empty();
    }
    // The window's contents now; false when it cannot be read.
    bool Capture(WindowImage* image) const {
        std::string path = folder + "/window.xwd";
        int status = -1;
        x.Run("xwd -silent -id " + window + " -out '" + path + "'", &status);
        return status == 0 && ParseXwd(ReadFile(path), image);
    }
    // Waits until the window's picture satisfies `ok`.
    bool ShowsPicture(const std::function<bool(const WindowImage&)>& ok) {
        return WaitFor(
                   [&] {
                       WindowImage image;
                       return !Running() || (Capture(&image) && ok(image));
                   },
                   kStepLimit) &&
               Running();
    }
    // Waits until the window shows `colour` at game pixel (x, y).
    bool Shows(int px, int py, uint32_t colour) {
        return WaitFor(
                   [&] {
                       WindowImage image;
                       return !Running() || (Capture(&image) && Near(image.At(px, py), colour));
                   },
                   kStepLimit) &&
               Running();
    }
    // The main page is shown once the version text of its fixed layer is: bright pixels at
    // (270, 24) where the curtain and the fade show none.
    bool ShowsTheMainPage() {
        return ShowsPicture([](const WindowImage& image) {
            for (int y = 24; y < 40; y++)
                for (int x = 270; x < 300; x++)
                    if (Near(image.At(x, y), 0xFFFFFF)) return true;
            return false;
        });
    }
    // A click on NEW GAME at (px, py) turns to its page, whose three buttons lie across y
    // 255-279.
    bool ToTheNewGamePage(int px, int py) {
        WindowImage before;
        if (!Capture(&before)) return false;
        ClickAt(px, py);
        return ShowsPicture([&](const WindowImage& now) {
            return Differs(now, before, Box{60, 258, 600, 276});
        });
    }
    void Tool(const std::string& command) { x.Run("xdotool " + command); }
    // The pointer to game pixel (px, py) and a left click there.
    void ClickAt(int px, int py) {
        Tool("mousemove --sync --window " + window + " " + std::to_string(px) + " " +
             std::to_string(py));
        Tool("click 1");
    }
    // A close request (SDL turns the signal into its quit event); the exit code.
    int Close() {
        if (!Running()) return exitCode;
        kill(pid, SIGTERM);
        exitCode = WaitProgram(pid, kStepLimit);
        pid = -1;
        return exitCode;
    }

    std::string window;

private:
    static constexpr std::chrono::seconds kStepLimit{120};
    // A sanitizer build sharing two cores with other tests can take over two minutes to
    // open its window.
    static constexpr std::chrono::seconds kWindowLimit{360};
    const XSession& x;
    std::string folder;
    mutable pid_t pid = -1;
    mutable int exitCode = -1;
};

// A machine where the sound library finds no card (here: ALSA with an empty configuration):
// the game's own "No sound driver found!" box, and none of the library's own lines.
TEST_F(ThequilRun, NoSoundCardShowsTheGamesBoxOnly) {
    XSession x;
    std::string why;
    if (!x.Open(folder.path + "/xvfb.log", &why)) GTEST_SKIP() << why;
    PutGeneratedData(folder.path);
    std::ofstream(folder.path + "/empty-alsa.conf").close();
    RunResult r =
        RunProgram(folder.path,
                   SdlEnvironment(x, {"SDL_AUDIODRIVER=alsa",
                                      "ALSA_CONFIG_PATH=" + folder.path + "/empty-alsa.conf",
                                      "QUIL_USER_DIR=" + folder.path + "/user",
                                      "QUIL_MSGBOX=ok,ok,ok", "QUIL_EXIT_AFTER_FRAMES=20"}),
                   {Binary()});
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_NE(r.stderrText.find("[message box] Sound initialization error\nNo sound driver found!"),
              std::string::npos)
        << r.stderrText;
    EXPECT_EQ(r.stderrText.find("ALSA"), std::string::npos) << r.stderrText;
}

// The X server goes while the game runs (a Ctrl-C under xvfb-run ends Xvfb as well): the X
// library ends the program at once ("XIO: fatal IO error", status 1), and the settings are
// written all the same, where they stayed as the start made them (empty).
TEST_F(ThequilRun, ALostDisplayStillWritesTheSettings) {
    XSession x;
    std::string why;
    if (!x.Open(folder.path + "/xvfb.log", &why)) GTEST_SKIP() << why;
    PutGeneratedData(folder.path);
    const pid_t pid = StartInAWindowUntilAShot(x, folder.path, 10);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(ReadFile(folder.path + "/THEQUIL.INI"), "") << "made empty at start";
    if (!x.EndServer()) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        GTEST_SKIP() << "the display " << x.Display() << " is not ours to end";
    }
    const int exitCode = WaitProgram(pid, std::chrono::seconds(60));
    const std::string err = ReadFile(folder.path + "/sdl.txt");
    EXPECT_EQ(exitCode, 1) << err;
    EXPECT_EQ(err.find("AddressSanitizer"), std::string::npos) << err;  // no thread outlives it
    EXPECT_EQ(ReadFile(folder.path + "/THEQUIL.INI"), firstRunSettingsLines) << err;
    EXPECT_FALSE(fs::exists(folder.path + "/THEQUIL.INI.TMP"));
}

// Where the display has the fonts for a box, "No sound driver found!" waits for OK: a SIGTERM
// (or a terminal's Ctrl-C) meanwhile answers it, and the program shuts down as on a close,
// the settings written. (Without such fonts the box is not shown and the run goes on into the
// menu before the signal comes: the same end.)
TEST_F(ThequilRun, ASignalEndsTheRunWhileABoxWaits) {
    XSession x;
    std::string why;
    if (!x.Open(folder.path + "/xvfb.log", &why)) GTEST_SKIP() << why;
    PutGeneratedData(folder.path);
    std::ofstream(folder.path + "/empty-alsa.conf").close();
    const std::string errPath = folder.path + "/sdl.txt";
    const pid_t pid =
        StartProgram(folder.path,
                     SdlEnvironment(x, {"SDL_AUDIODRIVER=alsa",
                                        "ALSA_CONFIG_PATH=" + folder.path + "/empty-alsa.conf",
                                        "QUIL_USER_DIR=" + folder.path + "/user"}),
                     {Binary()}, errPath);
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(WaitFor(
        [&] { return ReadFile(errPath).find("No sound driver found!") != std::string::npos; },
        std::chrono::seconds(120)))
        << ReadFile(errPath);
    kill(pid, SIGTERM);
    EXPECT_EQ(WaitProgram(pid, std::chrono::seconds(30)), 0) << ReadFile(errPath);
    EXPECT_EQ(ReadFile(folder.path + "/THEQUIL.INI"), firstRunSettingsLines) << ReadFile(errPath);
}

// The figure after `label` in the statistics box's text; -1 when it is not there.
double StatisticsFigure(const std::string& text, const std::string& label) {
    const size_t at = text.find(label);
    return at == std::string::npos ? -1 : std::atof(text.c_str() + at + label.size());
}

// The SDL window presents in step with the display: the idle menu runs at most one frame a
// refresh (our Xvfb: 60 Hz), where it ran hundreds a second and took a core. Headless runs
// stay unpaced: 600 frames take far less than the 10 s they would at 60 a second.
TEST_F(ThequilRun, TheWindowIsPacedByTheDisplayHeadlessIsNot) {
    PutGeneratedData(folder.path);
    const auto start = std::chrono::steady_clock::now();
    RunResult headless = RunHeadless({"QUIL_EXIT_AFTER_FRAMES=600"});
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(headless.exitCode, 0) << headless.stderrText;
    EXPECT_LT(took, std::chrono::seconds(8));

    XSession x;
    std::string why;
    if (!x.Open(folder.path + "/xvfb.log", &why)) GTEST_SKIP() << why;
    const bool ownServer = std::getenv("DISPLAY") == nullptr || !*std::getenv("DISPLAY");
    const pid_t pid = StartInAWindowUntilAShot(x, folder.path, 30);
    ASSERT_GT(pid, 0);
    // Once the menu runs, four seconds of it: more than 64 frames at any pace.
    std::this_thread::sleep_for(std::chrono::seconds(4));
    kill(pid, SIGTERM);
    EXPECT_EQ(WaitProgram(pid, std::chrono::seconds(60)), 0);
    const std::string box = ReadFile(folder.path + "/sdl.txt");
    const double recent = StatisticsFigure(box, "Last  64 frames fps = ");
    EXPECT_GT(recent, 10) << box;  // still running
    EXPECT_LE(recent, ownServer ? 66 : 250) << box;
}

// The SDL window for real: the menu drawn, the pointer and a click through the X server,
// a capture of the window, and a clean end on the close request.
TEST_F(ThequilRun, SdlWindowUnderAnXServer) {
    XSession x;
    std::string why;
    if (!x.Open(folder.path + "/xvfb.log", &why)) GTEST_SKIP() << why;
    if (!OnPath("xdotool") || !OnPath("xwd")) GTEST_SKIP() << "xdotool or xwd missing";
    PutGeneratedData(folder.path);
    int quitX = 0, quitY = 0, newGameX = 0, newGameY = 0;
    ASSERT_TRUE(LayoutPoint(folder.path, 1, 2, 7, &quitX, &quitY));
    ASSERT_TRUE(LayoutPoint(folder.path, 1, 2, 1, &newGameX, &newGameY));
    SdlGame game(x, folder.path);
    game.Start();
    ASSERT_TRUE(game.FindWindow()) << game.Log() << game.Stacks();
    ASSERT_TRUE(game.Running()) << game.Log();
    x.Run("xdotool windowfocus --sync " + game.window);
    game.Tool("mousemove --sync --window " + game.window + " 600 440");

    ASSERT_TRUE(game.ShowsTheMainPage()) << "the version text\n" << game.Log();
    WindowImage shown;
    ASSERT_TRUE(game.Capture(&shown));
    ASSERT_EQ(shown.width, 640);  // unscaled: window pixels are game pixels
    ASSERT_EQ(shown.height, 480);

    // The pointer on QUIT lights the button.
    game.Tool("mousemove --sync --window " + game.window + " " + std::to_string(quitX) + " " +
              std::to_string(quitY));
    const Box quit{quitX - 60, quitY - 8, quitX + 60, quitY + 8};
    ASSERT_TRUE(game.ShowsPicture([&](const WindowImage& now) {
        return Differs(now, shown, quit);
    })) << "QUIT lit\n"
        << game.Log();

    ASSERT_TRUE(game.ToTheNewGamePage(newGameX, newGameY)) << "the new-game page\n" << game.Log();

    EXPECT_EQ(game.Close(), 0) << game.Log();  // a normal end
    std::string out = game.Errors();
    EXPECT_NE(out.find("Frames="), std::string::npos) << out;  // the statistics box at exit
    PngImage shot;
    ASSERT_TRUE(ReadPng(folder.path + "/shot.png", &shot)) << out;
    ASSERT_EQ(shot.width, 640);
    ASSERT_EQ(shot.height, 480);
    EXPECT_TRUE(HasSeveralColours(shot));
}

// The saves and demos of a folder (QUIL*.SAV, QDMO*.SAV) and its list, by name, with their bytes.
std::map<std::string, std::string> SavesAndDemos(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        const bool save = name.size() > 8 && name.substr(name.size() - 4) == ".SAV" &&
                          (name.rfind("QUIL", 0) == 0 || name.rfind("QDMO", 0) == 0);
        if (e.is_regular_file() && (save || name == "QUILDEMO.LST"))
            files[e.path().string()] = ReadFile(e.path().string());
    }
    return files;
}

uint32_t Le32At(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(bytes[at + i]);
    return v;
}

// The DEMO button on the new-game page, clicked through the input events: the list plays its
// demos, each from the load of its save (a missing demo skips its entry). A few seconds into
// the third demo that runs (the second while fewer are built), Esc hands the game over,
// Shift+Esc leaves it for the menu without saving and Esc there quits: no error, the saves,
// demos and list as they were, no save on C:, nothing written to HOME or XDG_DATA_HOME.
TEST_F(ThequilRun, TheDemoButtonPlaysTheListAndHandsTheGameOver) {
    const std::string home = folder.path + "/home", xdg = folder.path + "/xdg",
                      user = folder.path + "/user", events = folder.path + "/events.bin";
    for (const std::string& f : {home, xdg}) fs::create_directories(f);
    PutGeneratedData(folder.path, true);
    const auto gameFilesBefore = SavesAndDemos(folder.path);

    // When each demo of the list that has a file starts, from its events' times: a demo runs
    // from its save's play time (none: 0) to its last event.
    std::vector<double> demoMs;
    std::vector<int> demoNumbers;
    std::istringstream list(ReadFile(folder.path + "/QUILDEMO.LST"));
    for (std::string line; std::getline(list, line);) {
        const int n = std::atoi(line.c_str());
        if (n > 10000 || n < 0) continue;
        char name[32];
        std::snprintf(name, sizeof name, "/QDMO%03d.SAV", n);
        const std::string demo = ReadFile(folder.path + name);
        if (demo.size() < 16) continue;
        std::snprintf(name, sizeof name, "/QUIL%03d.SAV", n);
        const std::string save = ReadFile(folder.path + name);
        const uint32_t base = save.size() > 100 ? 1024 * Le32At(save, 96) : 0;
        demoMs.push_back((Le32At(demo, demo.size() - 16) - base) * 1000.0 / 1024.0);
        demoNumbers.push_back(n);
    }
    ASSERT_GE(demoMs.size(), 2u) << "the generated list has the first two parts' demos";
    const size_t quitIn = std::min<size_t>(demoMs.size(), 3) - 1;

    int newX = 0, newY = 0;
    ASSERT_TRUE(LayoutPoint(folder.path, 1, 2, 1, &newX, &newY));
    const uint32_t newGame = static_cast<uint32_t>(newY) << 16 | static_cast<uint32_t>(newX);
    const uint32_t demoButton = 260u << 16 | 480u;
    double start = 5150;  // the DEMO button's release: the first demo loads
    for (size_t i = 0; i < quitIn; i++) start += demoMs[i] + 500;  // each load takes a frame
    const uint32_t quit = static_cast<uint32_t>(start) + 5000;
    WriteEvents(events, {{{3000, 0x200, 0, newGame},
                          {3100, 0x201, 1, newGame},
                          {3150, 0x202, 0, newGame},
                          {5000, 0x200, 0, demoButton},
                          {5100, 0x201, 1, demoButton},
                          {5150, 0x202, 0, demoButton},
                          {quit, 0x100, 0x1B, 0},
                          {quit + 50, 0x101, 0x1B, 0},
                          {quit + 1000, 0x100, 0x10, 0},
                          {quit + 1100, 0x100, 0x1B, 0},
                          {quit + 1150, 0x101, 0x1B, 0},
                          {quit + 1200, 0x101, 0x10, 0},
                          {quit + 5000, 0x100, 0x1B, 0},
                          {quit + 5050, 0x101, 0x1B, 0}}});
    const auto homeBefore = Snapshot(home), xdgBefore = Snapshot(xdg);
    RunResult r =
        RunProgram(folder.path,
                   {"QUIL_BACKEND=headless", "QUIL_USER_DIR=" + user, "HOME=" + home,
                    "XDG_DATA_HOME=" + xdg, "QUIL_CLOCK_STEP_MS=33", "QUIL_EVENTS=" + events},
                   {Binary()}, "", std::chrono::seconds(600));
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_FALSE(fs::exists(folder.path + "/ERROR.LOG")) << ReadFile(folder.path + "/ERROR.LOG");
    // The settings keep the slot of the last load: the demo that ran at the Esc.
    const std::string lastLoad = "LastUsedGameSlot=" + std::to_string(demoNumbers[quitIn]) + "\n";
    EXPECT_NE(ReadFile(folder.path + "/THEQUIL.INI").find(lastLoad), std::string::npos)
        << ReadFile(folder.path + "/THEQUIL.INI");
    EXPECT_TRUE(SavesAndDemos(folder.path) == gameFilesBefore)
        << "the saves, demos or list changed";
    if (fs::exists(user)) {
        EXPECT_TRUE(SavesAndDemos(user).empty()) << "a save on C:";
    }
    EXPECT_EQ(Snapshot(home), homeBefore);
    EXPECT_EQ(Snapshot(xdg), xdgBefore);
}

// The DEMO button in the SDL window under an X server (vsync asked for; Xvfb's 60 Hz): D1, the
// new game's demo, plays in demo time, its frames kept to 33 ms in real time, and reaches its
// stop in 109 (the ring-lock door open under fire) as it does headless, from whatever draws
// the menu made meanwhile. The list holds D1 alone; the game names the scene each demo played
// out in (QUIL_DEMO_NOTES). The host's audio takes the music's pieces when it has played them,
// at frames of its own: in demo time the music draws apart, so the game's draws stay the
// recording's.
TEST_F(ThequilRun, TheDemoButtonPlaysD1ToItsStopInAWindow) {
    XSession x;
    std::string why;
    if (!x.Open(folder.path + "/xvfb.log", &why)) GTEST_SKIP() << why;
    if (!OnPath("xdotool") || !OnPath("xwd")) GTEST_SKIP() << "xdotool or xwd missing";
    PutGeneratedData(folder.path, true);
    ASSERT_TRUE(fs::exists(folder.path + "/QDMO10000.SAV"));
    std::ofstream(folder.path + "/QUILDEMO.LST") << "10000\r\n";
    int newGameX = 0, newGameY = 0;
    ASSERT_TRUE(LayoutPoint(folder.path, 1, 2, 1, &newGameX, &newGameY));

    SdlGame game(x, folder.path);
    game.Start({"QUIL_DEMO_NOTES=1"});
    ASSERT_TRUE(game.FindWindow()) << game.Log() << game.Stacks();
    x.Run("xdotool windowfocus --sync " + game.window);
    ASSERT_TRUE(game.ShowsTheMainPage()) << game.Log();
    ASSERT_TRUE(game.ToTheNewGamePage(newGameX, newGameY)) << "the new-game page\n" << game.Log();
    // The page's buttons come in with a fade: DEMO takes a click once they stand.
    const std::string played = "thequil: demo 10000 played out in scene ";
    const std::string started = "thequil: demo 10000 starts";
    ASSERT_TRUE(WaitFor(
        [&] {
            if (game.Errors().find(started) != std::string::npos || !game.Running()) return true;
            game.ClickAt(480, 260);
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            return false;
        },
        std::chrono::seconds(120)))
        << game.Log();
    // D1 runs some minutes of real time; a slow machine only plays it slower.
    const bool ended =
        WaitFor([&] { return !game.Running() || game.Errors().find(played) != std::string::npos; },
                std::chrono::seconds(1200));
    const std::string out = game.Errors();
    EXPECT_EQ(game.Close(), 0) << game.Log();
    ASSERT_TRUE(ended && out.find(played) != std::string::npos) << out;
    EXPECT_EQ(std::atoi(out.c_str() + out.find(played) + played.size()), 109) << out;
    EXPECT_FALSE(fs::exists(folder.path + "/ERROR.LOG")) << ReadFile(folder.path + "/ERROR.LOG");
}

}  // namespace
