// A virtual X server for the end-to-end test of the SDL window, the X tools
// that drive it (xdotool, xwd), and window captures read back as pixels.
#pragma once
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// An X display: the one named by DISPLAY, or an Xvfb of our own that picks
// a free display number itself (no race with other servers starting).
class XSession {
public:
    XSession() = default;
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    // False with *why filled when no display can be had.
    bool Open(const std::string& logPath, std::string* why);
    const std::string& Display() const { return display; }
    // Ends the Xvfb this session started, as a Ctrl-C under xvfb-run ends it; false when the
    // display was not ours to end.
    bool EndServer();
    // Runs a shell command with DISPLAY set (bounded by `timeout`); its
    // standard output, and its exit status in *status.
    std::string Run(const std::string& command, int* status = nullptr) const;

private:
    pid_t server = -1;
    std::string display;
};

// A window's contents as read by xwd (TrueColor, 24 or 32 bits a pixel).
struct WindowImage {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb;  // 0xRRGGBB, row after row
    uint32_t At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0xFF000000u;
        return rgb[static_cast<size_t>(y) * width + x];
    }
};

// Parses an XWD dump; false when it is not one this reader knows.
bool ParseXwd(const std::string& bytes, WindowImage* out);

// Calls `ready` every 50 ms until it gives true or `limit` has passed.
bool WaitFor(const std::function<bool()>& ready, std::chrono::seconds limit);
