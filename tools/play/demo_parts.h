// The demo parts of the edition made on a generated data set: the game played headless in a
// work copy of the folder (virtual clock at 33 ms, the local time fixed), each part's demo
// recorded through the game's recording path from the load of its own save, and from each
// part's stop the next part's save written by the save engine; then the list QUILDEMO.LST.
#pragma once
#include <string>
#include <vector>

// The list the DEMO button plays: the demos of the parts and film 21 between the city and
// the ship (10000 + film).
inline constexpr int demoPartList[] = {10000, 5, 6, 7, 8, 10021, 9, 10};

// What a run made, and the files it left alone.
struct DemoPartsResult {
    std::vector<std::string> written;      // files written into the output folder
    std::vector<std::string> leftAlone;    // files there that the maker did not write before
    std::vector<std::string> partsPlayed;  // "D1 ...": the parts whose demos were recorded
    std::string error;                     // why the maker failed, naming the part
};

// The checksum file beside the layout file: the name and checksum of each file the maker wrote.
inline constexpr const char* demoChecksumFile = "greybox-demos.txt";

struct DemoPartsOptions {
    // Plays parts up to this one (1-7; the later ones as far as their roads are playable).
    int lastPart = 7;
    // Writes over any file in the output folder (a disc layout is wholly ours); otherwise a
    // save, demo or list that the checksum file does not name as ours, unchanged, is left.
    bool overwrite = false;
    // Writes the new game's demo 10000 (a disc leaves it out: the set-up installs none).
    bool newGameDemo = true;
};

// Plays the parts on the generated set in `data` and writes their saves, demos and the list
// into `out` (may be `data`). False with result->error when a demo missed its stop or a fatal
// error was logged.
bool MakeDemoParts(const std::string& data, const std::string& out, const DemoPartsOptions& options,
                   DemoPartsResult* result);
