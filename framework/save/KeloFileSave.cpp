#include "framework/save/KeloFileSave.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace Kelo::Save {

namespace fs = std::filesystem;

const std::string& KeloFileSave::Magic() {
    static const std::string magic("KELOBIN\1", 8);
    return magic;
}

bool KeloFileSave::Exists(const std::string& filePath) {
    std::error_code ec;
    return fs::is_regular_file(filePath, ec);
}

std::string KeloFileSave::Contents(const std::string& filePath) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(filePath, ec);
    if (ec) throw std::runtime_error("Cannot read " + filePath + ": " + ec.message());
    if (size > MaxFileBytes)
        throw std::length_error(filePath + " is " + std::to_string(size) + " bytes, more than the limit of " +
                                std::to_string(MaxFileBytes) + ".");
    std::ifstream in(filePath, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot open " + filePath + " for reading.");
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) throw std::runtime_error("Cannot read " + filePath + ".");
    return out.str();
}

void KeloFileSave::ReplaceFile(const std::string& filePath, const std::string& contents) {
    const std::string side = filePath + ".part";
    {
        std::ofstream out(side, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("Cannot open " + filePath + " for writing.");
        out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
        out.close();
        if (!out) {
            std::error_code ignored;
            fs::remove(side, ignored);
            throw std::runtime_error("Cannot write " + filePath + ".");
        }
    }
    std::error_code ec;
    fs::rename(side, filePath, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(side, ignored);
        throw std::runtime_error("Cannot replace " + filePath + ": " + ec.message());
    }
}

void KeloFileSave::Guarded(const std::function<void()>& write) {
    try {
        write();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Error while saving: Read ERRORS-file.\n") + e.what());
    }
}

void KeloFileSave::GuardedRead(const std::function<void()>& read) {
    try {
        read();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Error while loading: Read ERRORS-file.\n") + e.what());
    }
}

std::string KeloFileSave::UnknownFormat() const {
    return "The file format " + std::to_string(static_cast<int>(fileFormat)) + " has no writer or reader.";
}

}  // namespace Kelo::Save
