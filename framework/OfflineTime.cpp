#include "framework/OfflineTime.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/tasks/Awaitables.h"
#include "framework/save/SavedText.h"

std::string OfflineTime::NowText() {
    return Kelo::Save::SavedText::DateTimeText(std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
}

std::string OfflineTime::TimeStamp() {
    if (!engine::Prefs::HasKey(TimeStampKey)) return NowText();
    return engine::Prefs::GetString(TimeStampKey);
}

void OfflineTime::SetTimeStamp(const std::string& stamp) { engine::Prefs::SetString(TimeStampKey, stamp); }

void OfflineTime::AssignOldTimeStamp() {
    if (_timeStamp.empty()) _timeStamp = TimeStamp();
}

std::chrono::seconds OfflineTime::GetTimeAway() {
    AssignOldTimeStamp();
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    try {
        return now - Kelo::Save::SavedText::ParseDateTime(TimeStampKey, _timeStamp);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("The offline time stamp does not read back; counting from now. ") + e.what());
        _timeStamp = Kelo::Save::SavedText::DateTimeText(now);
        return std::chrono::seconds(0);
    }
}

void OfflineTime::OnFirstFrame() {
    if (!Instance().Is(this)) return;
    _timeStamp.clear();
    engine::KeepAcrossLoads(Object());
    Updater(DestroyToken()).Forget(*this);
}

engine::Task<> OfflineTime::Updater(engine::CancellationToken destroyed) {
    // Read the previous run's stamp before the first write replaces it.
    AssignOldTimeStamp();
    while (true) {
        SetTimeStamp(NowText());
        auto wait = engine::Delay(std::chrono::milliseconds(30000), destroyed);
        co_await wait;
    }
}

void OfflineTime::Stamp() {
    AssignOldTimeStamp();
    SetTimeStamp(NowText());
}

void OfflineTime::OnFocusLost() { Stamp(); }
void OfflineTime::OnQuit() { Stamp(); }
