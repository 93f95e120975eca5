// TUNEMELT's main flow and its two ways to print.
#pragma once
#include <cstdint>
#include <cstdio>

extern FILE* logFile;
extern int errorCount;
extern int filesFound;
extern int filesUnpacked;
// Where the console output goes (standard output; tests may redirect it).
extern FILE* consoleOutput;

extern const char supportWebAddress[];
extern const char supportEmailAddress[];

void PrintMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
void ReportError(const char* format, ...) __attribute__((format(printf, 1, 2)));
int RunUnpacker();
