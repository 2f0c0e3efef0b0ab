// A fresh folder under the system temp dir, removed with the object; for
// tests that write assets of their own.
#pragma once
#include <filesystem>
#include <random>
#include <string>

namespace bw::test {

class ScratchDir {
public:
    ScratchDir() {
        std::random_device rd;
        auto base = std::filesystem::temp_directory_path();
        do {
            path_ = (base / ("beatway-ui-" + std::to_string(rd()))).string();
        } while (!std::filesystem::create_directory(path_));
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace bw::test
