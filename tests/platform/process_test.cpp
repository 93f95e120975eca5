/*
 * Tests starting host programs through a game-style path. Each argument reaches the program as one
 * unchanged string, with no shell to split, glob or run it. A path that maps to no file, or to a
 * file without execute permission, gives pid 0, and waiting on pid 0 fails.
 */
#include <sys/stat.h>

#include "platform/process.h"
#include "platform_fixture.h"

namespace {

using Programs = PlatformTest;

TEST_F(Programs, ArgumentsArriveAsGivenWithoutAShell) {
    // A host program "echoargs" that writes each argument on a line to its first argument.
    WriteHost("c/TOOLS/echoargs", "#!/bin/sh\nout=$1\nshift\nprintf '%s\\n' \"$@\" > \"$out\"\n");
    std::string tool = root + "/c/TOOLS/echoargs";
    ASSERT_EQ(chmod(tool.c_str(), 0755), 0);
    std::string out = root + "/args.txt";
    std::string trap = root + "/pwned";
    // The semicolon, the backticks and the $( ) would each create the trap file if any shell read
    // this argument.
    std::string nasty = "a b; touch " + trap + " `touch " + trap + "` $(touch " + trap + ")";
    const char* argv[] = {"ECHOARGS.EXE", out.c_str(), nasty.c_str(), "*", "", "\"q\"", nullptr};
    int pid = PlatStartProgram("C:\\TOOLS\\ECHOARGS.EXE", argv);
    ASSERT_GT(pid, 0);
    int code = -1;
    ASSERT_TRUE(PlatWaitProgram(pid, &code));
    EXPECT_EQ(code, 0);
    // The empty argument still arrives as its own empty line, and the quotes and the star come
    // through literally.
    EXPECT_EQ(ReadHost("args.txt"), nasty + "\n*\n\n\"q\"\n");
    EXPECT_FALSE(std::filesystem::exists(trap));
}

TEST_F(Programs, MissingOrNotRunnableProgramsDoNotStart) {
    const char* argv[] = {"X.EXE", nullptr};
    EXPECT_EQ(PlatStartProgram("C:\\NOPE\\X.EXE", argv), 0);
    WriteHost("c/plain.txt", "not a program");
    EXPECT_EQ(PlatStartProgram("C:\\PLAIN.TXT", argv), 0);
    EXPECT_EQ(PlatStartProgram("C:\\PLAIN.TXT", nullptr), 0);
    EXPECT_FALSE(PlatWaitProgram(0, nullptr));
}

}  // namespace
