#include "framework/Debugger.h"

void Debugger::Log(std::string_view message, const engine::ObjectBase* context) {
    if (Instance()->debugOnAndroid) engine::Log::Info(message, context);
}
