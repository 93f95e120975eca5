// Command-line switch flags (0 unless set; each switch sets its flag to 1).
#pragma once
#include <cstdint>

extern int32_t trailerMode;  // /trailer or started as QUILANIM.EXE
extern int32_t setupMode;    // 0 normal, 1 /setup, 2 set-up program name, 0x65 start game at exit
extern int32_t noErr;        // /noerr: fatal errors are logged but do not close the program
extern int32_t noSound;      // /nosound: DirectX is set up without sound
extern int32_t noThreads;    // /nothreads (and set-up and trailer mode): no sound thread
extern int32_t onePass;      // /onepass (forced by /setup); read by the set-up screen
extern int32_t simCd;        // /simcd: simulated game disc
extern int32_t noDiscMode;   // /nocd; always on: data files from the current folder
extern int32_t pal15;        // /pal15: clear the lowest green bit of each 5-6-5 pixel
extern int32_t normalPriority;    // /normalpriority; always on
extern int32_t enableRecordDemo;  // /enablerecorddemo: the game tick may record a demo
