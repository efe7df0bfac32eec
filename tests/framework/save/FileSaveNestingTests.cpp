// The file save's JSON form under a hostile file: nesting is refused when read, before anything
// recursive sees it, and the error line quotes nothing of the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/core/Log.h"
#include "framework/save/KeloFileSave.h"

namespace fs = std::filesystem;
using Kelo::Save::FileFormat;
using Kelo::Save::KeloFileSave;

TEST(FileSaveJson, ADeeplyNestedFileIsRefusedInOneLineWithoutItsText) {
    engine::HeadlessHost host;
    engine::LogCapture log;
    const fs::path path = fs::temp_directory_path() / ("kelo-nesting-" + std::to_string(::getpid()));
    std::ofstream(path, std::ios::binary) << std::string(100000, '[') << "\"secret\"" << std::string(100000, ']');
    EXPECT_EQ(KeloFileSave(FileFormat::Json).ReadFromFile<int>(path.string(), 7), 0);
    fs::remove(path);
    const auto errors = log.Messages(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("nested deeper than 64 levels"), std::string::npos) << errors[0].substr(0, 200);
    EXPECT_EQ(errors[0].find("secret"), std::string::npos);
    EXPECT_LT(errors[0].size(), 200u);
}
