#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

void AudioListener::SetVolume(float volume) { Runtime::Current().GetSubsystem<AudioSystem>().SetListenerVolume(volume); }

float AudioListener::Volume() { return Runtime::Current().GetSubsystem<AudioSystem>().ListenerVolume(); }

}  // namespace engine
