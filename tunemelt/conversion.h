// Turns every packed music file (*.SNC) of the current folder into a music resource file (*.SND).
#pragma once
#include <string>

extern int inputHandle;   // -1 while closed
extern int outputHandle;  // -1 while closed

// Output name by the first dot among the first 12 characters, at most 8 characters before
// ".SND"; empty when the name is too long.
std::string MakeOutputName(const std::string& packedName);
int UnpackAllFiles();
