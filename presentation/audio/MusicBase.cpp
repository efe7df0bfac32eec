#include "presentation/audio/MusicBase.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/tasks/Awaitables.h"

void MusicBase::OnFirstFrame() {
    MusicBase* first = engine::FindFirst<MusicBase>(true);
    if (first && first != this)
        engine::Destroy(Object());
    else
        engine::KeepAcrossLoads(Object());
    Play(3, 3);
}

void MusicBase::Play(float time, float delay) { FadeIn(time, delay).Forget(*this); }

engine::Task<> MusicBase::FadeIn(float time, float delay) {
    const engine::CancellationToken token = DestroyToken();
    engine::Ref<MusicBase> self(*this);
    source->SetVolume(0);
    co_await engine::WaitSeconds(delay, engine::ClockKind::Real, token);
    for (double left = time; left > 0; left -= engine::Time::DeltaTime()) {
        const double share = time > 0 ? std::clamp(1.0 - left / time, 0.0, 1.0) : 1.0;
        self->source->SetVolume(self->targetVolume * static_cast<float>(share));
        co_await engine::NextFrame(token);
    }
}
