// The launcher window's whole work against grubnik-server on loopback: a release published with
// grubnik-release under a throw-away key, a temporary InstallDir, and a stand-in game program
// that leaves a file behind when it is started.
#include <gtest/gtest.h>

#include <QApplication>
#include <chrono>
#include <thread>

#include "data/container.h"
#include "data/folders.h"
#include "game_server_process.h"
#include "launcher/frm_main.h"
#include "launcher_test_support.h"
#include "tools/release/release.h"

namespace grubnik::launcher {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Runs the real launcher window against a server on loopback and compares what it asked for, what
// it installed and whether the game program came up. A test publishes the release folder, leaves
// the InstallDir current, stale, damaged or empty, and calls Launch, which builds a new window and
// runs its work to the end. Requests pass through a source that notes their names in fetched_, and
// message boxes end up in messages_, so the order of the steps can be checked as well as the
// outcome.
QApplication& App() {
    // QApplication keeps using argc and argv after its constructor, so they must live as long as
    // the static application.
    static int argc = 1;
    static char name[] = "test_launcher";
    static char* argv[] = {name, nullptr};
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication app(argc, argv);
    return app;
}

// The server, with every name the launcher asks for written down.
class RecordingSource final : public UpdateSource {
public:
    RecordingSource(const std::string& url, Names& fetched) : client_(url), fetched_(fetched) {}
    std::optional<data::Bytes> FetchPacked(std::string_view name) override {
        // Noted before the request goes out, so a name counts as asked for even when the fetch
        // fails.
        fetched_.emplace_back(name);
        return server_.FetchPacked(name);
    }
    std::optional<data::Bytes> FetchRaw(std::string_view name) override {
        fetched_.emplace_back(name);
        return server_.FetchRaw(name);
    }

private:
    // Must stay above server_, which is built from it: members are initialised in the order of
    // their declaration.
    server::THTTPClient client_;
    ServerUpdateSource server_{client_};
    // Refers to the fixture's list, so the names outlive the window and add up over several
    // launches.
    Names& fetched_;
};

class Recorder final : public kit::MessagePresenter {
public:
    // Answers at once with a fixed value; a real dialog would hold up RunWork until somebody
    // clicked.
    kit::MessageAnswer Show(QWidget*, const kit::MessageSpec& spec) override {
        Messages.push_back(spec);
        return {0, false};
    }
    std::vector<kit::MessageSpec> Messages;
};

class LauncherOnline : public ::testing::Test {
protected:
    LauncherOnline() : server_(temp_.Path()), install_(data::Folders(Base()).InstallDir()) {
        App();
        fs::create_directories(release_);
        fs::create_directories(install_);
        fs::copy_file(testing::StandIn(), release_ / "Grubnik3Main");
        testing::WriteText(release_ / "readme.txt", "release notes");
        std::string error;
        EXPECT_TRUE(tools::MakeKeyFile(keyFile_, error)) << error;
        keys_ = *tools::LoadKeyFile(keyFile_);
    }

    [[nodiscard]] fs::path Base() const { return temp_.Path() / "Tessaly" / ""; }

    // The tool writes into the server.db of the folder the server was given, so the running server
    // can hand out the release without a restart.
    void Publish() {
        const int exit = server::testing::Wait(server::testing::Spawn(
            {GRUBNIK_RELEASE_TOOL, "build", "--from", release_.string(), "--secret-key",
             keyFile_.string(), "--out", (temp_.Path() / "out").string(), "--db",
             (temp_.Path() / "server.db").string()}));
        ASSERT_EQ(exit, 0);
    }

    // The file as the release has it, with the release's time.
    void InstallLikeRelease(const std::string& name) {
        fs::copy_file(release_ / name, install_ / name, fs::copy_options::overwrite_existing);
        // Set after the copy, which gives the file a new time. With equal times the date is no
        // reason to fetch.
        fs::last_write_time(install_ / name, fs::last_write_time(release_ / name));
    }

    // Replaces the window and its source but keeps fetched_ and messages_, so a test that launches
    // twice must clear what it wants to compare afresh.
    LaunchOutcome Launch(const std::string& url, const PublicKey& key) {
        window_ =
            std::make_unique<TFrmMain>(LaunchSetup{install_, Language::English, key},
                                       std::make_unique<RecordingSource>(url, fetched_), messages_);
        window_->show();
        return window_->RunWork();
    }

    // The game program is a process of its own and may leave its file only after RunWork has
    // returned, hence the polling for up to ten seconds. The fixture does not remove the file, so
    // it proves only the first start within a test.
    [[nodiscard]] bool Started() const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!fs::exists(install_ / "started")) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    [[nodiscard]] std::string InstalledText(const std::string& name) const {
        const data::Bytes bytes = testing::ReadBytes(install_ / name);
        return {bytes.begin(), bytes.end()};
    }

    // First member, so it is built before server_ and install_, which need its path, and goes
    // last, after the server has stopped using the folder. window_ is last for the same reason: it
    // goes before the lists it writes to.
    testing::TempDir temp_;
    server::testing::GameServer server_;
    fs::path release_ = temp_.Path() / "release";
    fs::path keyFile_ = temp_.Path() / "release-key";
    fs::path install_;
    KeyPair keys_{};
    Names fetched_;
    Recorder messages_;
    std::unique_ptr<TFrmMain> window_;
};

TEST_F(LauncherOnline, UpToDateFetchesOnlyTheCheckDataAndStarts) {
    Publish();
    InstallLikeRelease("Grubnik3Main");
    InstallLikeRelease("readme.txt");
    EXPECT_EQ(Launch(server_.Url(), keys_.Public), LaunchOutcome::Started);
    // The check data is fetched even when no file has changed, because the program is checked
    // before it is started.
    EXPECT_EQ(fetched_, (Names{"updates.lst", "Grubnik3Main.sig"}));
    EXPECT_EQ(window_->StatusText(), "Starting Grubnik ...");
    EXPECT_TRUE(Started());
    // The splash picture is compiled into the launcher.
    EXPECT_EQ(window_->grab().size(), QSize(SplashWidth, SplashHeight));
    // The size alone would also be right for an empty window, so one pixel is sampled too.
    EXPECT_NE(window_->grab().toImage().pixelColor(SplashWidth / 2, SplashHeight / 3),
              QColor(Qt::black));
}

TEST_F(LauncherOnline, NewerAndMissingDataFilesAreFetchedUnderQupNames) {
    Publish();
    InstallLikeRelease("Grubnik3Main");
    InstallLikeRelease("readme.txt");
    testing::WriteText(install_ / "readme.txt", "old notes");
    // Writing the text set the time to now, so the older time has to follow it. One second behind
    // the release is enough to count as stale.
    fs::last_write_time(install_ / "readme.txt",
                        fs::last_write_time(release_ / "readme.txt") - std::chrono::seconds(1));
    EXPECT_EQ(Launch(server_.Url(), keys_.Public), LaunchOutcome::Started);
    EXPECT_EQ(fetched_, (Names{"updates.lst", "readme.qup", "Grubnik3Main.sig"}));
    EXPECT_EQ(InstalledText("readme.txt"), "release notes");
    EXPECT_TRUE(Started());

    fetched_.clear();
    fs::remove(install_ / "readme.txt");
    EXPECT_EQ(Launch(server_.Url(), keys_.Public), LaunchOutcome::Started);
    EXPECT_EQ(fetched_, (Names{"updates.lst", "readme.qup", "Grubnik3Main.sig"}));
    EXPECT_EQ(InstalledText("readme.txt"), "release notes");
}

TEST_F(LauncherOnline, DamagedProgramIsFetchedAgainCheckedAndStarted) {
    Publish();
    InstallLikeRelease("Grubnik3Main");
    InstallLikeRelease("readme.txt");
    data::Bytes program = testing::ReadBytes(install_ / "Grubnik3Main");
    program[program.size() / 3] ^= 0x20;
    // Taken before the write and put back after it. Size and date then match the release, so the
    // first round fetches no program and only the signature check can notice the changed bit.
    const auto time = fs::last_write_time(install_ / "Grubnik3Main");
    testing::WriteBytes(install_ / "Grubnik3Main", program);
    fs::last_write_time(install_ / "Grubnik3Main", time);

    EXPECT_EQ(Launch(server_.Url(), keys_.Public), LaunchOutcome::Started);
    // The first round ends with the failed check; the second reads the list again and fetches the
    // program whatever its date, but not the intact readme.txt.
    EXPECT_EQ(fetched_, (Names{"updates.lst", "Grubnik3Main.sig", "updates.lst", "Grubnik3Main.qup",
                               "Grubnik3Main.sig"}));
    EXPECT_EQ(testing::ReadBytes(install_ / "Grubnik3Main"),
              testing::ReadBytes(release_ / "Grubnik3Main"));
    EXPECT_TRUE(Started());
    EXPECT_TRUE(messages_.Messages.empty());
}

TEST_F(LauncherOnline, DamagedProgramWithoutConnectionShowsTheStartError) {
    Publish();
    InstallLikeRelease("Grubnik3Main");
    testing::WriteText(install_ / "Grubnik3Main", "not the program");
    // Nobody listens on this port, so neither the list nor the check data can be had and the
    // program cannot be replaced.
    const std::string nowhere =
        "http://127.0.0.1:" + std::to_string(server::testing::FreeLoopbackPort()) + "/x";

    EXPECT_EQ(Launch(nowhere, keys_.Public), LaunchOutcome::Damaged);
    // A program that fails the check is deleted, not left in place for a later start.
    EXPECT_FALSE(fs::exists(install_ / "Grubnik3Main"));
    EXPECT_TRUE(window_->StatusIsError());
    EXPECT_EQ(window_->StatusText(), "Can't start \"Grubnik3Main\"!");
    EXPECT_EQ(window_->size(), QSize(SplashWidth, SplashHeight));
    EXPECT_FALSE(window_->windowFlags().testFlag(Qt::FramelessWindowHint));
    ASSERT_EQ(messages_.Messages.size(), 1u);
    EXPECT_EQ(messages_.Messages[0].Title, "Fatal error!");
    EXPECT_EQ(
        messages_.Messages[0].Lines,
        (QStringList{"The program file",
                     "\"" + QString::fromStdString((install_ / "Grubnik3Main").string()) + "\"",
                     "is damaged."}));
}

TEST_F(LauncherOnline, ListWithANameOutsideInstallDirIsRefusedWhole) {
    Publish();
    // The first entry is harmless and its file is missing, so it would be fetched if entries were
    // judged one by one.
    const TUpdateList list{"evil", {{"readme.txt", {}, 0}, {"../x", {}, 0}}};
    const fs::path crafted = temp_.Path() / "crafted.lst";
    testing::WriteBytes(crafted,
                        data::PackContainer(WriteUpdateList(list), config::UpdatePassword));
    ASSERT_EQ(server_.Admin({"publish-file", "updates.lst", crafted.string()}), 0);
    ASSERT_EQ(
        server_.Admin({"publish-file", "x.qup", (temp_.Path() / "out" / "readme.qup").string()}),
        0);

    EXPECT_EQ(Launch(server_.Url(), keys_.Public), LaunchOutcome::Damaged);
    // Both rounds stop at the list: neither readme.qup nor the x.qup published above is asked for.
    EXPECT_EQ(fetched_, (Names{"updates.lst", "updates.lst"}));
    EXPECT_FALSE(fs::exists(Base() / "x"));
    EXPECT_FALSE(fs::exists(install_ / "readme.txt"));
}

TEST_F(LauncherOnline, ProgramSignedByAnotherKeyIsRefused) {
    Publish();
    EXPECT_EQ(Launch(server_.Url(), testing::TestKeys(9).Public), LaunchOutcome::Damaged);
    // The InstallDir starts empty, so the first round fetches both files. The second repeats the
    // program but not readme.txt, which is already installed.
    EXPECT_EQ(fetched_, (Names{"updates.lst", "Grubnik3Main.qup", "readme.qup", "Grubnik3Main.sig",
                               "updates.lst", "Grubnik3Main.qup", "Grubnik3Main.sig"}));
    EXPECT_FALSE(fs::exists(install_ / "started"));
    EXPECT_TRUE(window_->StatusIsError());
}

}  // namespace
}  // namespace grubnik::launcher
