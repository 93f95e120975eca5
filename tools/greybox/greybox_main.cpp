// greybox [--scenes N,N...] <folder>: writes the placeholder data set into the folder (created
// when missing), replacing an earlier set there and keeping saves and settings.
// greybox --disc [--scenes N,N...] [--program FILE] <folder>: writes the set-up's disc layout
// (<folder>/QUILCD and the link <folder>/SETUP.EXE) with FILE, by default the built game, as
// THEQUIL.EXE. --scenes makes backgrounds for those scenes only.
// On a whole set (no --scenes, no --no-demos) the demo parts follow: the game is played
// headless on the set and the parts' saves, demos and QUILDEMO.LST are written into the
// folder (into QUILCD with --disc, instead of the empty ones); a save, demo or list there
// that an earlier run did not write is left alone and named.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

#include "tools/greybox/greybox.h"
#include "tools/greybox/story_manifests.h"
#include "tools/play/demo_parts.h"

#ifndef QUIL_DEFAULT_PROGRAM
#define QUIL_DEFAULT_PROGRAM "thequil"
#endif

namespace {

int Usage() {
    std::fprintf(
        stderr,
        "usage: greybox [--scenes N,N...] [--no-demos] <folder>\n"
        "       greybox --disc [--scenes N,N...] [--no-demos] [--program FILE] <folder>\n");
    return 2;
}

bool ReadScenes(const char* list, std::vector<int32_t>* scenes) {
    const char* p = list;
    while (*p) {
        char* end = nullptr;
        const long scene = std::strtol(p, &end, 10);
        if (end == p || scene < 1 || scene > 1023 || (*end != ',' && *end != 0)) return false;
        scenes->push_back(static_cast<int32_t>(scene));
        p = *end ? end + 1 : end;
    }
    return !scenes->empty();
}

// The demo parts played on the set just written (for a disc, on a plain copy of it).
bool MakeDemos(const GreyboxSet& set, const std::string& folder, bool disc) {
    const auto start = std::chrono::steady_clock::now();
    std::string data = folder, out = folder;
    DemoPartsOptions options;
    if (disc) {
        data = folder + "/demo-parts.data";
        out = folder + "/QUILCD";
        options.overwrite = true;
        options.newGameDemo = false;
        WriteGreybox(set, data);
    }
    DemoPartsResult result;
    const bool made = MakeDemoParts(data, out, options, &result);
    if (disc) std::filesystem::remove_all(data);
    for (const std::string& name : result.leftAlone)
        std::printf("greybox: %s left alone (not written by an earlier run)\n", name.c_str());
    if (!made) {
        std::fprintf(stderr, "greybox: demo parts: %s\n", result.error.c_str());
        return false;
    }
    std::string parts;
    for (const std::string& p : result.partsPlayed) parts += (parts.empty() ? "" : ", ") + p;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("greybox: demo parts recorded: %s; %zu files written (%.1f s)\n", parts.c_str(),
                result.written.size(), seconds);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bool disc = false, demos = true;
    std::string program = QUIL_DEFAULT_PROGRAM, folder;
    GreyboxOptions options;
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--disc") == 0) {
            disc = true;
        } else if (std::strcmp(argv[i], "--no-demos") == 0) {
            demos = false;
        } else if (std::strcmp(argv[i], "--program") == 0 && i + 1 < argc) {
            program = argv[++i];
        } else if (std::strcmp(argv[i], "--scenes") == 0 && i + 1 < argc) {
            if (!ReadScenes(argv[++i], &options.scenes)) return Usage();
        } else if (argv[i][0] == '-' || !folder.empty()) {
            return Usage();
        } else {
            folder = argv[i];
        }
    }
    if (folder.empty()) return Usage();
    const auto start = std::chrono::steady_clock::now();
    SceneManifestRegistry manifests;
    RegisterStoryManifests(manifests);
    GreyboxSet set;
    const bool complete = BuildGreybox(manifests, options, &set);
    for (const std::string& e : set.errors) std::fprintf(stderr, "greybox: %s\n", e.c_str());
    if (!complete) return 1;
    try {
        if (disc)
            WriteGreyboxDisc(set, folder, program);
        else
            WriteGreybox(set, folder);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "greybox: %s\n", e.what());
        return 1;
    }
    if (demos && options.scenes.empty() && !MakeDemos(set, folder, disc)) return 1;
    size_t bytes = 0;
    for (const FixtureResource& r : set.resources.resources) bytes += r.data.size() + 16;
    for (const auto& file : set.files) bytes += file.second.size();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("greybox: %zu resources, %zu other files, %.1f MB in %s%s (%.1f s)\n",
                set.resources.resources.size(), set.files.size(), bytes / 1e6, folder.c_str(),
                disc ? " as a disc" : "", seconds);
    return 0;
}
