// The driver: messages, the log, key waits, the summary; and the tool run end to end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/tunemelt/decode_helpers.h"
#include "tests/tunemelt/mpeg_fixtures.h"
#include "tunemelt/console.h"
#include "tunemelt/driver.h"

namespace fs = std::filesystem;

namespace {

// Reads the whole file as bytes and copies them unchanged into a string, so the log and the
// captured console can be searched as text.
std::string FileText(const char* path) {
    std::vector<uint8_t> bytes = ReadWholeFile(path);
    return std::string(bytes.begin(), bytes.end());
}

// In an empty folder the driver still runs to the end: zero files, a space request of 0 bytes, a
// summary of 0 of 0 and no errors. It waits for a key twice.
TEST(Driver, EmptyFolderRun) {
    TemporaryFolder folder("empty");
    CapturedConsole console;
    // The counters checked below, such as keyWaitCount and errorCount, are globals that other
    // tests also drive, so they are reset before the run.
    ResetDriverState();
    EXPECT_EQ(RunUnpacker(), 0);
    std::string text = console.Text();
    // rfind with position 0 can only match at the start, so a result of 0 means the console text
    // begins with the banner.
    EXPECT_EQ(text.rfind("Tunemelt - ", 0), 0u);
    EXPECT_NE(text.find("0 compressed music files found\n"), std::string::npos);
    EXPECT_NE(text.find("Please make sure you have 0 bytes (0Mb) free disk space\n\n"),
              std::string::npos);
    EXPECT_NE(text.find("Sucessfully unpacked 0 of total 0 music files"), std::string::npos);
    EXPECT_NE(text.find("No errors registered.\n\n"), std::string::npos);
    // The errors test sees five waits with three errors, three more than the two here.
    EXPECT_EQ(keyWaitCount, 2);
    std::string log = FileText("TUNEMELT.LOG");
    EXPECT_EQ(log.rfind("0 compressed music files found\n", 0), 0u);  // no banner in the log
    // Unlike the continue prompt in the errors test, the closing prompt is also written to the
    // log.
    EXPECT_NE(log.find("press any key to end ...\n"), std::string::npos);
}

TEST(Driver, TheSpaceAskedForIsElevenTimesThePackedFiles) {
    TemporaryFolder folder("space");
    CapturedConsole console;
    ResetDriverState();
    // 100,000 + 90,000 + 5 packed bytes: 11 x 190,005 = 2,090,055 bytes, 1 MB after dropping
    // the remainders of two divisions by 1024.
    WriteWholeFile("A.SNC", std::vector<uint8_t>(100000, 'X'));
    WriteWholeFile("B.SNC", std::vector<uint8_t>(90000, 'X'));
    // The lower-case extension still counts, since three files are reported found.
    WriteWholeFile("C.snc", std::vector<uint8_t>(5, 'X'));
    // The return value, and any errors the 'X' contents cause, are not checked here; only the
    // count and the space request are.
    RunUnpacker();
    const std::string text = console.Text();
    EXPECT_NE(text.find("3 compressed music files found\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Please make sure you have 2090055 bytes (1Mb) free disk space\n\n"),
              std::string::npos)
        << text;
}

// Three one-byte files each fail when their header is read. Every failure adds to errorCount and
// writes an ERROR IN line to the log, but the continue prompt appears on the console only.
TEST(Driver, ErrorsAreCountedShownAndLoggedWithoutThePrompt) {
    TemporaryFolder folder("errors");
    CapturedConsole console;
    ResetDriverState();
    for (const char* name : {"A.SNC", "B.SNC", "C.SNC"}) WriteWholeFile(name, {'X'});
    RunUnpacker();
    EXPECT_EQ(errorCount, 3);
    EXPECT_EQ(keyWaitCount, 5);
    std::string text = console.Text();
    // Only the text up to the opening angle bracket is checked.
    EXPECT_NE(text.find("Tunemelt - 3 errors registered\nPlease email TUNEMELT.LOG to <"),
              std::string::npos);
    EXPECT_NE(text.find("press any key to continue...\n"), std::string::npos);
    std::string log = FileText("TUNEMELT.LOG");
    EXPECT_NE(log.find("\nERROR IN: READ FILE HEADER\n"), std::string::npos);
    EXPECT_EQ(log.find("press any key to continue"), std::string::npos);
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-zero-length"
TEST(Driver, MessagesEmptyAndCut) {
    CapturedConsole console;
    ResetDriverState();
    PrintMessage("%s", "");
    PrintMessage("");
    std::string longText(150, 'x');
    PrintMessage("%s", longText.c_str());
    ReportError("");
    std::string text = console.Text();
    EXPECT_NE(text.find("<EMPTY>"), std::string::npos);
    // The long message line ends in x's followed directly by its newline, and ReportError's line
    // comes right after it.
    EXPECT_NE(text.find(std::string(99, 'x') + "\nERROR IN: <ERROR>\n"), std::string::npos);
    EXPECT_EQ(errorCount, 1);
}
#pragma GCC diagnostic pop

// The first run renames QUILDEMO.EX_ to QUILDEMO.EXE. A second run with a new .EX_ present leaves
// the existing .EXE in place and the .EX_ where it is.
TEST(Driver, RenamesTheDemoProgramUnlessItExists) {
    TemporaryFolder folder("rename");
    CapturedConsole console;
    ResetDriverState();
    WriteWholeFile("QUILDEMO.EX_", {'M', 'Z'});
    RunUnpacker();
    EXPECT_TRUE(fs::exists("QUILDEMO.EXE"));
    EXPECT_FALSE(fs::exists("QUILDEMO.EX_"));
    WriteWholeFile("QUILDEMO.EX_", {'N', 'E', 'W'});
    ResetDriverState();
    RunUnpacker();
    // A size of 2 bytes shows the first 'M','Z' file was kept, not the three-byte new one.
    EXPECT_EQ(ReadWholeFile("QUILDEMO.EXE").size(), 2u);
    EXPECT_TRUE(fs::exists("QUILDEMO.EX_"));
}

// The QUIL_BINARY_DIR environment variable overrides the compiled-in build directory; the tool
// lies at tunemelt/tunemelt below it.
std::string ToolPath() {
    const char* binary = std::getenv("QUIL_BINARY_DIR");
    return std::string(binary ? binary : QUIL_BINARY_DIR_DEFAULT) + "/tunemelt/tunemelt";
}

// The tool itself, with standard input not a terminal: no wait, exit code -1.
TEST(Tool, ConvertsAFolderAndExitsWithMinusOne) {
    const std::string tool = ToolPath();
    if (!fs::exists(tool)) GTEST_SKIP() << "tunemelt binary not built";
    TemporaryFolder folder("tool");
    std::vector<uint8_t> stream = MakeLayer1Stream(5, 0, 0, 14, 24, 4);
    // Each .SND is expected to be this last argument plus 32 bytes: 5 x 384 x 4 = 7680, so 7712
    // bytes for MUSIC01.
    WriteWholeFile("MUSIC01.SNC", MakePackedFile(stream, 44100, 2, 5 * 384 * 4));
    // Both files hold the same five-frame stream, but MUSIC02 declares 4 x 384 x 4 = 6144 bytes
    // and is expected at 32 + 6144. The output length therefore follows the declared size, not the
    // stream.
    WriteWholeFile("MUSIC02.SNC", MakePackedFile(stream, 44100, 2, 4 * 384 * 4));
    // The shell takes standard input from /dev/null, so it is not a terminal, and sends both
    // output streams to console.txt.
    int status = std::system((tool + " < /dev/null > console.txt 2>&1").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    // The status keeps only the low 8 bits of the exit code, so -1 reads as 255.
    EXPECT_EQ(WEXITSTATUS(status), 255);
    EXPECT_EQ(fs::file_size("MUSIC01.SND"), 32u + 5 * 384 * 4);
    EXPECT_EQ(fs::file_size("MUSIC02.SND"), 32u + 4 * 384 * 4);
    // A converted packed file is removed.
    EXPECT_FALSE(fs::exists("MUSIC01.SNC"));
    std::string text = FileText("console.txt");
    EXPECT_NE(text.find("Sucessfully unpacked 2 of total 2 music files"), std::string::npos);
    std::string log = FileText("TUNEMELT.LOG");
    EXPECT_NE(log.find("Sucessfully unpacked 2 of total 2 music files"), std::string::npos);
    EXPECT_NE(log.find("No errors registered."), std::string::npos);
}

// Any argument (a request for help included) is not a go: one usage line on standard error,
// exit status 2, and the folder's packed files, the demo program and the log untouched.
TEST(Tool, AnyArgumentPrintsTheUsageAndTouchesNoFile) {
    const std::string tool = ToolPath();
    if (!fs::exists(tool)) GTEST_SKIP() << "tunemelt binary not built";
    TemporaryFolder folder("usage");
    const std::string outside = folder.path + "-out";
    fs::create_directories(outside);
    const std::vector<uint8_t> packed =
        MakePackedFile(MakeLayer1Stream(5, 0, 0, 14, 24, 4), 44100, 2, 5 * 384 * 4);
    WriteWholeFile("MUSIC01.SNC", packed);
    WriteWholeFile("QUILDEMO.EX_", {1, 2});
    // Each string is pasted unquoted into the shell command line: "''" passes one empty argument
    // and "a b" passes two.
    for (const char* arguments : {"--help", "-h", "/?", "MUSIC01.SNC", "''", "a b"}) {
        SCOPED_TRACE(arguments);
        const int status = std::system((tool + " " + arguments + " < /dev/null > '" + outside +
                                        "/out.txt' 2> '" + outside + "/err.txt'")
                                           .c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2);
        EXPECT_EQ(FileText((outside + "/out.txt").c_str()), "");
        const std::string err = FileText((outside + "/err.txt").c_str());
        EXPECT_EQ(err.rfind("usage: tunemelt", 0), 0u) << err;
        // Exactly one newline means one usage line and nothing more.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(".")) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        // No log, no .EXE and no .SND may appear after any argument.
        EXPECT_EQ(names, (std::vector<std::string>{"MUSIC01.SNC", "QUILDEMO.EX_"}));
        EXPECT_EQ(ReadWholeFile("MUSIC01.SNC"), packed);
    }
    // The sibling folder lies outside folder.path, so it is removed here.
    fs::remove_all(outside);
}

}  // namespace
