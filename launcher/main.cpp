// Grubnik3: the launcher. Shows the splash window, brings InstallDir up to date from the game
// server, checks the game program against the build's public key and starts it.
#include <QApplication>
#include <filesystem>

#include "config/build_settings.h"
#include "data/folders.h"
#include "kit/message_dialog.h"
#include "launcher/frm_main.h"
#include "server/http_client.h"

int main(int argc, char* argv[]) {
    // The splash keeps its size in pixels on any screen.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);

    const grubnik::data::Folders folders;
    std::error_code ignored;
    std::filesystem::create_directories(folders.InstallDir(), ignored);

    grubnik::server::THTTPClient client;
    grubnik::launcher::LaunchSetup setup{folders.InstallDir(), grubnik::launcher::SystemLanguage(),
                                         grubnik::config::UpdatePublicKey};
    grubnik::kit::DialogPresenter messages;
    grubnik::launcher::TFrmMain window(
        std::move(setup), std::make_unique<grubnik::launcher::ServerUpdateSource>(client),
        messages);
    window.show();
    window.ScheduleWork();
    return QApplication::exec();
}
