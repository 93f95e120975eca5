/*
 * Tests the registry emulation. It covers string and dword values in two separate hives, with key
 * and value names matched regardless of case. A text store file reloads what was written and skips
 * any line it cannot parse whole. Short buffers, missing values, bad hives and wrong types each
 * give their own result code, and deleting a key removes everything below it.
 */
#include <cstring>
#include <string>

#include "platform/registry.h"
#include "platform_fixture.h"

namespace {

using Registry = PlatformTest;

const char* quilKey = "Software\\Tarnvale - The Quil";

// Returns the value read, or else its result code in angle brackets, so a failure shows up in the
// expected string; an absent key or value reads as <2> in these tests.
std::string Read(int hive, const char* key, const char* value = nullptr) {
    char buf[256];
    int r = PlatRegReadString(hive, key, value, buf, sizeof buf);
    return r == regOk ? std::string(buf) : std::string("<").append(std::to_string(r)).append(">");
}

TEST_F(Registry, TextStoreRoundTrip) {
    std::string store = root + "/user/registry.txt";
    ASSERT_TRUE(PlatRegUseFile(store.c_str()));
    // Tab, newline, backslash and carriage return must all survive the store's escaping to be read
    // back equal.
    const char* odd = "tab\there\nnew line \\back\\slash\r";
    EXPECT_EQ(PlatRegWriteString(hkLocalMachine, quilKey, nullptr, "C:\\Games\\The Quil"), regOk);
    // An empty value name writes the key's default value: the later read with no value name finds
    // "3".
    EXPECT_EQ(
        PlatRegWriteString(hkLocalMachine, "Software\\Tarnvale - The Quil\\install_type", "", "3"),
        regOk);
    EXPECT_EQ(PlatRegWriteString(hkCurrentUser, "Software\\Odd", "Name With Spaces", odd), regOk);
    EXPECT_EQ(PlatRegWriteDword(hkCurrentUser, "Software\\Policies", "NoDriveTypeAutoRun", 0x95),
              regOk);
    EXPECT_EQ(PlatRegCreateKey(hkCurrentUser, "Software\\Empty\\Key"), regOk);

    // The memory store hides the file's contents; reloading the same file must bring every value
    // back, which shows each write reached the file.
    PlatRegUseMemory();
    EXPECT_EQ(Read(hkLocalMachine, quilKey), "<2>");
    ASSERT_TRUE(PlatRegUseFile(store.c_str()));

    EXPECT_EQ(Read(hkLocalMachine, quilKey), "C:\\Games\\The Quil");
    // The key, given here in upper case, still matches the mixed-case name it was written under.
    EXPECT_EQ(Read(hkLocalMachine, "SOFTWARE\\TARNVALE - THE QUIL\\INSTALL_TYPE"), "3");
    EXPECT_EQ(Read(hkCurrentUser, "software\\odd", "name with spaces"), odd);
    uint32_t n = 0;
    EXPECT_EQ(PlatRegReadDword(hkCurrentUser, "Software\\Policies", "NoDriveTypeAutoRun", &n),
              regOk);
    EXPECT_EQ(n, 0x95u);
    EXPECT_TRUE(PlatRegKeyExists(hkCurrentUser, "Software\\Empty\\Key"));
    // Creating a nested key makes its parent exist too.
    EXPECT_TRUE(PlatRegKeyExists(hkCurrentUser, "Software\\Empty"));
    // Hives are apart.
    EXPECT_EQ(Read(hkCurrentUser, quilKey), "<2>");
}

TEST_F(Registry, BadLinesInStoreAreDropped) {
    // Store lines hold tab-separated type, hive, key, value name and data, with backslashes
    // doubled; each bad line is dropped on its own while the good lines around it load.
    WriteHost("user/registry.txt",
              "str\tHKLM\tSoftware\\\\A\t\tgood\n"
              "str\tHKXX\tSoftware\\\\B\t\tbad hive\n"
              "dword\tHKCU\tSoftware\\\\C\tv\tnot a number\n"
              "str\tHKLM\tSoftware\\\\D\t\tbad escape \\q\n"
              "garbage\n"
              "str\tHKLM\tSoftware\\\\F\t\t" +
                  std::string(70000, 'f') +
                  "\n"
                  "str\tHKLM\tSoftware\\\\E\t\tno final newline");
    ASSERT_TRUE(PlatRegUseFile((root + "/user/registry.txt").c_str()));
    EXPECT_EQ(Read(hkLocalMachine, "Software\\A"), "good");
    EXPECT_FALSE(PlatRegKeyExists(hkLocalMachine, "Software\\B"));
    EXPECT_FALSE(PlatRegKeyExists(hkCurrentUser, "Software\\C"));
    EXPECT_FALSE(PlatRegKeyExists(hkLocalMachine, "Software\\D"));
    EXPECT_FALSE(PlatRegKeyExists(hkLocalMachine, "Software\\F"));  // too long: not cut short
    EXPECT_EQ(Read(hkLocalMachine, "Software\\E"), "no final newline");
}

TEST_F(Registry, ReadsWritesAndDeletes) {
    // Four bytes hold three characters and a terminator, so the seven-character value cannot fit.
    char small[4];
    std::strcpy(small, "xyz");
    EXPECT_EQ(PlatRegWriteString(hkLocalMachine, quilKey, nullptr, "toolong"), regOk);
    EXPECT_EQ(PlatRegReadString(hkLocalMachine, quilKey, nullptr, small, sizeof small),
              regMoreData);
    // A read that does not fit leaves an empty string, not a cut-off one.
    EXPECT_STREQ(small, "");
    EXPECT_EQ(PlatRegReadString(hkLocalMachine, quilKey, "missing", small, sizeof small),
              regNotFound);
    // Hive 3 is neither of the two hives used here and is refused.
    EXPECT_EQ(PlatRegReadString(3, quilKey, nullptr, small, sizeof small), regInvalid);
    // A key name made only of separators is refused.
    EXPECT_EQ(PlatRegWriteString(hkLocalMachine, "\\\\", nullptr, "x"), regInvalid);
    uint32_t n;
    EXPECT_EQ(PlatRegReadDword(hkLocalMachine, quilKey, nullptr, &n), regInvalid);  // a string

    EXPECT_EQ(PlatRegWriteString(hkLocalMachine, "Software\\Tarnvale - The Quil\\cd1path", nullptr,
                                 "D:\\"),
              regOk);
    // Deleting the key, named here in lower case, removes its subkey too but leaves its parent.
    EXPECT_EQ(PlatRegDeleteKey(hkLocalMachine, "software\\tarnvale - the quil"), regOk);
    EXPECT_FALSE(PlatRegKeyExists(hkLocalMachine, "Software\\Tarnvale - The Quil\\cd1path"));
    EXPECT_TRUE(PlatRegKeyExists(hkLocalMachine, "Software"));
    EXPECT_EQ(PlatRegDeleteKey(hkLocalMachine, quilKey), regNotFound);
    // A key whose name only starts like the deleted one stays.
    EXPECT_EQ(PlatRegWriteString(hkLocalMachine, "Software\\AB", nullptr, "1"), regOk);
    EXPECT_EQ(PlatRegWriteString(hkLocalMachine, "Software\\A", nullptr, "1"), regOk);
    EXPECT_EQ(PlatRegDeleteKey(hkLocalMachine, "Software\\A"), regOk);
    EXPECT_EQ(Read(hkLocalMachine, "Software\\AB"), "1");
}

}  // namespace
