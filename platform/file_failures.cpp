// Test-only file failures: folders where opens for writing fail, files that
// stop taking bytes (a full disk) and files whose reads fail part-way.
#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/platform_internal.h"

namespace {

// A budget with count 0 gives no limit to any open, which is also its state before anything is
// injected.
struct Budget {
    int64_t bytes = 0;
    int count = 0;  // files still to give this budget
    int skip = 0;   // opens to let through first
};

std::mutex failureMutex;
std::vector<std::string> failingFolders;  // host folders
std::vector<std::string> unreadable;      // host files or folders
Budget shortWrite;
Budget readError;

// True when host is the folder itself or lies below it; the check for '/' after the prefix keeps
// "/a/bc" out of "/a/b". The root "/" holds every path.
bool Inside(const std::string& host, const std::string& folder) {
    if (folder == "/") return true;
    return host == folder ||
           (host.size() > folder.size() && host.compare(0, folder.size(), folder) == 0 &&
            host[folder.size()] == '/');
}

// The budget for the file being opened now, or -1 for none.
int64_t TakeBudget(Budget& budget) {
    if (budget.count <= 0) return -1;
    // Skipped opens do not use up count: skip 2 and count 1 let two opens through untouched and
    // limit the third.
    if (budget.skip > 0) {
        budget.skip--;
        return -1;
    }
    budget.count--;
    return budget.bytes;
}

// A host file behind a stdio cookie that counts the bytes passing through it.
struct CountedFile {
    std::FILE* file;
    int64_t writeLeft;  // -1: no limit
    int64_t readLeft;   // -1: no limit
};

ssize_t CountedRead(void* cookie, char* buffer, size_t size) {
    CountedFile* c = static_cast<CountedFile*>(cookie);
    // Once the read budget is spent, each read fails with EIO, so stdio sets ferror and not feof.
    if (c->readLeft == 0) {
        errno = EIO;
        return -1;
    }
    // A read is cut to what remains of the budget: readLeft 10 and a 64-byte request read 10
    // bytes, and the next read fails.
    if (c->readLeft > 0 && static_cast<int64_t>(size) > c->readLeft)
        size = static_cast<size_t>(c->readLeft);
    size_t got = std::fread(buffer, 1, size, c->file);
    // A readLeft of -1 means no limit, so only a positive count goes down.
    if (c->readLeft > 0) c->readLeft -= static_cast<int64_t>(got);
    return std::ferror(c->file) ? -1 : static_cast<ssize_t>(got);
}

ssize_t CountedWrite(void* cookie, const char* buffer, size_t size) {
    CountedFile* c = static_cast<CountedFile*>(cookie);
    if (c->writeLeft == 0) {
        // ENOSPC makes the failure look like a full disk to the caller.
        errno = ENOSPC;
        return -1;
    }
    if (c->writeLeft > 0 && static_cast<int64_t>(size) > c->writeLeft)
        size = static_cast<size_t>(c->writeLeft);
    size_t put = std::fwrite(buffer, 1, size, c->file);
    if (c->writeLeft > 0) c->writeLeft -= static_cast<int64_t>(put);
    // A nonzero request that stores nothing is an error; a partial store returns its short count.
    return put == 0 && size > 0 ? -1 : static_cast<ssize_t>(put);
}

int CountedSeek(void* cookie, off64_t* position, int whence) {
    CountedFile* c = static_cast<CountedFile*>(cookie);
    // Seeks the host file itself and hands the new offset back through position, as fopencookie
    // expects of a seek function.
    if (fseeko(c->file, *position, whence) != 0) return -1;
    *position = ftello(c->file);
    return *position < 0 ? -1 : 0;
}

// Closing the wrapped stream closes the host file and frees the cookie, so callers only fclose
// what PlatOpenHostFile returned.
int CountedClose(void* cookie) {
    CountedFile* c = static_cast<CountedFile*>(cookie);
    int result = std::fclose(c->file);
    delete c;
    return result;
}

}  // namespace

std::FILE* PlatOpenHostFile(const std::string& host, const char* mode) {
    // Any 'w', 'a' or '+' counts as writing, so an "r+" open is checked against the write failures
    // and not the read ones.
    const bool writes = std::strpbrk(mode, "wa+") != nullptr;
    int64_t writeLeft = -1, readLeft = -1;
    {
        // Matching and taking a budget happen under one lock, so two opens at once cannot both
        // take the last slot of a budget.
        std::lock_guard<std::mutex> hold(failureMutex);
        if (writes) {
            for (const std::string& folder : failingFolders)
                if (Inside(host, folder)) return nullptr;
            writeLeft = TakeBudget(shortWrite);
        } else {
            for (const std::string& path : unreadable)
                if (Inside(host, path)) return nullptr;
            readLeft = TakeBudget(readError);
        }
    }
    std::FILE* file = std::fopen(host.c_str(), mode);
    // Without a budget for this open the plain host stream is returned, unwrapped.
    if (!file || (writeLeft < 0 && readLeft < 0)) return file;
    // Unbuffered below the cookie, so the counts are the bytes that reach the file.
    std::setvbuf(file, nullptr, _IONBF, 0);
    CountedFile* counted = new CountedFile{file, writeLeft, readLeft};
    std::FILE* wrapped =
        fopencookie(counted, mode, {CountedRead, CountedWrite, CountedSeek, CountedClose});
    // When wrapping fails the host file and the cookie are both released and nullptr is returned.
    if (!wrapped) {
        std::fclose(file);
        delete counted;
    }
    return wrapped;
}

bool PlatInjectWriteOpenFailure(const char* gameFolder) {
    std::string host;
    if (!PlatMapToHost(gameFolder, &host)) return false;
    std::lock_guard<std::mutex> hold(failureMutex);
    failingFolders.push_back(host);
    return true;
}

void PlatInjectShortWrite(int64_t bytes, int count, int skip) {
    std::lock_guard<std::mutex> hold(failureMutex);
    // A negative byte count becomes 0, giving files whose first write fails; each call replaces
    // the previous budget rather than adding to it.
    shortWrite = {bytes < 0 ? 0 : bytes, count, skip};
}

void PlatInjectReadError(int64_t bytes, int count) {
    std::lock_guard<std::mutex> hold(failureMutex);
    // Read budgets have no skip: the very next read-only open takes one.
    readError = {bytes < 0 ? 0 : bytes, count, 0};
}

bool PlatInjectReadOpenFailure(const char* gamePath) {
    std::string host;
    if (!PlatMapToHost(gamePath, &host)) return false;
    std::lock_guard<std::mutex> hold(failureMutex);
    unreadable.push_back(host);
    return true;
}

void PlatClearFileFailures() {
    std::lock_guard<std::mutex> hold(failureMutex);
    failingFolders.clear();
    unreadable.clear();
    shortWrite = {};
    readError = {};
}
