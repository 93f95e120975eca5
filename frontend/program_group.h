// The set-up's program group (SETUP.INI in the Windows folder, made into the Start-menu group
// by the platform's converter) and the size texts of the drive buttons and the copy status.
#pragma once
#include <cstddef>
#include <cstdint>

// The group's name, as it appears in the Programs folder.
extern const char* const programGroupName;  // "Tarnvale - The Quil"

// Writes SETUP.INI for the install path (installDrive's letter and setupPathText) and has the
// group made from it. 1 when both worked, else 0; a file opened before a later step failed
// may stay behind.
int32_t WriteProgramGroup();

// Appends a space and the size of `kb` kilobytes ("none", "1023 Kb", "1.0 Mb", "100 Mb",
// ">1Gb") to the text, as far as `size` allows.
void AppendSizeText(int32_t kb, char* text, size_t size);
