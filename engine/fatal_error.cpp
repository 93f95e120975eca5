/*
 * Appends errors to ERROR.LOG. FatalError builds errorText from an optional prefix, the message
 * and the session run time, logs it and posts one close message; LogError only logs. Once a
 * closing error is set, later log entries get no timestamp header and no further close is posted.
 */
#include "engine/fatal_error.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/game_clock.h"
#include "engine/switches.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/local_time.h"
#include "platform/window.h"

char errorText[kErrorTextSize];
char scratchText[kScratchTextSize];
int32_t closingAfterError;

namespace {

void WriteErrorLog(const char* text) {
    std::FILE* log = PlatOpenFile("ERROR.LOG", "at");
    // A log that can't be opened is skipped without notice; FatalError still goes on to close the
    // program.
    if (log == nullptr) return;
    if (!closingAfterError) {
        PlatLocalTime t;
        PlatGetLocalTime(&t);
        std::fprintf(log,
                     "\n******************************************************* "
                     "%04d-%02d-%02d %02d:%02d:%02d.%03d\n",
                     t.year, t.month, t.day, t.hour, t.minute, t.second, t.millisecond);
    }
    std::fputs(text, log);
    std::fclose(log);
}

}  // namespace

void FatalError(const char* format, ...) {
    // In trailer and setup modes the prefix and the run time are left out.
    bool quiet = trailerMode || setupMode;
    bool empty = format == nullptr || format[0] == 0;

    char message[kErrorTextSize];
    if (empty) {
        std::snprintf(message, sizeof message, "Thanks for playing The Quil.\n");
    } else {
        va_list args;
        va_start(args, format);
        std::vsnprintf(message, sizeof message, format, args);
        va_end(args);
    }

    char runTime[80] = "";
    if (!quiet) {
        // Unsigned subtraction keeps the elapsed time right across a tick wrap; e.g. 3725000 ms
        // gives 1h 2m 5s.
        uint32_t ms = PlatTickCount() - sessionStartTick;
        uint32_t seconds = ms / 1000;
        std::snprintf(runTime, sizeof runTime, "\n(session run time %dh %dm %ds)\n",
                      static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
                      static_cast<int>(seconds % 60));
    }
    const char* prefix = !empty && !quiet ? "Program terminated.\n" : "";

    // A message too long for the text is cut; the prefix and run time stay.
    int room = static_cast<int>(sizeof errorText - 1 - std::strlen(prefix) - std::strlen(runTime));
    std::snprintf(errorText, sizeof errorText, "%s%.*s%s", prefix, room, message, runTime);

    WriteErrorLog(errorText);

    // With noErr set the error is only logged and the program is not closed.
    if (!noErr && !closingAfterError) {
        closingAfterError = 1;
        PlatPostMessage(msgClose, 0, 0);
    }
}

void LogError(const char* format, ...) {
    char message[kErrorTextSize];
    va_list args;
    va_start(args, format);
    // One byte is held back so the line end appended below always fits.
    std::vsnprintf(message, sizeof message - 1, format, args);
    va_end(args);
    std::strcat(message, "\n");
    WriteErrorLog(message);
}
