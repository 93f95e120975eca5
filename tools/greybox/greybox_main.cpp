// greybox <folder>: writes the placeholder data set into the folder (created when missing),
// replacing an earlier set there and keeping saves and settings.
#include <chrono>
#include <cstdio>
#include <exception>

#include "tools/greybox/greybox.h"
#include "tools/greybox/story_manifests.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: greybox <folder>\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    SceneManifestRegistry manifests;
    RegisterStoryManifests(manifests);
    GreyboxSet set;
    const bool complete = BuildGreybox(manifests, GreyboxOptions{}, &set);
    for (const std::string& e : set.errors) std::fprintf(stderr, "greybox: %s\n", e.c_str());
    if (!complete) return 1;
    try {
        WriteGreybox(set, argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "greybox: %s\n", e.what());
        return 1;
    }
    size_t bytes = 0;
    for (const FixtureResource& r : set.resources.resources) bytes += r.data.size() + 16;
    for (const auto& file : set.files) bytes += file.second.size();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("greybox: %zu resources, %zu other files, %.1f MB in %s (%.1f s)\n",
                set.resources.resources.size(), set.files.size(), bytes / 1e6, argv[1], seconds);
    return 0;
}
