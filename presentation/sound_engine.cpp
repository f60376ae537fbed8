// Caps, lists and options are tables; the platform only ever sees buffers. The continuous mix
// keeps the loudest positions of a kind, so that the creatures nearest the view are the ones
// heard and neither side of the screen is favoured.
#include "presentation/sound_engine.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace grubnik::presentation {
namespace {

// A volume at or below this counts as unheard: such positions get neither a copy nor a place in
// the mix. It fits the signed 16-bit half of a packed position.
constexpr std::int32_t Silent = -10000;
// Set once at load; MagicWall1LoopStart only calls Play and relies on this setting still being on
// the buffer.
constexpr std::int32_t MagicWall1Volume = -1000;

// Option conditions: when a one-shot may play, and when a list drops its finished copies.
enum class When : std::uint8_t {
    Always,
    FlyerTurns,
    BeetleTurns,
    CutterTurns,
    Fireball,
    JamJam,
    Drop,
    Mushroom,
};

bool Holds(When when, const SoundOptions& o) {
    switch (when) {
        case When::Always:
            return true;
        case When::FlyerTurns:
            return o.FlyerMode() == CreatureSoundMode::OnTurn;
        case When::BeetleTurns:
            return o.BeetleMode() == CreatureSoundMode::OnTurn;
        case When::CutterTurns:
            return o.CutterMode() == CreatureSoundMode::OnTurn;
        case When::Fireball:
            return o.Fireball();
        case When::JamJam:
            return o.JamJam();
        case When::Drop:
            return o.Drop();
        case When::Mushroom:
            return o.Mushroom();
    }
    return false;
}

// Cap limits the one-shot copies made by PlayCopy. The continuous mix does not consult it and is
// bounded by MaxContinuousVoices instead, so the beetle list takes 2 turn copies but up to 4
// loops.
struct ListSpec {
    int Cap;
    When CopiesLeave;  // in the other modes the list holds looping voices of the mix
};
// Rows are looked up by the value of VoiceList, so their order must follow that enum.
constexpr std::array<ListSpec, VoiceListCount> Lists = {{
    {15, When::Always},      // Pool
    {4, When::FlyerTurns},   // Flyers
    {2, When::BeetleTurns},  // Beetles
    {6, When::CutterTurns},  // Cutters
    {0, When::Fireball},     // Fireballs: continuous only
    {6, When::JamJam},       // JamJam
    {6, When::Drop},         // Drops
    {6, When::Mushroom},     // Mushrooms
    {6, When::Always},       // Splashes
    {10, When::Always},      // Explosions
    {1, When::Always},       // TimeSwitch
    {1, When::Always},       // TimeDoor
}};

struct OneShotSpec {
    VoiceList List;
    When Allowed;
};
// By VoiceKind. Turn sounds belong to the "on change of direction" mode only; the sound side
// checks it, since the engine does not know the player's options.
constexpr std::array<OneShotSpec, 10> OneShots = {{
    {VoiceList::Flyers, When::FlyerTurns},
    {VoiceList::Beetles, When::BeetleTurns},
    {VoiceList::Cutters, When::CutterTurns},
    {VoiceList::JamJam, When::JamJam},
    {VoiceList::Drops, When::Drop},
    {VoiceList::Mushrooms, When::Mushroom},
    {VoiceList::Splashes, When::Always},
    {VoiceList::Explosions, When::Always},
    {VoiceList::TimeSwitch, When::Always},
    {VoiceList::TimeDoor, When::Always},
}};

// Ties a kind of registered position to the recording that loops for it and to the list owning
// those loops. The beetle, flyer and cutter lists also serve turn copies, so the player's mode
// decides what such a list holds.
struct ContinuousSpec {
    SoundListKind Kind;
    SoundId Sound;
    VoiceList List;
};
// In the order they are mixed.
constexpr std::array<ContinuousSpec, 4> Continuous = {{
    {SoundListKind::Beetles, SoundId::WAV_KAEFER, VoiceList::Beetles},
    {SoundListKind::Flyers, SoundId::WAV_FLIEGER, VoiceList::Flyers},
    {SoundListKind::Cutters, SoundId::WAV_FRAESE, VoiceList::Cutters},
    {SoundListKind::Fireballs, SoundId::WAV_FEUERBALL, VoiceList::Fireballs},
}};

// Needs a kind that has a row in Continuous: the search result is dereferenced unchecked, and None
// has no row.
const ContinuousSpec& ContinuousOf(SoundListKind kind) {
    return *std::find_if(Continuous.begin(), Continuous.end(),
                         [kind](const ContinuousSpec& c) { return c.Kind == kind; });
}

// The counted loops, which the level end stops by force. Magic wall 1 has no counter and is
// stopped separately.
constexpr std::array<LoopId, 4> Loops = {LoopId::Filter, LoopId::Flies, LoopId::MagicWall2,
                                         LoopId::MagicWall3};

// Takes an enum or a slot number. A negative slot would wrap to a huge index, which the range test
// in Loaded rules out.
std::size_t Index(auto e) {
    return static_cast<std::size_t>(e);
}

}  // namespace

// Sorts by volume, then by distance from the centre, then by the lower pan, so different positions
// never tie. Given (volume, pan) of (-300, 500), (-900, 0), (-300, 200), (-100, 800) and (-300,
// -200), it keeps (-100, 800), (-300, -200), (-300, 200), (-300, 500) and drops (-900, 0).
void KeepLoudest(std::vector<std::uint32_t>& positions) {
    const auto louder = [](std::uint32_t a, std::uint32_t b) {
        const PanVolume pa = UnpackPanVolume(a), pb = UnpackPanVolume(b);
        if (pa.Volume != pb.Volume) return pa.Volume > pb.Volume;
        if (std::abs(pa.Pan) != std::abs(pb.Pan)) return std::abs(pa.Pan) < std::abs(pb.Pan);
        return pa.Pan < pb.Pan;
    };
    // With fewer than four positions the sorted range must end at the vector's own end, hence the
    // smaller of the two.
    const auto keep = std::min<std::size_t>(positions.size(), MaxContinuousVoices);
    std::partial_sort(positions.begin(), positions.begin() + static_cast<long>(keep),
                      positions.end(), louder);
    positions.resize(keep);
}

SoundEngine::SoundEngine(std::unique_ptr<SoundPlatform> platform, const SoundResourceReader& read,
                         SoundReporter report)
    : platform_(std::move(platform)), report_(std::move(report)) {
    // Slots must read as empty before loading, because a sound that fails to load leaves its slot
    // untouched.
    bank_.fill(NoBuffer);
    // Room for a screenful of creatures, so that registering allocates nothing during play.
    for (auto& list : positions_) list.reserve(256);
    // A creature list serves both turn copies and loops, so it reserves for the larger need:
    // beetles get 4 places although their cap is 2.
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        voices_[i].reserve(static_cast<std::size_t>(std::max(Lists[i].Cap, MaxContinuousVoices)));
    }
    if (platform_) LoadBank(read);
}

// Copies go first, then the static buffers they were duplicated from. Both need platform_, which
// is destroyed only after this body has run.
SoundEngine::~SoundEngine() {
    if (!platform_) return;
    for (int list = 0; list < VoiceListCount; ++list) ReleaseFrom(static_cast<VoiceList>(list), 0);
    for (BufferHandle buffer : bank_) {
        if (buffer == NoBuffer) continue;
        platform_->Stop(buffer);
        platform_->Release(buffer);
    }
}

void SoundEngine::LoadBank(const SoundResourceReader& read) {
    for (int slot = 0; slot < BankSize; ++slot) LoadStaticSound(slot, read);
    const BufferHandle wall1 = bank_[Index(SlotOf(SoundId::WAV_MAGICWALL1))];
    if (wall1 != NoBuffer) platform_->SetPanVolume(wall1, MagicWall1Volume, 0);
}

// Each early return reports its reason and leaves the slot at NoBuffer. Later requests for that
// sound then do nothing, while the remaining slots still load.
void SoundEngine::LoadStaticSound(int slot, const SoundResourceReader& read) {
    const std::string_view name = SoundName(BankSounds[Index(slot)]);
    const auto bytes = read ? read(name) : std::nullopt;
    const WaveResource wave = bytes ? ReadWave(*bytes) : WaveResource{};
    if (!wave.Ok()) {
        report_(ResourceNotFoundText(name));
        return;
    }
    // A header that claims more than the file holds loads what is there.
    const std::size_t present = std::min<std::size_t>(
        wave.DataSize, bytes->size() - std::min(bytes->size(), wave.DataOffset));
    // A 100-byte file with its data at offset 44 and a header claiming 80 bytes gives min(80, 100
    // - 44) = 56 present. The inner min caps an offset beyond the end, so the subtraction yields 0
    // instead of wrapping.
    if (present < wave.DataSize) report_(ShortReadText(name));
    if (present == 0) {
        report_(StepFailedText("CreateSoundBuffer", "the sound holds no samples"));
        return;
    }
    const BufferResult made = platform_->CreateBuffer(
        wave.Format, std::span<const std::uint8_t>(bytes->data() + wave.DataOffset, present));
    if (!made.Ok()) {
        report_(StepFailedText("CreateSoundBuffer", made.Error));
        return;
    }
    bank_[Index(slot)] = made.Handle;
}

// The range test comes before the lookup, so the -1 that SlotOf gives for an unknown sound is
// simply not loaded.
bool SoundEngine::Loaded(int slot) const {
    return slot >= 0 && slot < BankSize && bank_[Index(slot)] != NoBuffer;
}

BufferHandle SoundEngine::StaticBuffer(int slot) const {
    return Loaded(slot) ? bank_[Index(slot)] : NoBuffer;
}

// Asked before a sound is started. Stopping asks only Loaded, so a loop can still be ended while
// the master option is off.
bool SoundEngine::Playable(int slot) const {
    return platform_ && options_.Master() && Loaded(slot);
}

PanVolume SoundEngine::PanVolumeAt(std::int32_t x, std::int32_t y) const {
    // The qualification is needed: inside the class the member hides the free function of the same
    // name. The result depends on the view last given to SetListenerView.
    return grubnik::PanVolumeAt(view_, x, y);
}

bool SoundEngine::Audible(std::int32_t x, std::int32_t y) const {
    return PanVolumeAt(x, y).Volume > Silent;
}

void SoundEngine::Restart(int slot, std::int32_t volume, std::int32_t pan) {
    if (!Playable(slot)) return;
    const BufferHandle buffer = bank_[Index(slot)];
    // Set before Play, so that the sound does not begin with the pan and volume of its previous
    // use.
    platform_->SetPanVolume(buffer, volume, pan);
    platform_->Play(buffer, false);
}

void SoundEngine::PlayAt(SoundId sound, int x, int y) {
    // A negative x marks a request without a place: it plays at volume 0 and pan 0, and y is
    // ignored.
    if (x < 0) {
        Restart(SlotOf(sound), 0, 0);
        return;
    }
    // Beyond the audible box it still restarts, silently, cutting what it played.
    const PanVolume at = PanVolumeAt(x, y);
    Restart(SlotOf(sound), at.Volume, at.Pan);
}

void SoundEngine::PlayFlat(SoundId sound, int volume) {
    Restart(SlotOf(sound), volume, 0);
}

void SoundEngine::PlayWithPanVolume(SoundId sound, int volume, int pan) {
    Restart(SlotOf(sound), volume, pan);
}

void SoundEngine::PlayInPool(SoundId sound, int x, int y) {
    PlayCopy(VoiceList::Pool, SlotOf(sound), x, y);
}

void SoundEngine::PlayVoice(VoiceKind kind, int x, int y) {
    const OneShotSpec& spec = OneShots[Index(kind)];
    // For flyers, beetles and cutters this demands the OnTurn mode, whereas Mixed demands Always.
    // The two can't hold together, so turn copies and loops are not added to one list under the
    // same options.
    if (Holds(spec.Allowed, options_)) PlayCopy(spec.List, SlotOf(VoiceSound(kind)), x, y);
}

void SoundEngine::PlayCopy(VoiceList list, int slot, int x, int y) {
    std::vector<BufferHandle>& copies = VoicesOf(list);
    // A request over the cap is dropped, not queued. Finished copies count until UpdateVoices
    // removes them, so with two beetle copies in the list a third request is ignored even if both
    // have ended.
    if (!Playable(slot) || std::cmp_greater_equal(copies.size(), Lists[Index(list)].Cap)) return;
    const PanVolume at = PanVolumeAt(x, y);
    // Tested before duplicating, so that an unheard sound does not use up a place under the cap.
    if (at.Volume <= Silent) return;
    const BufferResult copy = platform_->Duplicate(bank_[Index(slot)]);
    if (!copy.Ok()) {
        report_(StepFailedText("DuplicateSoundBuffer", copy.Error));
        return;
    }
    copies.push_back(copy.Handle);
    platform_->SetPanVolume(copy.Handle, at.Volume, at.Pan);
    platform_->Play(copy.Handle, false);
}

void SoundEngine::LoopStart(LoopId loop) {
    if (!platform_) return;
    // The counter rises even when nothing can be played, which keeps later stops paired with their
    // starts. Only the step from 0 to 1 starts the loop; further sources just add to the count.
    if (loopCounters_[Index(loop)]++ == 0 && Playable(LoopSlot(loop))) {
        platform_->Play(bank_[Index(LoopSlot(loop))], true);
    }
}

void SoundEngine::LoopStop(LoopId loop, bool force) {
    if (!platform_) return;
    std::int32_t& sources = loopCounters_[Index(loop)];
    // Forcing reduces the sources to one, so the code below takes its ordinary last-source path.
    // From 3, a plain stop leaves 2 and the loop running, while a forced one goes to 1, then 0,
    // and stops it.
    if (force && sources > 1) sources = 1;
    // Surplus stops end here. A counter below zero would make the next start miss the 0 to 1 step
    // and stay silent.
    if (sources <= 0) return;
    if (sources-- == 1 && Loaded(LoopSlot(loop))) platform_->Stop(bank_[Index(LoopSlot(loop))]);
}

std::int32_t SoundEngine::LoopCounter(LoopId loop) const {
    return loopCounters_[Index(loop)];
}

// Uncounted, unlike the other loops: one stop ends it however many starts came before.
void SoundEngine::MagicWall1LoopStart() {
    const int slot = SlotOf(SoundId::WAV_MAGICWALL1);
    if (Playable(slot)) platform_->Play(bank_[Index(slot)], true);
}

void SoundEngine::MagicWall1LoopStop() {
    const int slot = SlotOf(SoundId::WAV_MAGICWALL1);
    if (platform_ && Loaded(slot)) platform_->Stop(bank_[Index(slot)]);
}

void SoundEngine::RegisterPosition(SoundListKind kind, int x, int y) {
    // None has no list of its own; PositionsOf subtracts one from the kind to find its index.
    if (!platform_ || kind == SoundListKind::None) return;
    const PanVolume at = PanVolumeAt(x, y);
    if (at.Volume <= Silent) return;
    std::vector<std::uint32_t>& positions = PositionsOf(kind);
    const std::uint32_t packed = PackPanVolume(at);
    // Creatures with the same volume and pan would sound alike, so they share one entry and leave
    // the few voices to others.
    if (std::find(positions.begin(), positions.end(), packed) == positions.end()) {
        positions.push_back(packed);
    }
}

bool SoundEngine::Mixed(SoundListKind kind) const {
    if (!options_.Master()) return false;
    switch (kind) {
        case SoundListKind::Beetles:
            return options_.BeetleMode() == CreatureSoundMode::Always;
        case SoundListKind::Flyers:
            return options_.FlyerMode() == CreatureSoundMode::Always;
        case SoundListKind::Cutters:
            return options_.CutterMode() == CreatureSoundMode::Always;
        case SoundListKind::Fireballs:
            return options_.Fireball();
        case SoundListKind::None:
            break;
    }
    return false;
}

void SoundEngine::MixContinuous() {
    for (const ContinuousSpec& c : Continuous) MixKind(c.Kind);
}

// Fits the number of looping copies to the positions registered since the last mix, then uses
// those positions up. With 2 loops and 3 positions one copy is added; if the next mix has 1
// position, two are released.
void SoundEngine::MixKind(SoundListKind kind) {
    std::vector<std::uint32_t>& positions = PositionsOf(kind);
    const ContinuousSpec& spec = ContinuousOf(kind);
    const int slot = SlotOf(spec.Sound);
    // Positions are dropped even when the kind is not mixed, or they would pile up from frame to
    // frame. The voice list is left alone, since in OnTurn mode it holds turn copies that
    // UpdateVoices collects.
    if (!platform_ || !Mixed(kind) || !Loaded(slot)) {
        positions.clear();
        return;
    }
    KeepLoudest(positions);
    std::vector<BufferHandle>& voices = VoicesOf(spec.List);
    while (voices.size() < positions.size()) {
        const BufferResult copy = platform_->Duplicate(bank_[Index(slot)]);
        if (!copy.Ok()) {
            report_(StepFailedText("DuplicateSoundBuffer", copy.Error));
            return;
        }
        voices.push_back(copy.Handle);
        // A new loop starts unheard and gets its real place below, together with the loops already
        // running.
        platform_->SetPanVolume(copy.Handle, Silent, 0);
        platform_->Play(copy.Handle, true);
    }
    // Loops do not belong to particular creatures: voice i takes the i-th loudest position of this
    // mix, so it may pass from one creature to another without restarting.
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const PanVolume at = UnpackPanVolume(positions[i]);
        platform_->SetPanVolume(voices[i], at.Volume, at.Pan);
    }
    ReleaseFrom(spec.List, positions.size());
    positions.clear();
}

// Trims from the back, so the first `keep` voices play on undisturbed. Needs a platform, which the
// callers check.
void SoundEngine::ReleaseFrom(VoiceList list, std::size_t keep) {
    std::vector<BufferHandle>& voices = VoicesOf(list);
    while (voices.size() > keep) {
        platform_->Stop(voices.back());
        platform_->Release(voices.back());
        voices.pop_back();
    }
}

void SoundEngine::UpdateVoices() {
    if (!platform_) return;
    for (std::size_t list = 0; list < voices_.size(); ++list) {
        // In the Always mode the flyer, beetle and cutter lists hold loops, whose number MixKind
        // governs.
        if (!Holds(Lists[list].CopiesLeave, options_)) continue;
        std::vector<BufferHandle>& copies = voices_[list];
        // Runs backwards because erasing shifts only later entries, which have been visited
        // already. The test precedes the decrement, so three copies give 2, 1, 0 and the unsigned
        // index ends the loop without being used at its wrapped value.
        for (std::size_t i = copies.size(); i-- > 0;) {
            if (platform_->IsPlaying(copies[i])) continue;
            platform_->Release(copies[i]);
            copies.erase(copies.begin() + static_cast<long>(i));
        }
    }
}

// Mixing with no positions asks for zero voices, which releases a mixed kind's loops. Turn copies
// of a kind that is not mixed are left to finish.
void SoundEngine::ClearPositionsAndMix() {
    for (const ContinuousSpec& c : Continuous) {
        PositionsOf(c.Kind).clear();
        MixKind(c.Kind);
    }
}

void SoundEngine::SilenceCreatures() {
    ClearPositionsAndMix();
}

void SoundEngine::StopAllAtLevelEnd() {
    if (!platform_) return;
    ClearPositionsAndMix();
    MagicWall1LoopStop();
    // Forced, so that each counter returns to zero whatever number of sources the level had, and
    // the next level's first start is heard.
    for (LoopId loop : Loops) LoopStop(loop, true);
    // This one-shot is cut explicitly; copies in the pool and the other one-shot lists play out.
    const int eruption = SlotOf(SoundId::WAV_AUSBRUCH);
    if (Loaded(eruption)) platform_->Stop(bank_[Index(eruption)]);
}

void SoundEngine::SetOptions(const SoundOptions& options) {
    // A kind's list holds loops in one mode and turn copies in the other; whichever the old
    // options left there, the new mix must not take them for its own.
    if (platform_) {
        for (const ContinuousSpec& c : Continuous) {
            // Emptied directly, not through MixKind, which would leave the list as it is for a
            // kind that is not mixed.
            PositionsOf(c.Kind).clear();
            ReleaseFrom(c.List, 0);
        }
    }
    options_ = options;
}

void SoundEngine::SetPaused(bool paused) {
    if (platform_) platform_->SetPaused(paused);
}

// A view into the engine's own list, not a copy: a later call that adds or removes voices can
// invalidate it.
std::span<const BufferHandle> SoundEngine::Voices(VoiceList list) const {
    return voices_[Index(list)];
}

std::vector<BufferHandle>& SoundEngine::VoicesOf(VoiceList list) {
    return voices_[Index(list)];
}

std::vector<std::uint32_t>& SoundEngine::PositionsOf(SoundListKind kind) {
    return positions_[Index(kind) - 1];
}

}  // namespace grubnik::presentation
