#include "framework/save/SaveController.h"

#include "engine/prefs/Prefs.h"
#include "framework/save/KeloSave.h"

namespace Kelo {

using Save::KeloSave;

int SaveController::Level() { return KeloSave::Load<int>("Level", 0); }
void SaveController::SetLevel(int value) { KeloSave::Save<int>("Level", value); }
int SaveController::LevelTotal() { return KeloSave::Load<int>("Level_Total", 1); }
void SaveController::SetLevelTotal(int value) { KeloSave::Save<int>("Level_Total", value); }
void SaveController::SetLevelAndTotal(int level, int levelTotal) {
    engine::PrefBatch batch;
    SetLevel(level);
    SetLevelTotal(levelTotal);
    batch.Commit();
}
int SaveController::Money() { return KeloSave::Load<int>("Money", 0); }
void SaveController::SetMoney(int value) { KeloSave::Save<int>("Money", value); }
int SaveController::Tutorial() { return KeloSave::Load<int>("Tutorial", 0); }
void SaveController::SetTutorial(int value) { KeloSave::Save<int>("Tutorial", value); }

bool SaveController::Sound() { return KeloSave::Load<bool>("SettingsSound", true); }
void SaveController::SetSound(bool value) { KeloSave::Save<bool>("SettingsSound", value); }
bool SaveController::Haptic() { return KeloSave::Load<bool>("SettingsHaptic", true); }
void SaveController::SetHaptic(bool value) { KeloSave::Save<bool>("SettingsHaptic", value); }
bool SaveController::Vfx() { return KeloSave::Load<bool>("SettingsVfx", true); }
void SaveController::SetVfx(bool value) { KeloSave::Save<bool>("SettingsVfx", value); }

}  // namespace Kelo
