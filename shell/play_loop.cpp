// The frame loop. A frame: panel numbers, sound voices, one engine tick with the level clock,
// the blit. It waits for the next frame mark inside the event loop instead of spinning.
#include "shell/play_loop.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <chrono>
#include <random>

#include "engine/level.h"
#include "shell/shell_messages.h"

namespace grubnik::shell {
// Plays one attempt at a level inside a single call and keeps the window alive meanwhile.
// PlaySelectedLevel loads and sets up the level, then RunFrames repeats a pass and a wait until
// world_.Aborted is set. A pass looks at the pause and tip keys and runs a frame only when the
// pacer says one is due; the wait processes events until a timer or another event ends it.
// FinishAttempt then shows the menu or, for a solved level, reports it and hands on the score of a
// regular group.
std::int64_t SteadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

presentation::SoundOptions SoundOptionsOf(const data::SoundOptions& sound) {
    presentation::SoundOptions options;
    // The bytes go by position, and the last three differ from the dialog's row order: Feuerball,
    // Tropfen, Pilz.
    options.Bytes = {sound.SoundOn,      sound.KaeferSound, sound.FliegerSound,
                     sound.FraesenSound, sound.JamJamSound, sound.FeuerballSound,
                     sound.TropfenSound, sound.PilzSound};
    return options;
}

std::optional<QuestionText> QuestionTextFor(const TPFInfo& info, std::int32_t index,
                                            Language language) {
    if (index < 0 || static_cast<std::size_t>(index) >= info.FrageZchnTexte.size()) {
        return std::nullopt;
    }
    const TFrageZchnText& entry = info.FrageZchnTexte[static_cast<std::size_t>(index)];
    if (language == Language::German) {
        return QuestionText{FromCp1252(entry.HeadingDeu), FromCp1252(entry.TextDeu)};
    }
    return QuestionText{FromCp1252(entry.HeadingEng), FromCp1252(entry.TextEng)};
}

PlayLoop::PlayLoop(World& world, PlaySession& session, const KeyState& keys, PlayScreen& screen,
                   const PlaySettings& settings, QObject* parent)
    : QObject(parent),
      world_(world),
      session_(session),
      keys_(keys),
      screen_(screen),
      settings_(settings) {
    // From here on the engine can call RefreshPanelSymbols and ShowQuestionText on this object.
    // The constructor's references are kept, not copied, so what they refer to must outlive the
    // loop.
    world_.Shell = this;
    // No slot is connected: the timeout only has to end the wait in WaitForNextPass.
    frameMark_.setSingleShot(true);
    frameMark_.setTimerType(Qt::PreciseTimer);
    punkteTimer_.setObjectName(QStringLiteral("PunkteTimer"));
    connect(&punkteTimer_, &QTimer::timeout, this, &PlayLoop::PunkteTimerTimer);
}

bool PlayLoop::HoldsLevel(std::int32_t group, std::int32_t level) const {
    // levelHeld_ keeps the numbers in world_.Info from counting before the first load.
    return levelHeld_ && world_.Info.Group == group && world_.Info.Level == level;
}

std::optional<AttemptResult> PlayLoop::PlaySelectedLevel(std::int32_t group, std::int32_t level,
                                                         const data::SoundOptions& sound) {
    // The loop processes events, so a handler can get here again while an attempt runs.
    if (playing_) return std::nullopt;
    session_.TimeLimit = -1;
    // A retry of the held level skips both the file and ResetTips, but ApplyLevel below runs for
    // every attempt.
    if (!HoldsLevel(group, level)) {
        const LevelLoadResult loaded = LoadLevel(world_, settings_.LevelDir, group, level);
        if (!loaded.Ok()) {
            screen_.ShowMessage(LevelFileMessage(
                loaded, level, GroupName(settings_.Groups, group, settings_.Lang), settings_.Lang));
            return std::nullopt;
        }
        levelHeld_ = true;
        session_.ResetTips(world_.Info);
    }
    // Seeded before the cells are set up, which already draw from the generator.
    world_.Rng.Seed(settings_.Seed ? *settings_.Seed : std::random_device{}());
    ApplyLevel(world_, true);
    StartLevel(world_);
    session_.BeginAttempt(keys_.IsDown(PlayKey::Shift));
    // The engine and the sound engine must read the same options.
    const presentation::SoundOptions soundOptions = SoundOptionsOf(sound);
    world_.SoundOpts = soundOptions.ForEngine();
    if (sound_ != nullptr) sound_->SetOptions(soundOptions);
    playing_ = true;
    pause_ = {};
    screen_.ShowPlayingPage();
    RunFrames();
    playing_ = false;
    const AttemptResult result = session_.EndAttempt();
    FinishAttempt(result);
    return result;
}

void PlayLoop::RunFrames() {
    frames_ = 0;
    pacer_.Start(clock_());
    while (!world_.Aborted) {
        // An inactive application makes no frames and reads no keys; the level just stands.
        if (screen_.AppActive()) RunPass();
        WaitForNextPass();
    }
    frameMark_.stop();
}

void PlayLoop::RunPass() {
    // Runs before the pacer test, so Space is looked at on every pass and also while paused;
    // otherwise the pause could not be ended.
    StepPause();
    if (pause_.Paused) return;
    if (!keys_.IsDown(PlayKey::Space)) CheckTipKeys();
    const std::int64_t now = clock_();
    if (!pause_.Paused && pacer_.Due(now)) {
        pacer_.FrameStarted(now);
        RunFrame();
    }
}

void PlayLoop::StepPause() {
    switch (pause_.Step(keys_.IsDown(PlayKey::Space))) {
        case PauseChange::Paused:
            screen_.RepaintLevelTitle();
            screen_.ShowPlayfieldMask();
            if (sound_ != nullptr) sound_->SetPaused(true);
            break;
        case PauseChange::Resumed:
            screen_.RepaintLevelTitle();
            screen_.HidePlayfieldMask();
            if (sound_ != nullptr) sound_->SetPaused(false);
            break;
        case PauseChange::None:
            break;
    }
}

void PlayLoop::RunFrame() {
    // The numbers and voices come before the tick, so they show the state the previous tick left.
    screen_.DrawPanelNumbers();
    if (sound_ != nullptr) sound_->UpdateVoices();
    keys_.FillInput(world_.Input);
    session_.Frame(false);
    screen_.BlitPlayfield();
    // After the blit, so that the frame in which the time runs out is seen before the hero dies.
    if (world_.Running) session_.ClockStep();
    ++frames_;
    emit FrameDone(frames_);
}

void PlayLoop::CheckTipKeys() {
    // Digit n shows entry n - 1: with two tips unlocked, 2 shows tips[1] and 3 is ignored.
    // TipsUnlocked must not exceed the list, as the index is not checked.
    for (int n = 1; n <= session_.TipsUnlocked; ++n) {
        if (!keys_.DigitDown(n)) continue;
        const auto& tips =
            settings_.Lang == Language::German ? world_.Info.TippsDeu : world_.Info.TippsEng;
        screen_.ShowTip(n, FromCp1252(tips[static_cast<std::size_t>(n - 1)]));
    }
}

void PlayLoop::WaitForNextPass() {
    const bool framesRun = screen_.AppActive() && !pause_.Paused;
    // Here -1 means no frame is expected, 0 that one is due now, and a positive value how long to
    // sleep. An event may end the wait early; the next wait then asks the pacer anew.
    const std::int64_t waitMs = framesRun ? pacer_.MsUntilDue(clock_()) : -1;
    if (waitMs == 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return;
    }
    // Paused or inactive: only an event (a key, the focus coming back) can change anything.
    if (waitMs > 0) frameMark_.start(static_cast<int>(waitMs));
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void PlayLoop::FinishAttempt(AttemptResult result) {
    if (result == AttemptResult::Failed) {
        screen_.ShowMenuPage();
        return;
    }
    // Copied before AttemptSolved, so that the calls below name the level just played whatever the
    // screen does there.
    const std::int32_t group = world_.Info.Group;
    const std::int32_t level = world_.Info.Level;
    screen_.AttemptSolved(group, level);
    if (session_.CountsUp(group)) RunCountUp();
    // The tutorial group keeps no lists.
    if (group > 0) {
        screen_.EnterScore(group, level, world_.Score);
    } else {
        screen_.ShowMenuPage();
    }
}

void PlayLoop::RunCountUp() {
    session_.BeginCountUp();
    punkteTimer_.setInterval(session_.CountUpIntervalMs());
    punkteTimer_.start();
    // Each timeout runs PunkteTimerTimer from within processEvents. The loop ends when no seconds
    // remain or when a step returning false has stopped the timer.
    while (session_.RemainingSeconds > 0 && punkteTimer_.isActive()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    punkteTimer_.stop();
}

void PlayLoop::PunkteTimerTimer() {
    if (!session_.CountUpStep()) {
        punkteTimer_.stop();
        return;
    }
    screen_.DrawPanelNumbers();
    screen_.RefreshPanelSymbols();
}

// An index without a text only shows the mask and takes it away again.
void PlayLoop::ShowQuestionText(const TPFObject& questionMark) {
    screen_.ShowPlayfieldMask();
    if (const auto question =
            QuestionTextFor(world_.Info, questionMark.TextIndex, settings_.Lang)) {
        screen_.ShowQuestion(question->Heading, question->Text);
    }
    screen_.HidePlayfieldMask();
}

}  // namespace grubnik::shell
