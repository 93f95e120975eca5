/*
 * Runs the whole tool. It prints a banner, renames the shipped demo program, opens the log, counts
 * the *.SNC files and estimates the disk space needed. After a key press it unpacks every file,
 * prints a summary and waits for a last key. PrintMessage and ReportError write to the console and
 * the log; each error is also counted and pauses for a key.
 */
#include "tunemelt/driver.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>

#include "tunemelt/console.h"
#include "tunemelt/conversion.h"
#include "tunemelt/file_search.h"

FILE* logFile = nullptr;
int errorCount = 0;
int filesFound = 0;
int filesUnpacked = 0;
FILE* consoleOutput = nullptr;

const char supportWebAddress[] = "https://thequil.example/tunemelt";
const char supportEmailAddress[] = "support@thequil.example";

static FILE* Console() {
    return consoleOutput ? consoleOutput : stdout;
}

// Text of at most 99 characters; longer messages are cut.
static void FormatMessage(char (&text)[100], const char* empty, const char* format, va_list args) {
    if (format == nullptr || format[0] == 0) {
        snprintf(text, sizeof text, "%s", empty);
        return;
    }
    vsnprintf(text, sizeof text, format, args);
}

// Flushed at once so the text is shown, and reaches the log, before any key wait.
static void PrintBoth(const char* line) {
    fputs(line, Console());
    fflush(Console());
    if (logFile) {
        fputs(line, logFile);
        fflush(logFile);
    }
}

void PrintMessage(const char* format, ...) {
    char text[100];
    va_list args;
    va_start(args, format);
    FormatMessage(text, "<EMPTY>", format, args);
    va_end(args);
    PrintBoth(text);
}

void ReportError(const char* format, ...) {
    errorCount++;
    char text[100];
    va_list args;
    va_start(args, format);
    FormatMessage(text, "<ERROR>", format, args);
    va_end(args);
    char line[120];
    snprintf(line, sizeof line, "\nERROR IN: %s\n", text);
    PrintBoth(line);
    fputs("press any key to continue...\n", Console());
    fflush(Console());
    // Every error waits for a key, so a run without a test hook stops at each error.
    WaitKey();
}

// The demo program ships as QUILDEMO.EX_; it is renamed unless QUILDEMO.EXE exists already.
static void RenameDemoProgram() {
    std::vector<FoundFile> packed = FindFiles("QUILDEMO.EX_");
    if (packed.empty() || !FindFiles("QUILDEMO.EXE").empty()) return;
    rename(packed[0].name.c_str(), "QUILDEMO.EXE");
}

int RunUnpacker() {
    fprintf(Console(), "Tunemelt - unpacks the compressed music of The Quil (*.SNC -> *.SND)\n");
    fprintf(Console(), "%s, email: <%s>\n\n", supportWebAddress, supportEmailAddress);
    fflush(Console());

    RenameDemoProgram();

    logFile = fopen("TUNEMELT.LOG", "w");
    // The run goes on without a log; messages then reach the console only.
    if (!logFile) ReportError("TUNEMELT.LOG CREATE FILE");

    int64_t totalSize = 0;
    for (const FoundFile& file : FindFiles("*.SNC")) {
        filesFound++;
        totalSize += file.size;
    }
    PrintMessage("%d compressed music files found\n", filesFound);
    // Estimated as eleven times the packed size, so 10 MB packed asks for 110 MB.
    int64_t needed = 11 * totalSize;
    PrintMessage("Please make sure you have %" PRId64 " bytes (%" PRId64 "Mb) free disk space\n\n",
                 needed, needed / 1024 / 1024);

    PrintMessage("press any key to start (or Ctrl-C to break) ...\n\n");
    // Nothing is unpacked before this key press.
    WaitKey();

    int result = UnpackAllFiles();

    PrintMessage("\n\nSucessfully unpacked %d of total %d music files\n\n", filesUnpacked,
                 filesFound);
    if (errorCount > 0) {
        PrintMessage("Tunemelt - %d errors registered\nPlease email TUNEMELT.LOG to ", errorCount);
        PrintMessage("<%s>", supportEmailAddress);
    } else {
        PrintMessage("No errors registered.");
    }
    PrintMessage("\n\n");
    PrintMessage("To start The Quil Demo please run QUILDEMO.EXE\n\n");
    PrintMessage("press any key to end ...\n");
    WaitKey();

    if (logFile) {
        fclose(logFile);
        logFile = nullptr;
    }
    // 1 when an output failure stopped the unpacking, otherwise 0.
    return result;
}
