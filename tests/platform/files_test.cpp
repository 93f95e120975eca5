/*
 * Tests how game paths, in DOS style with backslashes, drive letters and any case, map onto host
 * files below the fixture's root folder, and the hooks that inject failures into opens, reads and
 * writes. Paths go through PlatMapPath or PlatOpenFile, which match names without regard to case,
 * keep ".." from climbing above a drive's folder and send drive C to a folder c under root. Tests
 * change shared state: the current folder, drive folders and injected failures. PlatResetForTests
 * and PlatClearFileFailures drop that state where a later check needs it gone.
 */
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform_fixture.h"

namespace {

using Files = PlatformTest;

std::string ReadGame(const char* gamePath) {
    std::FILE* f = PlatOpenFile(gamePath, "rb");
    if (!f) return "<none>";
    std::string text;
    int c;
    while ((c = std::fgetc(f)) != EOF) text += static_cast<char>(c);
    std::fclose(f);
    return text;
}

TEST_F(Files, GamePathFindsFileInAnyCaseOnDisk) {
    const char* spellings[] = {"s/eng/music01.snd", "S/ENG/MUSIC01.SND", "s/Eng/Music01.Snd"};
    // Each round resets the platform and deletes both s and S, so only the spelling written this
    // round exists on disk.
    for (const char* onDisk : spellings) {
        SCOPED_TRACE(onDisk);
        PlatResetForTests(root.c_str());
        std::filesystem::remove_all(std::filesystem::path(root) / "s");
        std::filesystem::remove_all(std::filesystem::path(root) / "S");
        WriteHost(onDisk, "tune");
        EXPECT_EQ(ReadGame("S\\ENG\\MUSIC01.SND"), "tune");
        EXPECT_EQ(ReadGame("s\\eng\\music01.snd"), "tune");
        // A leading ".\" and a "." in the middle are dropped, so this resolves to the same file as
        // the plain path.
        EXPECT_EQ(ReadGame(".\\S\\.\\ENG\\MUSIC01.SND"), "tune");
        EXPECT_TRUE(PlatFileExists("S\\ENG\\MUSIC01.SND"));
        EXPECT_EQ(PlatFileSize("S\\ENG\\MUSIC01.SND"), 4);
    }
}

TEST_F(Files, DriveCGoesToPerUserFolderNeverTheRoot) {
    // C:\THEQUIL.INI lands at c/THEQUIL.INI under root, keeping the case the name was given in.
    std::FILE* f = PlatOpenFile("C:\\THEQUIL.INI", "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("AviPath=", f);
    std::fclose(f);
    EXPECT_EQ(ReadHost("c/THEQUIL.INI"), "AviPath=");
    EXPECT_FALSE(std::filesystem::exists("/THEQUIL.INI"));
    EXPECT_EQ(ReadGame("c:\\thequil.ini"), "AviPath=");
    // The root can never be a drive's folder.
    EXPECT_FALSE(PlatSetDriveFolder('C', "/"));
    EXPECT_FALSE(PlatSetDriveFolder('D', "/tmp/.."));
    EXPECT_EQ(ReadGame("C:\\THEQUIL.INI"), "AviPath=");
}

TEST_F(Files, DotDotNeverClimbsAboveItsRoot) {
    WriteHost("c/SAVE/QUIL001.SAV", "save");
    WriteHost("data/S/FONT.RES", "font");
    ASSERT_TRUE(PlatChangeFolder("C:\\SAVE"));
    struct Case {
        const char* game;
        const char* host;  // below root
    } cases[] = {
        {"C:\\..\\..\\..\\etc\\passwd", "c/etc/passwd"},
        {"C:\\SAVE\\..\\..\\QUIL001.SAV", "c/QUIL001.SAV"},
        {"..\\..\\..\\x", "c/x"},
        {"\\..\\y", "c/y"},
        {"C:quil001.sav", "c/SAVE/QUIL001.SAV"},
        {"quil001.sav", "c/SAVE/QUIL001.SAV"},
    };
    for (const Case& c : cases) {
        char host[PLAT_MAX_PATH];
        // Mapping an existing file gives its on-disk spelling, here QUIL001.SAV for quil001.sav.
        ASSERT_TRUE(PlatMapPath(c.game, host, sizeof host)) << c.game;
        EXPECT_EQ(std::string(host), root + "/" + c.host) << c.game;
    }
    // From C:\SAVE, the first ".." reaches the drive folder and the second stops there, so
    // SAVE\QUIL001.SAV is still found.
    EXPECT_EQ(ReadGame("..\\..\\SAVE\\QUIL001.SAV"), "save");
    // A current folder outside every drive is taken as it is.
    ASSERT_TRUE(PlatChangeFolder((root + "/data").c_str()));
    EXPECT_EQ(ReadGame("S\\FONT.RES"), "font");
}

TEST_F(Files, UnmappedDriveAndBadPathsFail) {
    char host[PLAT_MAX_PATH];
    // D has no folder yet and an empty path maps to nothing. A 4-byte buffer cannot hold the
    // mapped path, so mapping fails rather than cutting it short.
    EXPECT_FALSE(PlatMapPath("D:\\QUILCD.TAG", host, sizeof host));
    EXPECT_FALSE(PlatMapPath("", host, sizeof host));
    EXPECT_FALSE(PlatMapPath("C:\\THEQUIL.INI", host, 4));
    EXPECT_EQ(PlatOpenFile("D:\\QUILCD.TAG", "rb"), nullptr);
    EXPECT_EQ(PlatOpenFile("C:\\", "rb"), nullptr);  // a folder is not a file
    // A lower-case drive letter is accepted. A file written after the folder is set is then found
    // by an upper-case name.
    ASSERT_TRUE(PlatSetDriveFolder('d', (root + "/cd").c_str()));
    WriteHost("cd/QuilCD.tag", "1");
    EXPECT_TRUE(PlatFileExists("D:\\QUILCD.TAG"));
}

TEST_F(Files, IndexSeesFilesMadeBehindItsBack) {
    WriteHost("a.txt", "a");
    // This lookup runs before b.txt exists and records the folder's contents. The reads after it
    // must still find a file created later and one renamed later.
    EXPECT_FALSE(PlatFileExists("B.TXT"));  // indexes the folder
    WriteHost("b.txt", "b");
    EXPECT_EQ(ReadGame("B.TXT"), "b");
    std::filesystem::rename(std::filesystem::path(root) / "b.txt",
                            std::filesystem::path(root) / "Bee.Txt");
    EXPECT_EQ(ReadGame("BEE.TXT"), "b");
}

TEST_F(Files, FolderOperations) {
    // Folder names compare in any case, so c:\games reports pfExists. A missing parent makes the
    // create fail rather than build both levels.
    EXPECT_EQ(PlatCreateFolder("C:\\GAMES"), pfOk);
    EXPECT_EQ(PlatCreateFolder("c:\\games"), pfExists);
    EXPECT_EQ(PlatCreateFolder("C:\\NOPE\\DEEPER"), pfFailed);
    WriteHost("c/GAMES/x.snc", "12345");
    WriteHost("c/GAMES/Y.SNC", "1");
    WriteHost("c/GAMES/z.snd", "1");
    // The name is taken by a file, so no folder is made.
    EXPECT_EQ(PlatCreateFolder("C:\\GAMES\\X.SNC"), pfFailed);  // a file of that name
    EXPECT_EQ(PlatCreateFolder("C:\\GAMES\\SUB"), pfOk);
    EXPECT_FALSE(PlatRemoveFolder("C:\\GAMES"));  // not empty

    std::vector<std::string> names;
    PlatFindData d;
    // PlatFindFirst returns null when nothing matches, or else a handle with the first match
    // filled in. PlatFindNext fills the next match until it returns false, and the handle must be
    // closed. The pattern matches in any case, names come back in their on-disk case, and the test
    // expects Y.SNC listed before x.snc.
    PlatFind* find = PlatFindFirst("C:\\GAMES\\*.SNC", &d);
    ASSERT_NE(find, nullptr);
    do {
        names.push_back(d.name);
        if (names.back() == "x.snc") {
            EXPECT_EQ(d.size, 5u);
        }
    } while (PlatFindNext(find, &d));
    PlatFindClose(find);
    EXPECT_EQ(names, (std::vector<std::string>{"Y.SNC", "x.snc"}));

    names.clear();
    // "*.*" matches every entry, including "." and "..", which count as folders along with SUB: 3
    // of the 6 names.
    find = PlatFindFirst("C:\\GAMES\\*.*", &d);
    ASSERT_NE(find, nullptr);
    int folders = 0;
    do {
        names.push_back(d.name);
        folders += d.isFolder;
    } while (PlatFindNext(find, &d));
    PlatFindClose(find);
    EXPECT_EQ(names.size(), 6u);  // ".", "..", SUB and three files
    EXPECT_EQ(folders, 3);
    // A missing folder and a pattern with no match both return null rather than an empty handle.
    EXPECT_EQ(PlatFindFirst("C:\\NOPE\\*.*", &d), nullptr);
    EXPECT_EQ(PlatFindFirst("C:\\GAMES\\*.WAV", &d), nullptr);

    EXPECT_TRUE(PlatRemoveFolder("C:\\GAMES\\SUB"));
    EXPECT_TRUE(PlatRemoveFile("C:\\GAMES\\X.SNC"));
    // The second removal fails because the file is already gone.
    EXPECT_FALSE(PlatRemoveFile("C:\\GAMES\\X.SNC"));
    EXPECT_FALSE(PlatRemoveFile("C:\\GAMES"));  // folders are not removed as files
}

TEST_F(Files, RenameReplacesTarget) {
    WriteHost("c/SAVE.TMP", "new");
    WriteHost("c/QUIL000.SAV", "old");
    // Renaming replaces the existing target, and both names are matched in any case. Renaming the
    // now-missing SAVE.TMP fails.
    EXPECT_TRUE(PlatRenameFile("C:\\save.tmp", "C:\\QUIL000.SAV"));
    EXPECT_EQ(ReadGame("C:\\quil000.sav"), "new");
    EXPECT_FALSE(PlatFileExists("C:\\SAVE.TMP"));
    EXPECT_FALSE(PlatRenameFile("C:\\SAVE.TMP", "C:\\OTHER"));
}

}  // namespace

namespace {

TEST_F(Files, ListingTheCurrentFolderWithoutAFolderPart) {
    WriteHost("c/MUSIC/A.SNC", "1");
    WriteHost("c/MUSIC/b.snc", "1");
    WriteHost("c/MUSIC/QUIL001.SAV", "1");
    WriteHost("c/MUSIC/QUIL01.SAV", "1");
    ASSERT_TRUE(PlatChangeFolder("c:\\music"));
    char here[PLAT_MAX_PATH];
    // The current folder is reported as a host path in its on-disk case, MUSIC.
    PlatGetCurrentFolder(here, sizeof here);
    EXPECT_EQ(std::string(here), root + "/c/MUSIC");
    struct Case {
        const char* pattern;
        int count;
    } cases[] = {{"*.SNC", 2}, {"C:*.snc", 2}, {"QUIL???.SAV", 1}, {"*", 6}, {"\\MUSIC\\*.SAV", 2}};
    for (const Case& c : cases) {
        PlatFindData d;
        int n = 0;
        PlatFind* find = PlatFindFirst(c.pattern, &d);
        // A null handle means no match, and there is nothing to close.
        if (find) {
            do ++n;
            while (PlatFindNext(find, &d));
            PlatFindClose(find);
        }
        EXPECT_EQ(n, c.count) << c.pattern;
    }
}

TEST_F(Files, InjectedWriteOpenFailuresHoldUnderTheirFolder) {
    WriteHost("game/OLD.TXT", "old");
    WriteHost("game/SUB/OLD.TXT", "old");
    ASSERT_TRUE(PlatChangeFolder("game"));
    // "." names the current game folder, and the failure covers it and every folder below.
    ASSERT_TRUE(PlatInjectWriteOpenFailure("."));
    // Any open for writing or update under the folder fails, reading still works.
    for (const char* mode : {"wb", "at", "r+b", "w+"}) {
        EXPECT_EQ(PlatOpenFile("NEW.TXT", mode), nullptr) << mode;
        EXPECT_EQ(PlatOpenFile("SUB\\OLD.TXT", mode), nullptr) << mode;
    }
    EXPECT_EQ(ReadGame("OLD.TXT"), "old");
    // A failed open creates no file.
    EXPECT_FALSE(std::filesystem::exists(root + "/game/NEW.TXT"));
    // Outside it (a folder of a similar name, drive C:) nothing changes.
    WriteHost("gamex/A.TXT", "");
    // gamex starts with the same letters as game, so the folder check has to compare whole folder
    // names.
    std::FILE* beside = PlatOpenFile("..\\gamex\\A.TXT", "wb");
    ASSERT_NE(beside, nullptr);
    std::fclose(beside);
    std::FILE* onC = PlatOpenFile("C:\\A.TXT", "wb");
    ASSERT_NE(onC, nullptr);
    std::fclose(onC);
    // A second folder adds to the first; clearing forgets both; so does a reset.
    ASSERT_TRUE(PlatInjectWriteOpenFailure("C:\\"));
    EXPECT_EQ(PlatOpenFile("C:\\A.TXT", "wb"), nullptr);
    PlatClearFileFailures();
    std::FILE* again = PlatOpenFile("NEW.TXT", "wb");
    ASSERT_NE(again, nullptr);
    std::fclose(again);
    ASSERT_TRUE(PlatInjectWriteOpenFailure("C:\\"));
    PlatResetForTests(root.c_str());
    std::FILE* afterReset = PlatOpenFile("C:\\A.TXT", "wb");
    ASSERT_NE(afterReset, nullptr);
    std::fclose(afterReset);
}

TEST_F(Files, InjectedShortWritesStopAfterTheirBytes) {
    const std::string data(5000, 'q');
    struct Case {
        int64_t bytes;
        size_t chunk;  // bytes per fwrite
    };
    // The cases are a budget of 0 (empty file), 100 in one write and in 5000 single bytes, 4999
    // (one short), and 4096 in 500-byte pieces, which cuts inside a piece.
    const Case cases[] = {{0, 5000}, {100, 5000}, {100, 1}, {4999, 5000}, {4096, 500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bytes << " in chunks of " << c.chunk);
        PlatInjectShortWrite(c.bytes);
        std::FILE* f = PlatOpenFile("OUT.BIN", "wb");
        ASSERT_NE(f, nullptr);
        bool allWritten = true;
        for (size_t at = 0; at < data.size(); at += c.chunk)
            allWritten &= std::fwrite(data.data() + at, 1, c.chunk, f) == c.chunk;
        // A short write may show in fwrite's count, in ferror, or only at fclose when buffered
        // bytes are flushed. Any one of them counts.
        const bool failed = !allWritten || std::ferror(f) != 0;
        // Bytes still buffered fail at the close at the latest.
        EXPECT_TRUE(std::fclose(f) != 0 || failed);
        // The file keeps exactly the budgeted first bytes.
        EXPECT_EQ(ReadHost("OUT.BIN"), data.substr(0, static_cast<size_t>(c.bytes)));
    }
    // Only the next file is short; `skip` lets earlier ones through; count covers several.
    PlatInjectShortWrite(3, 2, 1);
    for (const char* name : {"A.BIN", "B.BIN", "C.BIN", "D.BIN"}) {
        std::FILE* f = PlatOpenFile(name, "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("hello", f);
        std::fclose(f);
    }
    EXPECT_EQ(ReadHost("A.BIN"), "hello");
    EXPECT_EQ(ReadHost("B.BIN"), "hel");
    EXPECT_EQ(ReadHost("C.BIN"), "hel");
    EXPECT_EQ(ReadHost("D.BIN"), "hello");
    // Files opened for reading do not use up a short write; an update seeks as usual.
    PlatInjectShortWrite(2);
    EXPECT_EQ(ReadGame("A.BIN"), "hello");
    std::FILE* update = PlatOpenFile("A.BIN", "r+b");
    ASSERT_NE(update, nullptr);
    ASSERT_EQ(std::fseek(update, 1, SEEK_SET), 0);
    std::fwrite("XYZ", 1, 3, update);
    EXPECT_NE(std::fclose(update), 0);
    EXPECT_EQ(ReadHost("A.BIN"), "hXYlo");
}

TEST_F(Files, InjectedReadErrorsAreNotTheEnd) {
    WriteHost("IN.BIN", std::string(3000, 'r'));
    PlatInjectReadError(1000);
    std::FILE* f = PlatOpenFile("IN.BIN", "rb");
    ASSERT_NE(f, nullptr);
    char buffer[4000];
    // The read stops after the 1000-byte budget with the error flag set and the end-of-file flag
    // clear, so callers can tell it from a real end.
    EXPECT_EQ(std::fread(buffer, 1, sizeof buffer, f), 1000u);
    EXPECT_NE(std::ferror(f), 0);
    EXPECT_EQ(std::feof(f), 0);
    std::fclose(f);
    // The next file reads whole; a budget beyond the file's end just reaches the end.
    EXPECT_EQ(ReadGame("IN.BIN").size(), 3000u);
    // A budget of 5000 lies beyond the 3000-byte file, so the read reaches a normal end with no
    // error.
    PlatInjectReadError(5000);
    f = PlatOpenFile("IN.BIN", "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(std::fread(buffer, 1, sizeof buffer, f), 3000u);
    EXPECT_NE(std::feof(f), 0);
    EXPECT_EQ(std::ferror(f), 0);
    std::fclose(f);
}

// An open file's size, plain and through the read-failure wrapper (no descriptor of its own),
// with the position back at the first byte.
TEST_F(Files, AnOpenFileTellsItsSizeFromTheStart) {
    WriteHost("SIZE.BIN", "abcdefg");
    for (bool wrapped : {false, true}) {
        SCOPED_TRACE(wrapped ? "wrapped" : "plain");
        // An injected read budget makes the open return the wrapped stream.
        if (wrapped) PlatInjectReadError(100);
        std::FILE* f = PlatOpenFile("size.bin", "rb");
        ASSERT_NE(f, nullptr);
        std::fgetc(f);
        // The size is 7 even after one byte is read, and the position is back at 0 afterwards, so
        // the next fgetc is 'a' again. A null stream gives -1.
        EXPECT_EQ(PlatStreamSize(f), 7);
        EXPECT_EQ(std::fgetc(f), 'a');
        std::fclose(f);
    }
    EXPECT_EQ(PlatStreamSize(nullptr), -1);
}

// Names that differ only in case: the exact one wins, else the first the folder lists.
TEST_F(Files, AnExactNameWinsOverOneOfAnotherCase) {
    // Both names can coexist only on a case-sensitive host. Each exact spelling opens its own
    // file, and a mixed spelling may get either.
    WriteHost("pair.txt", "lower");
    WriteHost("PAIR.TXT", "upper");
    EXPECT_EQ(ReadGame("pair.txt"), "lower");
    EXPECT_EQ(ReadGame("PAIR.TXT"), "upper");
    const std::string either = ReadGame("Pair.Txt");
    EXPECT_TRUE(either == "lower" || either == "upper") << either;
    EXPECT_EQ(ReadGame("pair.txt.none"), "<none>");
}

TEST_F(Files, InjectedReadOpenFailuresKeepTheFile) {
    WriteHost("game/LOCKED.SAV", "locked");
    WriteHost("game/OPEN.SAV", "open");
    ASSERT_TRUE(PlatChangeFolder("game"));
    // The failure is set by file name and matched in any case.
    ASSERT_TRUE(PlatInjectReadOpenFailure("locked.sav"));
    // The file is there, but no open for reading gets it; writes and other files are untouched.
    EXPECT_TRUE(PlatFileExists("LOCKED.SAV"));
    EXPECT_EQ(PlatOpenFile("LOCKED.SAV", "rb"), nullptr);
    EXPECT_EQ(ReadGame("OPEN.SAV"), "open");
    // Opening for appending is not affected by a read-open failure.
    std::FILE* update = PlatOpenFile("LOCKED.SAV", "ab");
    ASSERT_NE(update, nullptr);
    std::fclose(update);
    PlatClearFileFailures();
    EXPECT_EQ(ReadGame("LOCKED.SAV"), "locked");
}

}  // namespace
