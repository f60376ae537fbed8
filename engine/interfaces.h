// What the engine asks of the world around it. Drawing, sound and the shell implement these;
// the simulator and the tests plug in recording versions. Every call is a request: the engine
// never waits for an answer.
#pragma once

#include <array>

#include "engine/sheets.h"

namespace grubnik {

struct TPFObject;

// The piece of trail a cutting machine lays in the cell it is leaving: frame `Frame` of `Sheet`,
// or the empty background; `Edges` puts the soft-edge mask of the machine's terrain kind over it.
struct TrailPiece {
    SheetId Sheet = SheetId::BM_MAUERN;
    int Frame = 0;
    bool Background = false;
    bool Edges = false;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    // Paints the background over the object's cell area.
    virtual void ClearPicture(const TPFObject& obj) = 0;
    // Paints the object's look at its pixel position.
    virtual void DrawObject(const TPFObject& obj) = 0;
    // Paints the soft terrain edges of the object's cell when they changed (or always if forced).
    virtual void RefreshEdges(TPFObject& obj, bool forced) = 0;
    // Paints as much of the trail piece as the machine has passed in its current step (its
    // StepTick in pixels, on the side it comes from) into the machine's cell.
    virtual void DrawTrailPiece(const TPFObject& cutter, const TrailPiece& piece) = 0;
    // Paints picture `column` of growth row `row` (1 right, 2 down, 3 left, 4 up) of the growing
    // wall's sheet over its cell.
    virtual void DrawWallGrowth(const TPFObject& wall, int row, int column) = 0;
    // Paints growth step `step` (0..7) of grass creeping in from the sides that hold grass (left,
    // above, right, below) over the picture of the element being overgrown.
    virtual void DrawGrassGrowth(const TPFObject& cell, const std::array<bool, 4>& grassSides,
                                 int step) = 0;
    // Paints the lowest `DrawHeight` pixel rows of a stone at the top of the cell below the
    // quicksand it is leaving.
    virtual void DrawSinkingStone(const TPFObject& quicksand) = 0;
    // Paints the lowest `Param` pixel rows of frame 0 of `sheet` at the top of the cell below the
    // magic wall or filter its content is sliding out of.
    virtual void DrawEmergingContent(const TPFObject& wall, SheetId sheet) = 0;
};

class ShellHooks {
public:
    virtual ~ShellHooks() = default;
    // The information panel's symbols need repainting (level start, keys, dynamite...).
    virtual void RefreshPanelSymbols() = 0;
    // The hero took a question mark: show its text (TextIndex, -1 for none) modally.
    virtual void ShowQuestionText(const TPFObject& questionMark) = 0;
};

// Implementations that ignore every request, for worlds that nobody watches.
class NullRenderer final : public Renderer {
public:
    void ClearPicture(const TPFObject&) override {}
    void DrawObject(const TPFObject&) override {}
    void RefreshEdges(TPFObject&, bool) override {}
    void DrawTrailPiece(const TPFObject&, const TrailPiece&) override {}
    void DrawWallGrowth(const TPFObject&, int, int) override {}
    void DrawGrassGrowth(const TPFObject&, const std::array<bool, 4>&, int) override {}
    void DrawSinkingStone(const TPFObject&) override {}
    void DrawEmergingContent(const TPFObject&, SheetId) override {}
};

class NullShellHooks final : public ShellHooks {
public:
    void RefreshPanelSymbols() override {}
    void ShowQuestionText(const TPFObject&) override {}
};

}  // namespace grubnik
