// The registry: two hives of keys, each key with a default value and named
// values. Keys and value names compare without regard to case. Tests use the
// in-memory store; the program keeps a small text file in the per-user folder.
// Reading HKLM with a fallback to HKCU is the caller's choice.
#pragma once
#include <cstddef>
#include <cstdint>

enum PlatHive { hkLocalMachine = 1, hkCurrentUser = 2 };

// Error codes, 0 on success.
enum PlatRegError {
    regOk = 0,
    regNotFound = 2,
    regAccessDenied = 5,
    regInvalid = 87,
    regMoreData = 234,  // value does not fit in the buffer
};

// `value` nullptr or "" names the key's default value.
int PlatRegReadString(int hive, const char* key, const char* value, char* buf, size_t size);
int PlatRegWriteString(int hive, const char* key, const char* value, const char* text);
int PlatRegReadDword(int hive, const char* key, const char* value, uint32_t* out);
int PlatRegWriteDword(int hive, const char* key, const char* value, uint32_t number);
int PlatRegCreateKey(int hive, const char* key);  // creates missing parents too
int PlatRegDeleteKey(int hive, const char* key);  // the key with its subkeys
bool PlatRegKeyExists(int hive, const char* key);

// Store selection. UseMemory starts an empty in-memory store; UseFile loads the
// text store at a host path (missing file: empty store) and writes it back
// after every change through a temporary file.
void PlatRegUseMemory();
bool PlatRegUseFile(const char* hostPath);

// For tests (as for files, a store cannot be made read-only for root): after `skip` value
// writes that go through, each of the next `count` value writes (string or number) fails with
// regAccessDenied and changes nothing. Selecting a store forgets it.
void PlatInjectRegistryWriteFailure(int count = 1, int skip = 0);
