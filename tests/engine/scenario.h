// Engine behaviour through tiny levels: a TOML level source started by the real engine and
// driven tick by tick with key scripts, recording every sound request.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/catalogue.h"
#include "tools/levelsource/level_source.h"
#include "tools/sim/attempt.h"

namespace grubnik::scenario {

// A level source with the usual header; `body` holds the map and any further keys.
inline std::string Level(std::string_view body, std::string_view header = "") {
    return "format = 5\ngroup = 1\nlevel = 1\nZeit = 100\n" + std::string(header) + "\n" +
           std::string(body);
}

class Scenario {
public:
    // `source` is a whole TOML level source. Shift in `firstKeys` makes a practice attempt.
    explicit Scenario(const std::string& source, std::uint32_t seed = 1, bool withClock = false,
                      std::string_view firstKeys = "-") {
        TPFInfo info;
        const tools::SourceResult result = tools::ParseLevelSource(source, "scenario.toml", info);
        if (!result.Ok()) ADD_FAILURE() << result.Error->Text();
        const tools::KeyScript first = tools::ParseKeyScript(firstKeys);
        attempt_ = std::make_unique<tools::Attempt>(
            std::move(info), seed, withClock,
            first.Steps.empty() ? tools::ScriptKeys{} : first.Steps.front().Keys);
    }

    // Runs a key script ("R*8 -*3 CD"); "" runs nothing.
    void Keys(std::string_view script) {
        const tools::KeyScript parsed = tools::ParseKeyScript(script);
        ASSERT_TRUE(parsed.Ok()) << parsed.Error;
        attempt_->Run(parsed);
    }
    // Runs n ticks with nothing held.
    void Idle(int n) {
        for (int i = 0; i < n; ++i) attempt_->Step({});
    }

    World& W() { return attempt_->world(); }
    tools::Attempt& attempt() { return *attempt_; }
    tools::SoundRecorder& Sounds() { return attempt_->sound(); }
    ElementCode CodeAt(int x, int y) { return W().At(x, y).Code; }
    TPFObject& At(int x, int y) { return W().At(x, y); }

private:
    std::unique_ptr<tools::Attempt> attempt_;
};

// The hero's cell, or (-1, -1) when there is no hero.
inline std::pair<int, int> HeroCell(Scenario& s) {
    const TPFObject* hero = s.W().Hero;
    if (hero == nullptr) return {-1, -1};
    return {hero->X, hero->Y};
}

// How many requests of the named sound were made so far.
inline int CountSounds(Scenario& s, std::string_view name) {
    int n = 0;
    for (const tools::SoundRequest& r : s.Sounds().Requests) n += r.Name == name;
    return n;
}

}  // namespace grubnik::scenario
