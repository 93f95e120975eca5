/*
 * Unpacks each *.SNC file: checks its resource header, copies both 16-byte headers to a temporary
 * output, and lets the decode loop append PCM through the shared handles. The result is checked
 * against the length in the sound header and cut to it. It is then renamed to the .SND name, and
 * the packed file is deleted. CloseHandles resets both handles after every file.
 */
#include "tunemelt/conversion.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "tunemelt/decode_loop.h"
#include "tunemelt/driver.h"
#include "tunemelt/file_search.h"

int inputHandle = -1;
int outputHandle = -1;

std::string MakeOutputName(const std::string& packedName) {
    std::string name = packedName;
    size_t dot = name.find('.');
    // Only a dot within the first 12 characters cuts the name, so "SONG01.SNC" gives "SONG01.SND".
    // A longer stem fails the 8-character check.
    if (dot != std::string::npos && dot < 12) name.resize(dot);
    if (name.size() > 8) return "";
    return name + ".SND";
}

static uint32_t Little32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Loops because read may return fewer bytes. Returns false on end of file or an error before count
// bytes.
static bool ReadExactly(int fd, uint8_t* buffer, int count) {
    int done = 0;
    while (done < count) {
        ssize_t n = read(fd, buffer + done, count - done);
        if (n <= 0) return false;
        done += static_cast<int>(n);
    }
    return true;
}

static bool WriteExactly(int fd, const uint8_t* buffer, int count) {
    int done = 0;
    while (done < count) {
        ssize_t n = write(fd, buffer + done, count - done);
        if (n <= 0) return false;
        done += static_cast<int>(n);
    }
    return true;
}

static void CloseHandles() {
    if (inputHandle >= 0) close(inputHandle);
    if (outputHandle >= 0) close(outputHandle);
    inputHandle = -1;
    outputHandle = -1;
}

// Shows the sound header: length in seconds, rate, sample size and channels.
static void ShowSoundHeader(const uint8_t* sound) {
    // Header bytes as used here: the rate in bytes 0-1, the 8-bit flag in the top bit of byte 2,
    // channels in byte 3, and the data length in bytes 4-7.
    int rate = sound[0] | (sound[1] << 8);
    int eightBit = (sound[2] & 0x80) != 0;
    int channels = sound[3];
    double seconds = 0;
    if (rate > 0 && channels > 0) {
        // 88200 data bytes at 22050 Hz mono 16-bit give 88200/22050/1/2 = 2.00 s.
        seconds = static_cast<double>(Little32(sound + 4)) / rate / channels;
        if (!eightBit) seconds /= 2;
    }
    PrintMessage("%5.2fs %5dHz ", seconds, rate);
    PrintMessage("%2d-bit ", eightBit ? 8 : 16);
    if (channels == 1) {
        PrintMessage("Mono ");
    } else if (channels == 2) {
        PrintMessage("Stereo ");
    } else {
        PrintMessage("%d channels ", channels);
    }
}

// One packed file. Returns false when the whole run must stop.
static bool UnpackFile(const std::string& packedName) {
    uint8_t resourceHeader[16] = {};
    uint8_t soundHeader[16] = {};
    PrintMessage("%12s: ", packedName.c_str());
    inputHandle = open(packedName.c_str(), O_RDONLY);
    if (inputHandle < 0) {
        ReportError("OPEN FILE");
        // Input-side failures skip only this file; UnpackAllFiles closes the handle afterwards.
        return true;
    }
    if (!ReadExactly(inputHandle, resourceHeader, 16)) {
        ReportError("READ FILE HEADER");
        return true;
    }
    if (std::memcmp(resourceHeader, "RES", 3) != 0) {
        ReportError("RES FILE HEADER");
        return true;
    }
    // The type is read from bits 16-21 of the little-endian word at byte 4 and must be 8.
    if (((Little32(resourceHeader + 4) >> 16) & 0x3F) != 8) {
        ReportError("HDR - not SND type");
        return true;
    }
    if (!ReadExactly(inputHandle, soundHeader, 16)) {
        ReportError("READ SOUND HEADER");
        return true;
    }
    ShowSoundHeader(soundHeader);
    std::string outputName = MakeOutputName(packedName);
    if (outputName.empty()) {
        ReportError("OUT NAME ERR!! ");
        return true;
    }
    PrintMessage("->%s ", outputName.c_str());

    // The unpacked file is written under a temporary name and renamed once complete.
    std::string temporaryName = outputName + ".TMP";
    outputHandle = open(temporaryName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (outputHandle < 0) {
        ReportError("FILE CREATE ERR - PLEASE CHECK DISK FREE SPACE!!");
        // Output-side failures return false, which stops the whole run.
        return false;
    }
    if (!WriteExactly(outputHandle, resourceHeader, 16)) {
        ReportError("WRITE HEADER");
        CloseHandles();
        unlink(temporaryName.c_str());
        return false;
    }
    if (!WriteExactly(outputHandle, soundHeader, 16)) {
        ReportError("WRITE SND HEADER");
        CloseHandles();
        unlink(temporaryName.c_str());
        return false;
    }

    int errorsBefore = errorCount;
    // Uses variant 0: no reduction, both channels, 16-bit, no mu-law and a 22050 Hz limit.
    DecodeToPcm(0, 0, 0, 22050, 0);

    // Two 16-byte headers plus the data length from the sound header.
    off_t wanted = 32 + static_cast<off_t>(Little32(soundHeader + 4));
    struct stat info;
    bool complete = fstat(outputHandle, &info) == 0;
    if (complete && info.st_size < wanted) {
        // A stream that ends early (a cut download) is an error even when it decoded cleanly.
        if (errorCount == errorsBefore) ReportError("DATA TOO SHORT");
        complete = false;
    }
    // Cuts any decoded output that runs past the declared length.
    complete = complete && ftruncate(outputHandle, wanted) == 0;
    // The close comes first, so the handle is closed even when an earlier step failed.
    complete = close(outputHandle) == 0 && complete;
    outputHandle = -1;
    if (complete && rename(temporaryName.c_str(), outputName.c_str()) != 0) {
        ReportError("RENAME OUTPUT FILE");
        complete = false;
    }
    if (!complete) {
        unlink(temporaryName.c_str());
        return true;
    }
    close(inputHandle);
    inputHandle = -1;
    // The packed file is deleted only after a complete and renamed output.
    unlink(packedName.c_str());
    PrintMessage("Ok.");
    filesUnpacked++;
    return true;
}

int UnpackAllFiles() {
    for (const FoundFile& file : FindFiles("*.SNC")) {
        bool goOn = UnpackFile(file.name);
        CloseHandles();
        if (!goOn) return 1;
        PrintMessage("\n");
    }
    return 0;
}
