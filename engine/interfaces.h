// What the engine asks of the world around it. Drawing, sound and the shell implement these;
// the simulator and the tests plug in recording versions. Every call is a request: the engine
// never waits for an answer.
#pragma once

namespace grubnik {

struct TPFObject;

class Renderer {
public:
    virtual ~Renderer() = default;
    // Paints the background over the object's cell area.
    virtual void ClearPicture(const TPFObject& obj) = 0;
    // Paints the object's look at its pixel position.
    virtual void DrawObject(const TPFObject& obj) = 0;
    // Paints the soft terrain edges of the object's cell when they changed (or always if forced).
    virtual void RefreshEdges(TPFObject& obj, bool forced) = 0;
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
};

class NullShellHooks final : public ShellHooks {
public:
    void RefreshPanelSymbols() override {}
    void ShowQuestionText(const TPFObject&) override {}
};

}  // namespace grubnik
