// A fresh headless platform rooted in a temporary folder for each test.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/backend.h"

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/quilplat.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        PlatResetForTests(root.c_str());
    }
    void TearDown() override {
        if (root.empty()) return;  // no temporary folder was made
        PlatResetForTests(root.c_str());
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    // Writes a host file below the root, making its folders.
    void WriteHost(const std::string& relative, const std::string& text) {
        std::filesystem::path p = std::filesystem::path(root) / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }

    std::string ReadHost(const std::string& relative) {
        std::ifstream in(std::filesystem::path(root) / relative, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::string root;
};
