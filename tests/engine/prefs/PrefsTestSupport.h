#pragma once
// Temporary folders and child processes for the preference store tests.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace prefs_test {

// A fresh folder under the system's temporary directory, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "eggmerge-prefs-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        _path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

// Runs body in a child process that ends with body's result as its exit code (without unwinding the
// parent's state), and returns the wait status.
inline int RunInChild(const std::function<int()>& body) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        int code = 100;
        try {
            code = body();
        } catch (...) {
        }
        _exit(code);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return status;
}

inline bool ExitedWith(int status, int code) { return WIFEXITED(status) && WEXITSTATUS(status) == code; }

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A path in double quotes, as the store's error lines name it.
inline std::string Quoted(const std::filesystem::path& path) {
    std::string out(1, '"');
    out += path.string();
    out += '"';
    return out;
}

}  // namespace prefs_test

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>

namespace prefs_test {

// Makes folder a place the calling process cannot write to, even when the tests run as root: root ignores
// file modes, so folder goes to the "nobody" user and the caller, in a child process, becomes that user
// with BecomeUnprivileged. Returns false when it cannot be arranged.
inline bool MakeUnwritableFolder(const std::filesystem::path& folder) {
    if (geteuid() == 0) {
        const passwd* nobody = getpwnam("nobody");
        if (!nobody) return false;
        // The temporary folders above must let that user through.
        for (auto p = folder.parent_path(); p != p.root_path() && p != std::filesystem::temp_directory_path();
             p = p.parent_path())
            chmod(p.c_str(), 0755);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (lchown(entry.path().c_str(), nobody->pw_uid, nobody->pw_gid) != 0) return false;
        if (chown(folder.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) return false;
    }
    return chmod(folder.c_str(), 0555) == 0;
}

// In a child process: gives up root, if the process has it, for the "nobody" user.
inline bool BecomeUnprivileged() {
    if (geteuid() != 0) return true;
    const passwd* nobody = getpwnam("nobody");
    return nobody && setgroups(0, nullptr) == 0 && setgid(nobody->pw_gid) == 0 && setuid(nobody->pw_uid) == 0 &&
           geteuid() != 0;
}

}  // namespace prefs_test
