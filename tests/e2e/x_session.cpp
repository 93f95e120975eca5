/*
 * Gets an X display for end-to-end tests, runs shell commands against it, and turns xwd window
 * dumps into 0xRRGGBB pixels. Open uses DISPLAY when it is set. Otherwise it forks Xvfb with
 * -displayfd and reads the display number from a pipe, keeping the child's pid so EndServer, which
 * the destructor also calls, can stop it. Run prefixes each command with that DISPLAY and a
 * 60-second timeout. ParseXwd checks the header, builds each pixel from its bytes in the dump's
 * byte order, and scales each mask's channel to 8 bits.
 */
#include "tests/e2e/x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

// Reads four bytes at `at` as a big-endian value. The caller keeps at+4 within the string;
// ParseXwd's minimum of 100 bytes covers its last header read at 76.
uint32_t Be32(const std::string& b, size_t at) {
    return (uint32_t{static_cast<uint8_t>(b[at])} << 24) |
           (uint32_t{static_cast<uint8_t>(b[at + 1])} << 16) |
           (uint32_t{static_cast<uint8_t>(b[at + 2])} << 8) | static_cast<uint8_t>(b[at + 3]);
}

// A mask's channel value scaled to 8 bits.
uint32_t Channel(uint32_t pixel, uint32_t mask) {
    // Without this guard, a zero mask would make the shift search below loop forever.
    if (!mask) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    uint32_t max = mask >> shift;
    uint32_t v = (pixel & mask) >> shift;
    // Example: mask 0xF800 gives shift 11 and max 31, so a raw value of 31 becomes 255 and 16
    // becomes 131.
    return max == 255 ? v : v * 255 / max;
}

}  // namespace

XSession::~XSession() {
    EndServer();
}

bool XSession::EndServer() {
    if (server <= 0) return false;
    kill(server, SIGTERM);
    int status = 0;
    // Gives the server about 2 s (200 polls of 10 ms) to exit on SIGTERM.
    for (int i = 0; i < 200 && waitpid(server, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // A server still running after SIGTERM is killed and then waited on so that no zombie remains.
    if (waitpid(server, &status, WNOHANG) == 0) {
        kill(server, SIGKILL);
        waitpid(server, &status, 0);
    }
    server = -1;
    return true;
}

bool XSession::Open(const std::string& logPath, std::string* why) {
    if (const char* d = std::getenv("DISPLAY"); d && *d) {
        display = d;
        return true;
    }
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) {
        *why = "neither an X server nor Xvfb";
        return false;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        *why = "no pipe";
        return false;
    }
    server = fork();
    if (server == 0) {
        close(fds[0]);
        int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (log >= 0) {
            dup2(log, 1);
            dup2(log, 2);
        }
        // Xvfb writes its display number to this inherited write end of the pipe.
        std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24", "-nolisten",
               "tcp", static_cast<char*>(nullptr));
        // If exec fails, the parent reads EOF and reports no display number.
        _exit(127);
    }
    // The parent must drop its copy of the write end, or the read below would never see EOF when
    // Xvfb dies.
    close(fds[1]);
    if (server < 0) {
        close(fds[0]);
        *why = "cannot start Xvfb";
        return false;
    }
    // Xvfb writes its display number once it takes connections.
    std::string number;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 200) <= 0) continue;
        char c;
        // The number ends at a newline; EOF or a read error ends it early.
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        *why = "Xvfb gave no display number (see " + logPath + ")";
        return false;
    }
    display = ":" + number;
    return true;
}

std::string XSession::Run(const std::string& command, int* status) const {
    std::string line = "DISPLAY='" + display + "' timeout 60 " + command;
    std::string out;
    FILE* p = popen(line.c_str(), "r");
    if (!p) {
        if (status) *status = -1;
        return out;
    }
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    int s = pclose(p);
    // A command ended by a signal reports -1.
    if (status) *status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    return out;
}

bool ParseXwd(const std::string& b, WindowImage* out) {
    if (b.size() < 100) return false;
    uint32_t headerSize = Be32(b, 0), version = Be32(b, 4), format = Be32(b, 8);
    uint32_t width = Be32(b, 16), height = Be32(b, 20), byteOrder = Be32(b, 28);
    uint32_t bitsPerPixel = Be32(b, 44), bytesPerLine = Be32(b, 48);
    uint32_t redMask = Be32(b, 56), greenMask = Be32(b, 60), blueMask = Be32(b, 64);
    uint32_t colours = Be32(b, 76);
    if (version != 7 || format != 2 || (bitsPerPixel != 32 && bitsPerPixel != 24)) return false;
    if (width == 0 || height == 0 || width > 8192 || height > 8192) return false;
    uint64_t bytes = bitsPerPixel / 8;
    // The product is computed in 64 bits because `bytes` is uint64_t, so it cannot wrap.
    if (bytesPerLine < width * bytes || colours > 65536) return false;
    // The pixel rows follow the header and a colormap of 12-byte entries.
    uint64_t start = uint64_t{headerSize} + uint64_t{colours} * 12;
    if (start + uint64_t{bytesPerLine} * height > b.size()) return false;
    out->width = static_cast<int>(width);
    out->height = static_cast<int>(height);
    out->rgb.assign(static_cast<size_t>(width) * height, 0);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            size_t at = start + static_cast<size_t>(y) * bytesPerLine + x * bytes;
            uint32_t p = 0;
            for (uint64_t i = 0; i < bytes; ++i) {
                uint32_t v = static_cast<uint8_t>(b[at + i]);
                // With byteOrder 0, the first byte is the lowest; otherwise it is the highest.
                p |= byteOrder == 0 ? v << (8 * i) : v << (8 * (bytes - 1 - i));
            }
            out->rgb[static_cast<size_t>(y) * width + x] =
                (Channel(p, redMask) << 16) | (Channel(p, greenMask) << 8) | Channel(p, blueMask);
        }
    }
    return true;
}

bool WaitFor(const std::function<bool()>& ready, std::chrono::seconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // The condition is checked before the deadline, so a zero limit still gets one call.
        if (ready()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}
