// greybox [--scenes N,N...] <folder>: writes the placeholder data set into the folder (created
// when missing), replacing an earlier set there and keeping saves and settings.
// greybox --disc [--scenes N,N...] [--program FILE] <folder>: writes the set-up's disc layout
// (<folder>/QUILCD and the link <folder>/SETUP.EXE) with FILE, by default the built game, as
// THEQUIL.EXE. --scenes makes backgrounds for those scenes only.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "tools/greybox/greybox.h"
#include "tools/greybox/story_manifests.h"

#ifndef QUIL_DEFAULT_PROGRAM
#define QUIL_DEFAULT_PROGRAM "thequil"
#endif

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: greybox [--scenes N,N...] <folder>\n"
                 "       greybox --disc [--scenes N,N...] [--program FILE] <folder>\n");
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

}  // namespace

int main(int argc, char** argv) {
    bool disc = false;
    std::string program = QUIL_DEFAULT_PROGRAM, folder;
    GreyboxOptions options;
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--disc") == 0) {
            disc = true;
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
