// A fresh headless platform and clean engine globals for engine tests, rooted
// in a new temporary folder (user folder root/user, C: root/c, current folder root).
#pragma once
#include <string>

// Resets the platform and the engine's basic globals; returns the root folder.
std::string EngineEnvSetUp();
// The same, rooted in `folder` (which must exist); returns it.
std::string EngineEnvUse(const std::string& folder);
// Removes the root folder of the last set-up.
void EngineEnvTearDown();
// Forgets the root folder of the last set-up without removing it (its owner reuses it).
void EngineEnvRelease();

// Whole contents of a host file ("" when missing).
std::string EngineEnvReadFile(const std::string& hostPath);
// Writes a host file, creating its folders.
void EngineEnvWriteFile(const std::string& hostPath, const std::string& contents);

// The message of the last fatal error (errorText without the "Program terminated." line
// and the run time FatalError puts around it).
std::string EngineEnvLastError();
