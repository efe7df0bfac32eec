// The preference store's file as the game opens it at start-up: whatever the file holds, opening it and
// reading the saved progress must work, and a write afterwards must read back.
#include <fstream>

#include "FuzzSupport.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/Prefs.h"
#include "framework/save/SaveController.h"

using Kelo::SaveController;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Host();
    const std::filesystem::path folder = fuzz::ScratchFolder("prefs-file");
    std::ofstream(folder / engine::kPrefStoreFileName, std::ios::binary) << fuzz::Text(data, size);
    engine::Prefs::Install(engine::OpenPrefStore(folder));
    SaveController::Level();
    SaveController::LevelTotal();
    SaveController::Tutorial();
    SaveController::Sound();
    SaveController::Haptic();
    SaveController::Money();
    SaveController::SetLevelAndTotal(11, 12);
    if (SaveController::Level() != 11 || SaveController::LevelTotal() != 12)
        fuzz::Fail("prefs-file", "the level written after the open does not read back");
    engine::Prefs::Install(std::make_unique<engine::MemoryPrefStore>());  // closes the file
    return 0;
}
