// Scene 8, the insert-disc screen: a picture of the disc that neededDiscMask asks for, with
// OK and CANCEL (QUIT while the set-up screen asks). OK releases the disc's open files,
// waits ten frames and looks for the disc in the fifth; when it is found the action that
// discWaitReason recorded resumes. CANCEL goes back. The game tick runs only this script
// here, so the screen tests its own buttons and draws its own pointer.
#pragma once
#include <cstdint>

#include "frontend/insert_disc_words.h"

void EnterInsertDiscScreen(int32_t scene);
int32_t InsertDiscScreen();
