#pragma once
// Remembers when the application last ran: a stamp in the preference store, renewed every 30 s and when
// the application loses focus or quits. Stamps are ISO-8601 local time with offset, so a change of locale
// or time zone between runs still reads back.
#include <chrono>
#include <string>

#include "engine/tasks/Task.h"
#include "framework/LookupSingleton.h"

class OfflineTime : public LookupSingleton<OfflineTime> {
public:
    static constexpr const char* TimeStampKey = "OfflineTime_TimeStamp";

    // The stored stamp, or now when none is stored.
    static std::string TimeStamp();
    static void SetTimeStamp(const std::string& stamp);

    // Since the stamp this run first read. A stamp that does not read back is logged and counts as now.
    static std::chrono::seconds GetTimeAway();
    static void AssignOldTimeStamp();

protected:
    void OnFirstFrame() override;
    void OnFocusLost() override;
    void OnQuit() override;

private:
    static std::string NowText();
    engine::Task<> Updater(engine::CancellationToken destroyed);
    void Stamp();

    static inline std::string _timeStamp;
};
