// Looks that follow the neighbours: joined walls, arches and wall pieces change their picture by
// whether the cells to their left and right belong to the joining set. The tick asks for them.
#include <algorithm>
#include <array>

#include "engine/catalogue.h"
#include "engine/world.h"

namespace grubnik {
namespace {

// What the four looks of a row name.
enum class LookPart : std::uint8_t {
    Frame,     // a frame of the cell's sheet
    GemWall,   // the wall tile under the cell's gem
    WallJoin,  // a frame; between two neighbours a random joined frame
};

// Looks by neighbours: none, left only, right only, both.
struct NeighbourLook {
    ElementCode Code;
    LookPart Part;
    std::array<int, 4> Looks;
};

constexpr std::array<NeighbourLook, 10> NeighbourLooks = {{
    {code::MauerAnschluss, LookPart::WallJoin, {18, 20, 19, 21}},
    {code::BogenG, LookPart::Frame, {13, 13, 15, 15}},
    {code::BogenH, LookPart::Frame, {14, 16, 14, 16}},
    {code::BogenJ, LookPart::Frame, {18, 18, 20, 20}},
    {code::BogenK, LookPart::Frame, {19, 21, 19, 21}},
    {code::MauerDiamant2, LookPart::GemWall, {18, 20, 19, 21}},
    {code::MauerSmaragd2, LookPart::GemWall, {18, 20, 19, 21}},
    {code::MauerRubin2, LookPart::GemWall, {18, 20, 19, 21}},
    {code::MauerBall2, LookPart::Frame, {11, 13, 12, 14}},
    {code::MauerBombe2, LookPart::Frame, {3, 5, 4, 6}},
}};

// Joined walls between two neighbours pick one of these frames and keep it.
constexpr int FirstJoinedFrame = 21;
constexpr int JoinedFrameCount = 7;

const NeighbourLook* LookOf(ElementCode c) {
    const auto* it = std::find_if(NeighbourLooks.begin(), NeighbourLooks.end(),
                                  [c](const NeighbourLook& look) { return look.Code == c; });
    return it == NeighbourLooks.end() ? nullptr : it;
}

int JoinedFrame(World& world, int current) {
    return current >= FirstJoinedFrame ? current : FirstJoinedFrame + world.Rng(JoinedFrameCount);
}

}  // namespace

bool HasNeighbourLook(ElementCode c) {
    return LookOf(c) != nullptr;
}

bool JoinsNeighbourLook(ElementCode c) {
    return HasNeighbourLook(c) || c == code::Mauerspitze3 || c == code::Mauerspitze6 ||
           (c >= code::Wachsmauer && c <= code::WachsmauerOU);
}

void ApplyNeighbourLook(World& world, int x, int y) {
    TPFObject& obj = world.At(x, y);
    const NeighbourLook* look = LookOf(obj.Code);
    if (look == nullptr) return;
    const bool left = x >= 1 && JoinsNeighbourLook(world.At(x - 1, y).Code);
    const bool right = x < world.Width - 1 && JoinsNeighbourLook(world.At(x + 1, y).Code);
    const int which = (left ? 1 : 0) + (right ? 2 : 0);
    const int value = look->Looks[which];

    const SheetId oldSheet = obj.Sheet;
    const int oldFrame = obj.Frame;
    if (look->Part == LookPart::GemWall) {
        obj.Sheet = GemInWallSheet(obj.Code - code::MauerDiamant2, value);
    } else if (look->Part == LookPart::WallJoin && which == 3) {
        obj.Frame = JoinedFrame(world, obj.Frame);
    } else {
        obj.Frame = value;
    }
    if (obj.Sheet != oldSheet || obj.Frame != oldFrame) world.Draw->DrawObject(obj);
}

}  // namespace grubnik
