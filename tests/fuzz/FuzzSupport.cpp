#include "FuzzSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "engine/core/Log.h"

namespace fuzz {

std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

std::vector<std::string> Split(std::string_view text, std::size_t parts, char separator) {
    std::vector<std::string> out;
    while (out.size() + 1 < parts) {
        const auto nul = text.find(separator);
        if (nul == std::string_view::npos) break;
        out.emplace_back(text.substr(0, nul));
        text.remove_prefix(nul + 1);
    }
    out.emplace_back(text);
    out.resize(parts);
    return out;
}

engine::HeadlessHost& Host() {
    static engine::HeadlessHost* host = [] {
        engine::Log::SetSink([](const engine::LogLine&) {});
        return new engine::HeadlessHost();  // never destroyed: libFuzzer ends the process from anywhere
    }();
    return *host;
}

namespace {

std::vector<std::filesystem::path>& Folders() {
    static auto* folders = new std::vector<std::filesystem::path>();
    return *folders;
}

// libFuzzer and the replay both end through exit(), so the folders go with the process.
void RemoveFolders() {
    std::error_code ignored;
    for (const auto& folder : Folders()) std::filesystem::remove_all(folder, ignored);
}

}  // namespace

std::filesystem::path ScratchFolder(const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    const fs::path folder = base / ("eggmerge-fuzz-" + name + "-" + std::to_string(::getpid()));
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);
    if (Folders().empty()) std::atexit(RemoveFolders);
    if (std::find(Folders().begin(), Folders().end(), folder) == Folders().end()) Folders().push_back(folder);
    return folder;
}

void Fail(const char* target, const std::string& what) {
    std::fprintf(stderr, "fuzz target %s: %s\n", target, what.c_str());
    std::abort();
}

}  // namespace fuzz
