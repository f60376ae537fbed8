// A small world for the cell tests: every level cell set up as Leer, and a renderer and sound
// sink that record what the engine asked of them.
#pragma once

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/cell_writes.h"
#include "engine/sound.h"
#include "engine/world.h"

namespace grubnik::celltest {

// Only clearing and drawing are recorded. The other requests do nothing, so a test that compares
// Calls says nothing about edges, trails or growth.
class RecordingRenderer final : public Renderer {
public:
    std::vector<std::string> Calls;  // "clear x,y" and "draw x,y"

    void ClearPicture(const TPFObject& obj) override { Record("clear", obj); }
    void DrawObject(const TPFObject& obj) override { Record("draw", obj); }
    void RefreshEdges(TPFObject&, bool) override {}
    void DrawTrailPiece(const TPFObject&, const TrailPiece&) override {}
    void DrawWallGrowth(const TPFObject&, int, int) override {}
    void DrawGrassGrowth(const TPFObject&, const std::array<bool, 4>&, int) override {}
    void DrawSinkingStone(const TPFObject&) override {}
    void DrawEmergingContent(const TPFObject&, SheetId) override {}

private:
    // X and Y are cell coordinates, not pixels, so an object in cell 4,3 gives "draw 4,3".
    void Record(const char* what, const TPFObject& obj) {
        Calls.push_back(std::string(what) + " " + std::to_string(obj.X) + "," +
                        std::to_string(obj.Y));
    }
};

// The fixture wraps this in a NiceMock, so calls to a method without expectations pass silently. A
// test that wants silence has to demand it with Times(0).
class MockSoundSink : public SoundSink {
public:
    MOCK_METHOD(void, PlayAt, (SoundId, int, int), (override));
    MOCK_METHOD(void, PlayInPool, (SoundId, int, int), (override));
    MOCK_METHOD(void, PlayFlat, (SoundId, int), (override));
    MOCK_METHOD(void, PlayVoice, (VoiceKind, int, int), (override));
    MOCK_METHOD(void, PlayWithPanVolume, (SoundId, int, int), (override));
    MOCK_METHOD(void, LoopStart, (LoopId), (override));
    MOCK_METHOD(void, LoopStop, (LoopId, bool), (override));
    MOCK_METHOD(void, MagicWall1LoopStart, (), (override));
    MOCK_METHOD(void, MagicWall1LoopStop, (), (override));
    MOCK_METHOD(void, RegisterPosition, (SoundListKind, int, int), (override));
    MOCK_METHOD(void, MixContinuous, (), (override));
    MOCK_METHOD(void, StopAllAtLevelEnd, (), (override));
    MOCK_METHOD(void, SilenceCreatures, (), (override));
};

// GoogleTest builds a new fixture for each test, so no cell, counter or recorded call carries
// over.
class CellTest : public ::testing::Test {
protected:
    // Valid cells run from 0 to 9, and the edge tests rely on 9 being the last row and column.
    static constexpr int Size = 10;

    CellTest() : world(std::make_unique<World>()) {
        world->Width = Size;
        world->Height = Size;
        world->Draw = &renderer;
        world->Sound = &sound;
        // Renderer and sound sink are connected before this loop, because cell writes may call
        // them.
        for (int x = 0; x < Size; ++x) {
            for (int y = 0; y < Size; ++y) WriteCell(*world, 0, x, y, nullptr, false);
        }
        world->Running = true;
        // Leer clears the picture even when drawing is not asked for, so the loop above has
        // already filled the record.
        renderer.Calls.clear();
    }

    // Returns the object that lives in the cell. A later write to the same cell changes that same
    // object, so a reference held by a test shows the new state.
    TPFObject& Write(ElementCode code, int x, int y, TPFObject* owner = nullptr) {
        WriteCell(*world, code, x, y, owner, true);
        return world->At(x, y);
    }

    std::unique_ptr<World> world;
    RecordingRenderer renderer;
    ::testing::NiceMock<MockSoundSink> sound;
};

}  // namespace grubnik::celltest
