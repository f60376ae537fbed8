#include "tools/sim/sound_recorder.h"

namespace grubnik::tools {

void SoundRecorder::StopAllAtLevelEnd() {
    // The loops that can be running when a level is left, as the sound engine stops them.
    for (SoundId sound : {SoundId::WAV_MAGICWALL1, SoundId::WAV_MAGICWALL2, SoundId::WAV_FLIEGEN,
                          SoundId::WAV_FILTER, SoundId::WAV_AUSBRUCH}) {
        Add(sound, "stop");
    }
}

std::vector<std::string_view> SoundRecorder::Names() const {
    std::vector<std::string_view> names;
    names.reserve(Requests.size());
    for (const SoundRequest& r : Requests) names.push_back(r.Name);
    return names;
}

}  // namespace grubnik::tools
