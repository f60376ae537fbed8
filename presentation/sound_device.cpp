/*
 * Builds the sound engine from the SDL platform, whose opening may fail, and a reader that serves
 * the recordings from the Qt resources. A failed opening still yields an engine, one with a null
 * platform.
 */
#include "presentation/sound_device.h"

#include <QFile>

#include <iostream>
#include <string>

#include "assets/asset_names.h"
#include "presentation/sdl_sound_platform.h"

namespace grubnik::presentation {

std::optional<std::vector<std::uint8_t>> ReadSoundResource(std::string_view name) {
    QFile file(QString::fromStdString(tools::SoundPath(name)));
    // The engine's loader takes nullopt as a missing recording: it reports the name and leaves the
    // slot empty.
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

std::unique_ptr<SoundEngine> CreateSoundEngine() {
    const auto report = [](const std::string& message) {
        std::cerr << "Grubnik3Main: sound: " << message << '\n';
    };
    std::string error;
    auto platform = OpenSdlSoundPlatform(error);
    if (!platform) report("no audio device (" + error + "); playing without sound");
    return std::make_unique<SoundEngine>(std::move(platform), ReadSoundResource, report);
}

}  // namespace grubnik::presentation
