#pragma once
// The switchable development log.
#include <string_view>

#include "framework/HoloSingleton.h"

class Debugger : public Kelo::HoloCreatableSingleton<Debugger> {
public:
    // An information line linked to context, while debugOnAndroid is on. Makes a Debugger when the scene
    // has none.
    static void Log(std::string_view message, const engine::ObjectBase* context = nullptr);

    bool debug = true;  // kept for the editor; not read
    bool debugOnAndroid = true;
};
