#include "framework/save/KeloFileSave.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include <filesystem>
#include <fstream>
#include <cmath>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace Kelo::Save {

namespace fs = std::filesystem;

const std::string& KeloFileSave::Magic() {
    static const std::string magic("KELOBIN\1", 8);
    return magic;
}

std::string KeloFileSave::JsonText(const nlohmann::json& json) {
    std::vector<std::pair<const nlohmann::json*, std::string>> pending{{&json, ""}};
    while (!pending.empty()) {
        auto [node, where] = std::move(pending.back());
        pending.pop_back();
        if (node->is_number_float() && !std::isfinite(node->get<double>()))
            throw FormatError("The value at \"" + (where.empty() ? std::string("/") : where) + "\" is " +
                              (std::isnan(node->get<double>()) ? "NaN" : "infinite") + ", which JSON cannot hold.");
        if (node->is_object())
            for (const auto& [key, child] : node->items()) pending.emplace_back(&child, where + "/" + key);
        else if (node->is_array())
            for (std::size_t i = 0; i < node->size(); ++i) pending.emplace_back(&(*node)[i], where + "/" + std::to_string(i));
    }
    return json.dump();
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

namespace {

std::string Reason() { return std::system_category().message(errno); }

// A side file made for this write alone, removed unless it took the old file's place.
class SideFile {
public:
    explicit SideFile(const std::string& target) : _path(target + ".part-XXXXXX") {
        // mkostemp creates the file exclusively: an existing name, a planted link included, is never opened.
        _fd = ::mkostemp(_path.data(), O_CLOEXEC);
        if (_fd < 0) throw std::runtime_error("Cannot open " + target + " for writing: " + Reason());
    }
    ~SideFile() {
        Close();
        if (!_kept) ::unlink(_path.c_str());
    }
    SideFile(const SideFile&) = delete;
    SideFile& operator=(const SideFile&) = delete;

    int Fd() const { return _fd; }
    const std::string& Path() const { return _path; }
    int Close() {
        const int rc = _fd >= 0 ? ::close(_fd) : 0;
        _fd = -1;
        return rc;
    }
    void Keep() { _kept = true; }

private:
    std::string _path;
    int _fd = -1;
    bool _kept = false;
};

void WriteAll(int fd, const std::string& contents, const std::string& target) {
    std::size_t done = 0;
    while (done < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw std::runtime_error("Cannot write " + target + ": " + Reason());
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace

// The new contents go to a side file in the same folder, reach the disk, and only then take the old file's
// place, with the folder flushed after: at any moment, power cut included, the file is the old one or the
// new one, never a mix.
void KeloFileSave::ReplaceFile(const std::string& filePath, const std::string& contents) {
    SideFile side(filePath);
    struct stat old {};
    if (::stat(filePath.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(side.Fd(), old.st_mode & 07777);
    WriteAll(side.Fd(), contents, filePath);
    if (::fsync(side.Fd()) != 0) throw std::runtime_error("Cannot write " + filePath + " to the disk: " + Reason());
    if (side.Close() != 0) throw std::runtime_error("Cannot write " + filePath + ": " + Reason());
    if (::rename(side.Path().c_str(), filePath.c_str()) != 0)
        throw std::runtime_error("Cannot replace " + filePath + ": " + Reason());
    side.Keep();
    const fs::path folder = fs::path(filePath).parent_path();
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool flushed = dir >= 0 && ::fsync(dir) == 0;
    if (dir >= 0) ::close(dir);
    if (!flushed)
        throw std::runtime_error("Replaced " + filePath + " but could not flush its folder to the disk: " + Reason());
}

void KeloFileSave::Guarded(const std::function<void()>& write) {
    try {
        write();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Error while saving: Read ERRORS-file.\n") + e.what());
    }
}

void KeloFileSave::CheckWholeNumbers(const nlohmann::json& file, const nlohmann::json& shape, const std::string& where) {
    if (shape.is_number_integer()) {
        if (file.is_number_float())
            throw FormatError("The JSON value at \"" + Place(where) + "\" is a fraction, not a whole number.");
        // The shape holds what the member kept: another number there means it wrapped on the way in. The
        // library compares a signed with an unsigned number by their bits (-1 equals 2^64 - 1), so the
        // signs are compared too.
        const auto negative = [](const nlohmann::json& n) {
            return !n.is_number_unsigned() && n.get<std::int64_t>() < 0;
        };
        if (file != shape || negative(file) != negative(shape))
            throw FormatError("The JSON number at \"" + Place(where) + "\" does not fit the asked type.");
    } else if (shape.is_object() && file.is_object()) {
        for (const auto& [key, value] : shape.items())
            if (const auto found = file.find(key); found != file.end()) CheckWholeNumbers(*found, value, where + "/" + key);
    } else if (shape.is_array() && file.is_array() && !shape.empty()) {
        for (std::size_t i = 0; i < file.size(); ++i)
            CheckWholeNumbers(file[i], shape[std::min(i, shape.size() - 1)], where + "/" + std::to_string(i));
    }
}

nlohmann::json KeloFileSave::WithoutFractions(const nlohmann::json& json) {
    nlohmann::json copy = json;
    std::vector<nlohmann::json*> pending{&copy};
    while (!pending.empty()) {
        nlohmann::json* node = pending.back();
        pending.pop_back();
        if (node->is_number_float()) *node = 0;
        else if (node->is_structured())
            for (auto& child : *node) pending.push_back(&child);
    }
    return copy;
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
