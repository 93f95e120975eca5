// The single-instance socket: a Unix stream socket named after the window
// class in the per-user folder (or, when that path is too long, an abstract
// socket named after a hash of it).
#include "platform/instance.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/files.h"
#include "platform/sdl/sdl_internal.h"

namespace {

int listenSocket = -1;
std::string socketPath;  // file to remove at release; empty for an abstract socket

bool MakeAddress(const char* className, sockaddr_un* addr, socklen_t* len, std::string* file) {
    std::string name;
    for (const char* c = className; *c; ++c) {
        bool plain =
            (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9');
        name += plain ? *c : '_';
    }
    std::string path = std::string(PlatUserFolder()) + "/" + name + ".instance";
    std::memset(addr, 0, sizeof *addr);
    addr->sun_family = AF_UNIX;
    if (path.size() < sizeof addr->sun_path) {
        std::memcpy(addr->sun_path, path.c_str(), path.size() + 1);
        *len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + 1);
        *file = path;
        return true;
    }
    uint64_t hash = 1469598103934665603ull;  // FNV-1a of the long path
    for (unsigned char c : path) hash = (hash ^ c) * 1099511628211ull;
    char abstractName[64];
    int n = std::snprintf(abstractName + 1, sizeof abstractName - 1, "thequil-%016llx",
                          static_cast<unsigned long long>(hash));
    abstractName[0] = 0;
    std::memcpy(addr->sun_path, abstractName, static_cast<size_t>(n) + 1);
    *len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + n + 1);
    file->clear();
    return true;
}

}  // namespace

bool PlatClaimSingleInstance(const char* className) {
    sockaddr_un addr;
    socklen_t len;
    std::string file;
    if (!MakeAddress(className, &addr, &len, &file)) return true;

    int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe < 0) return true;
    if (connect(probe, reinterpret_cast<sockaddr*>(&addr), len) == 0) {
        const char request[] = "front";
        ssize_t sent = send(probe, request, sizeof request, MSG_NOSIGNAL);
        close(probe);
        if (sent > 0) {
            std::fprintf(stderr,
                         "thequil: another copy of the game runs for this user (per-user "
                         "folder %s); it was asked to come to the front\n",
                         PlatUserFolder());
            return false;
        }
    } else {
        close(probe);
    }
    if (listenSocket >= 0) return true;

    int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (s < 0) return true;
    if (!file.empty()) unlink(file.c_str());  // left behind by a copy that died
    if (bind(s, reinterpret_cast<sockaddr*>(&addr), len) != 0 || listen(s, 4) != 0) {
        close(s);
        return true;
    }
    listenSocket = s;
    socketPath = file;
    return true;
}

bool PlatPollInstanceRequests() {
    if (listenSocket < 0) return false;
    bool front = false;
    for (;;) {
        int c = accept4(listenSocket, nullptr, nullptr, SOCK_CLOEXEC);
        if (c < 0) break;
        char buf[8] = {};
        // The request was sent before the copy closed its end: it is there.
        if (recv(c, buf, sizeof buf - 1, MSG_DONTWAIT) > 0 && std::strcmp(buf, "front") == 0)
            front = true;
        close(c);
    }
    if (front) PlatSdlRaiseWindow();
    return front;
}

void PlatReleaseSingleInstance() {
    if (listenSocket < 0) return;
    close(listenSocket);
    listenSocket = -1;
    if (!socketPath.empty()) unlink(socketPath.c_str());
    socketPath.clear();
}
