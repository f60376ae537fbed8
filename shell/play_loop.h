// One attempt at a level: loading it when needed, the frame loop that drives the engine's
// PlaySession, pause, tips, question marks and the end of the attempt. The loop runs inside the
// handler that started it and keeps the window alive by processing events on every pass.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "data/groups.h"
#include "data/players.h"
#include "engine/interfaces.h"
#include "engine/session.h"
#include "engine/world.h"
#include "kit/message_dialog.h"
#include "presentation/sound_engine.h"
#include "shell/key_state.h"
#include "shell/language.h"
#include "shell/loop_state.h"

namespace grubnik::shell {

// What the loop needs of the window that shows the attempt.
class PlayScreen {
public:
    virtual ~PlayScreen() = default;
    virtual void ShowPlayingPage() = 0;
    virtual void ShowMenuPage() = 0;
    [[nodiscard]] virtual bool AppActive() const = 0;
    virtual void DrawPanelNumbers() = 0;
    virtual void RefreshPanelSymbols() = 0;
    virtual void RepaintLevelTitle() = 0;
    virtual void BlitPlayfield() = 0;
    virtual void ShowPlayfieldMask() = 0;
    virtual void HidePlayfieldMask() = 0;
    virtual void ShowQuestion(const QString& heading, const QString& text) = 0;
    virtual void ShowTip(int n, const QString& text) = 0;
    virtual void ShowMessage(const kit::MessageSpec& message) = 0;
    // A solved attempt, before its count-up: the player moves on.
    virtual void AttemptSolved(std::int32_t group, std::int32_t level) = 0;
    // After the count-up of a solved attempt in a regular group: the score enters the lists and
    // the page that follows is shown.
    virtual void EnterScore(std::int32_t group, std::int32_t level, std::int32_t score) = 0;
};

struct PlaySettings {
    std::filesystem::path LevelDir;
    Language Lang = Language::English;
    // The catalogue whose names the title and the level-file messages show; it must outlive the
    // window. Without one a group is shown by its number.
    const data::TGrpInfos* Groups = nullptr;
    // Every attempt starts the generator with this seed, so that a run can be replayed; without
    // one each attempt draws a fresh seed.
    std::optional<std::uint32_t> Seed;
};

// The player's sound block as the sound engine reads it.
[[nodiscard]] presentation::SoundOptions SoundOptionsOf(const data::SoundOptions& sound);

// Milliseconds of a steady clock.
using MsClock = std::function<std::int64_t()>;
[[nodiscard]] std::int64_t SteadyMs();

// The heading and text of question-mark text `index` in the language, or nothing when the
// level has no such text.
struct QuestionText {
    QString Heading, Text;
};
[[nodiscard]] std::optional<QuestionText> QuestionTextFor(const TPFInfo& info, std::int32_t index,
                                                          Language language);

class PlayLoop final : public QObject, public ShellHooks {
    Q_OBJECT
public:
    PlayLoop(World& world, PlaySession& session, const KeyState& keys, PlayScreen& screen,
             const PlaySettings& settings, QObject* parent = nullptr);

    // Runs an attempt at (group, level) with the player's sound block and returns when it is
    // over and the next page shows. Nothing when the attempt did not start (level file missing
    // or unreadable).
    std::optional<AttemptResult> PlaySelectedLevel(std::int32_t group, std::int32_t level,
                                                   const data::SoundOptions& sound);

    [[nodiscard]] bool Playing() const { return playing_; }
    [[nodiscard]] bool Paused() const { return pause_.Paused; }
    [[nodiscard]] std::int64_t Frames() const { return frames_; }
    // Tests pace the loop with their own clock.
    void SetClock(MsClock clock) { clock_ = std::move(clock); }
    // The sound engine whose voices the frames update (none: nothing to update).
    void SetSound(presentation::SoundEngine* sound) { sound_ = sound; }

    // ShellHooks
    void RefreshPanelSymbols() override { screen_.RefreshPanelSymbols(); }
    void ShowQuestionText(const TPFObject& questionMark) override;

signals:
    // After every frame: the number of frames of this attempt so far.
    void FrameDone(std::int64_t frames);

private:
    [[nodiscard]] bool HoldsLevel(std::int32_t group, std::int32_t level) const;
    void RunFrames();
    void RunPass();
    void StepPause();
    void RunFrame();
    void CheckTipKeys();
    void WaitForNextPass();
    void FinishAttempt(AttemptResult result);
    void RunCountUp();
    void PunkteTimerTimer();

    World& world_;
    PlaySession& session_;
    const KeyState& keys_;
    PlayScreen& screen_;
    const PlaySettings& settings_;
    MsClock clock_ = SteadyMs;
    presentation::SoundEngine* sound_ = nullptr;

    bool levelHeld_ = false;
    bool playing_ = false;
    PauseLatch pause_;
    FramePacer pacer_;
    std::int64_t frames_ = 0;
    QTimer frameMark_;
    QTimer punkteTimer_;
};

}  // namespace grubnik::shell
