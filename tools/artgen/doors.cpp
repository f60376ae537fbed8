// Door sheets: key gates, trapdoors, revolving doors, teleporter gates, time doors, numbered
// doors, switch doors and the exit. Doors sit in a grey stone frame; their colour says what
// opens them.
#include "tools/artgen/recipes.h"
#include "tools/artgen/shapes.h"

#include <array>
#include <cmath>
#include <numbers>

namespace grubnik::tools {

namespace {

constexpr double Pi = std::numbers::pi;

// Paints the whole cell, so it has to come before the panel. The dark opening runs down to the
// bottom edge, and whatever a panel leaves uncovered shows as this darkness.
void DoorFrame(QPainter& p) {
    DrawBevelBox(p, QRectF(0, 0, 24, 24), QColor(120, 118, 112), 3);
    p.setPen(QPen(QColor(50, 48, 46), 1.0));
    p.setBrush(QColor(24, 22, 22));
    p.drawRect(QRectF(3.5, 3.5, 17, 20.5));
}

// Leaves the painter without a brush, so shapes drawn next are outlines until a new brush is set.
void DoorPanel(QPainter& p, const QRectF& panel, const QColor& colour) {
    DrawBevelBox(p, panel, colour, 1.5);
    p.setPen(QPen(Shade(colour, 0.45), 0.9));
    p.setBrush(Qt::NoBrush);
    p.drawRect(panel.adjusted(0.5, 0.5, -0.5, -0.5));
}

// c is the centre of the round part, not of the whole keyhole: the slot reaches 5 further down, so
// c = (12, 11) ends at y = 16.
void Keyhole(QPainter& p, QPointF c) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 16, 16));
    p.drawEllipse(c, 1.8, 1.8);
    p.drawPolygon(QPolygonF(
        {c + QPointF(-1, 0.5), c + QPointF(1, 0.5), c + QPointF(1.8, 5), c + QPointF(-1.8, 5)}));
}

// The text size follows the box height, so a box 10 high asks for 9.5. The text is outlined in the
// plate's own colour.
void DigitPlate(QPainter& p, const QRectF& box, const QString& text) {
    p.setPen(QPen(QColor(60, 50, 30), 0.9));
    p.setBrush(QColor(240, 228, 190));
    p.drawRoundedRect(box, 2, 2);
    DrawOutlinedText(p, box, text, box.height() * 0.95, QColor(30, 24, 20), QColor(240, 228, 190),
                     0.1);
}

// Key gates: 0..6 gates for the keys of that colour, 7 and 8 free gates, 9 a hidden gate in
// the dark; 10..18 the gates of 0..8 unlocked (glowing keyhole).
void DrawTore(SheetCanvas& c) {
    // Loops by hand instead of using PaintAll, because frame 9 is set pixel by pixel and needs no
    // painter.
    for (int f = 0; f < c.Frames(); ++f) {
        if (f == 9) {
            c.FillPixels(f, 0, DarkPixel);
            continue;
        }
        // Maps an unlocked gate back to its locked twin, so both share the drawing code: frame 17
        // becomes kind 7. Frame 9 has already left the loop.
        const int kind = f >= 10 ? f - 10 : f;
        c.Paint(f, [&](QPainter& p) {
            DoorFrame(p);
            // Key colours are asked for only with 0..6; the two free gates share a brown.
            const QColor colour = kind <= 6 ? KeyColour(kind) : QColor(150, 100, 55);
            DoorPanel(p, QRectF(4, 4, 16, 20), colour);
            if (kind <= 6) {
                Keyhole(p, QPointF(12, 11));
            } else {  // free gates: an arrow through
                p.setPen(QPen(Shade(colour, 0.35), 1.6, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(QPointF(7, 14), QPointF(17, 14));
                p.drawLine(QPointF(14, 11), QPointF(17, 14));
                p.drawLine(QPointF(14, 17), QPointF(17, 14));
                // Tells kind 8 from kind 7. DoorPanel has switched the brush off, so this is a
                // ring and not a disc.
                if (kind == 8) p.drawEllipse(QPointF(12, 8), 1.5, 1.5);
            }
            // Drawn last so that it lies on top of the keyhole or arrow.
            if (f >= 10) DrawSparkle(p, QPointF(12, 12), 5, QColor(255, 255, 200));
        });
    }
}

// The panel hangs from the top at y = 4 and shortens upwards as openness grows: 0 gives the full
// height of 20, 0.5 gives 10. The height never drops below 1, so a thin edge stays visible even
// when fully open.
void Hatch(QPainter& p, double openness) {
    DoorFrame(p);
    const double h = 20 * (1 - openness);
    const QRectF panel(4, 4, 16, std::max(1.0, h));
    DrawBevelBox(p, panel, QColor(150, 104, 58), 1.2);
    p.setPen(QPen(QColor(80, 52, 26), 0.8));
    // Slats are spaced from the panel's top, and one that would fall on its lower edge is left
    // out: a full panel from 4 to 24 gets them at 8, 12, 16 and 20.
    for (double y = panel.top() + 4; y < panel.bottom(); y += 4) {
        p.drawLine(QPointF(panel.left(), y), QPointF(panel.right(), y));
    }
}

// Counting trapdoor: frames 9..17 show 1..9 passages left; 0..8 the bare hatch.
void DrawFalltorN(SheetCanvas& c) {
    c.PaintAll([](QPainter& p, int f) {
        Hatch(p, 0);
        if (f >= 9) DigitPlate(p, QRectF(7, 8, 10, 10), QString::number(f - 8));
    });
}

// Trapdoor that keeps its count secret.
void DrawFalltorU(SheetCanvas& c) {
    c.PaintAll([](QPainter& p, int) {
        Hatch(p, 0);
        DigitPlate(p, QRectF(7, 8, 10, 10), "?");
    });
}

// Closing trapdoor: 1..7 the hatch slams down, 0 (and 8) shut for good, barred.
void DrawFalltorZ(SheetCanvas& c) {
    c.PaintAll([](QPainter& p, int f) {
        const bool shut = f == 0 || f == 8;
        // Frame 1 has openness 6/7, a panel just under 3 high, and frame 7 reaches 0. Frames 0 and
        // 8 bypass the formula, which would give fully open for 0 and a negative openness for 8.
        Hatch(p, shut ? 0 : 1 - f / 7.0);
        if (!shut) return;
        p.setPen(QPen(QColor(60, 60, 66), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5, 5), QPointF(19, 23));
        p.drawLine(QPointF(19, 5), QPointF(5, 23));
        // The same two bars again, thin and light over the wide dark ones, which gives them a
        // shine along the middle.
        p.setPen(QPen(QColor(170, 170, 180), 0.8));
        p.drawLine(QPointF(5, 5), QPointF(19, 23));
        p.drawLine(QPointF(19, 5), QPointF(5, 23));
    });
}

// Revolving door that lets the hero through in one direction: vanes turn a quarter in 4 frames.
void DrawDrehtuer(SheetCanvas& c, Dir d) {
    c.PaintAll([d](QPainter& p, int f) {
        DrawBevelBox(p, QRectF(0, 0, 24, 24), QColor(90, 96, 110), 2);
        p.setPen(QPen(QColor(30, 30, 40), 0.8));
        p.setBrush(QColor(40, 44, 56));
        p.drawEllipse(QPointF(12, 12), 10, 10);
        p.save();
        p.translate(12, 12);
        // The vanes form a cross that looks the same after 90 degrees, so frame 4 matches frame 0
        // and the turn loops without a jump.
        p.rotate(f * 22.5);
        // The wide dark strokes must come first; the narrower wooden ones on top leave 0.7 of them
        // showing on either side as an outline.
        p.setPen(QPen(QColor(30, 24, 20), 3.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(-9, 0), QPointF(9, 0));
        p.drawLine(QPointF(0, -9), QPointF(0, 9));
        p.setPen(QPen(QColor(190, 140, 80), 2.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(-9, 0), QPointF(9, 0));
        p.drawLine(QPointF(0, -9), QPointF(0, 9));
        // Undoes the vane rotation, so the arrow below doesn't spin with the door. It is defined
        // pointing right, and FaceDirection is applied to the painter before it is drawn.
        p.restore();
        FaceDirection(p, d);
        p.setPen(QPen(QColor(20, 60, 20), 0.8));
        p.setBrush(QColor(120, 240, 90));
        p.drawPolygon(QPolygonF({QPointF(13, 8.5), QPointF(19, 12), QPointF(13, 15.5)}));
    });
}

// This and the next three wrappers fix the direction, because the recipe table takes functions
// whose only parameter is the canvas.
void DrawDrehtuerO(SheetCanvas& c) {
    DrawDrehtuer(c, Dir::Up);
}
void DrawDrehtuerR(SheetCanvas& c) {
    DrawDrehtuer(c, Dir::Right);
}
void DrawDrehtuerU(SheetCanvas& c) {
    DrawDrehtuer(c, Dir::Down);
}
void DrawDrehtuerL(SheetCanvas& c) {
    DrawDrehtuer(c, Dir::Left);
}

// Teleporter gate swirl: `energy` 0 dormant .. 1 bright; `turn` its rotation.
void GateSwirl(QPainter& p, const QColor& colour, double energy, double turn) {
    QRadialGradient glow(QPointF(12, 12), 10);
    glow.setColorAt(0, Mix(QColor(30, 30, 40), Qt::white, energy * 0.9));
    // Even at energy 0 the colour is mixed in at 0.3, so a dormant gate still hints at which kind
    // it is.
    glow.setColorAt(0.6, Mix(QColor(30, 30, 40), colour, 0.3 + energy * 0.7));
    glow.setColorAt(1, QColor(20, 20, 28));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(12, 12), 9, 9);
    // A dormant gate ends here as a plain disc without spiral arms.
    if (energy <= 0) return;
    p.setPen(QPen(Shade(colour, 1.5), 1.3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // The three arms start a third of a turn apart. Each runs from radius 1 to 1 + 12 * 0.6 = 8.2,
    // inside the disc of radius 9, while winding through 4.2 radians, about 240 degrees.
    for (int arm = 0; arm < 3; ++arm) {
        QPainterPath spiral;
        for (int i = 0; i <= 12; ++i) {
            const double a = turn + arm * 2 * Pi / 3 + i * 0.35;
            const double r = 1 + i * 0.6;
            const QPointF pt(12 + std::cos(a) * r, 12 + std::sin(a) * r);
            if (i == 0) {
                spiral.moveTo(pt);
            } else {
                spiral.lineTo(pt);
            }
        }
        p.drawPath(spiral);
    }
}

void GateRing(QPainter& p, const QColor& colour) {
    p.setPen(QPen(QColor(30, 30, 36), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(12, 12), 11, 11);
    p.setPen(QPen(colour, 2.6));
    p.drawEllipse(QPointF(12, 12), 9.8, 9.8);
    p.setPen(QPen(Shade(colour, 1.5), 0.8));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from the right, so this
    // highlight covers 100 to 170 degrees, the upper left of the ring.
    p.drawArc(QRectF(2.5, 2.5, 19, 19), 100 * 16, 70 * 16);
}

// Small hero silhouette that shrinks into (5..8) or grows out of (9..14) the gate.
void Traveller(QPainter& p, double size) {
    // Too small to see, so nothing is drawn.
    if (size <= 0.05) return;
    p.save();
    // Moving the origin to the gate's centre before scaling makes the figure shrink towards the
    // middle of the gate and not towards the corner of the cell.
    p.translate(12, 12);
    p.scale(size, size);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 200, 30));
    p.drawChord(QRectF(-5, -10, 10, 8), 0, 180 * 16);
    p.setBrush(QColor(250, 204, 160));
    p.drawEllipse(QPointF(0, -4), 4, 3.5);
    p.setBrush(QColor(46, 96, 200));
    p.drawRect(QRectF(-4, 0, 8, 8));
    p.restore();
}

// Frame 0 dormant, 1..4 active, 5..8 swallowing the hero, 9..14 releasing him, then extras.
void DrawGate(SheetCanvas& c, const QColor& colour, bool secret) {
    // Capturing by reference is fine here because PaintAll calls the function only before it
    // returns.
    c.PaintAll([&](QPainter& p, int f) {
        if (secret) {
            p.drawImage(0, 0, WallTile(WallKind::Brick, 3));
            // Frame 0 of the secret gate is the bare wall tile, so nothing gives the gate away
            // until it becomes active.
            if (f == 0) return;
        } else {
            DrawBevelBox(p, QRectF(0, 0, 24, 24), QColor(70, 72, 84), 2);
        }
        GateRing(p, f == 0 ? Shade(colour, 0.55) : colour);
        // Extra frames repeat the brightness of the active ones: 15 gives phase 1, 18 gives 4 and
        // 19 gives 1 again.
        const int phase = f >= 15 ? 1 + (f - 15) % 4 : f;
        // Energy climbs from 0.65 in phase 1 to 0.95 in phase 4 and stays at 1 for the travelling
        // frames. The turn is 30 degrees a frame, so after four frames the three arms, 120 degrees
        // apart, coincide with their earlier positions.
        GateSwirl(p, colour, f == 0 ? 0 : (phase <= 4 ? 0.55 + 0.1 * phase : 1.0), f * Pi / 6);
        // The size falls from about 0.78 in frame 5 to 0.11 in frame 8, still above Traveller's
        // cut-off, so the hero is visible in all four frames.
        if (f >= 5 && f <= 8) Traveller(p, 1 - (f - 4) / 4.5);
        // Grows from 1/6 in frame 9 to full size in frame 14.
        if (f >= 9 && f <= 14) Traveller(p, (f - 8) / 6.0);
    });
}

// These wrappers bind colour and secrecy for the recipe table. The key colours are counted from 0
// here, unlike ColourNumber, which starts at 1.
void DrawSGateFrei(SheetCanvas& c) {
    DrawGate(c, QColor(200, 230, 255), false);
}
void DrawSGateGelb(SheetCanvas& c) {
    DrawGate(c, KeyColour(0), false);
}
void DrawSGateGruen(SheetCanvas& c) {
    DrawGate(c, KeyColour(1), false);
}
void DrawSGateRot(SheetCanvas& c) {
    DrawGate(c, KeyColour(2), false);
}
void DrawSGateBlau(SheetCanvas& c) {
    DrawGate(c, KeyColour(3), false);
}
void DrawSGateGeheim(SheetCanvas& c) {
    DrawGate(c, QColor(190, 110, 240), true);
}

// Two panels slide apart: 0 shut .. `last` open.
void SlidingDoor(QPainter& p, const QColor& colour, double openness) {
    DoorFrame(p);
    // Shut, each panel is 8.8 wide, so the two overlap by 1.6 in the middle and leave no gap.
    // Fully open, a sliver of 0.8 remains at either side.
    const double w = 8 * (1 - openness) + 0.8;
    DoorPanel(p, QRectF(4, 4, w, 20), colour);
    DoorPanel(p, QRectF(20 - w, 4, w, 20), colour);
}

// The hands are fixed: the badge marks the door as timed and doesn't show the time left.
void ClockBadge(QPainter& p, QPointF c) {
    p.setPen(QPen(QColor(30, 30, 30), 0.9));
    p.setBrush(QColor(250, 250, 240));
    p.drawEllipse(c, 3.2, 3.2);
    p.drawLine(c, c + QPointF(0, -2.2));
    p.drawLine(c, c + QPointF(1.6, 0));
}

// The colour is a template argument so that each instance is a plain function of the canvas and
// fits the recipe table.
template <int Colour>
void DrawZeitTuer(SheetCanvas& c) {
    c.PaintAll([](QPainter& p, int f) {
        // Dividing by 5.0 makes frame 5 the fully open one; an integer 5 would leave frames 1 to 4
        // shut.
        SlidingDoor(p, ColourNumber(Colour), f / 5.0);
        if (f == 0) ClockBadge(p, QPointF(12, 11));
    });
}

// The open state of a numbered door: the panel slides up, 0 closed .. 5 open.
void DrawBstTuereO(SheetCanvas& c) {
    c.PaintAll([](QPainter& p, int f) {
        DoorFrame(p);
        const double h = 20 * (1 - f / 5.0);
        // Frame 4 still shows a panel 4 high; in frame 5 the height is 0 and only the empty frame
        // remains.
        if (h > 0.5) DoorPanel(p, QRectF(4, 4, 16, h), QColor(110, 130, 170));
    });
}

// Number overlay of a numbered door, drawn keyed over its colour tile: frame, hinges, number.
// Frame 0 of the first sheet (number 0 never occurs) is the door without a number.
void DrawDoorDigits(SheetCanvas& c, int tens) {
    // Only lines, hinges, handle and plate are painted. The rest of the cell stays transparent and
    // so becomes the key colour in the finish, which lets the tile below show through.
    c.PaintAll([tens](QPainter& p, int f) {
        p.setPen(QPen(QColor(40, 40, 48), 2.0));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(1, 1, 22, 22));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 40, 48));
        p.drawRect(QRectF(2, 6, 2.5, 3));
        p.drawRect(QRectF(2, 15, 2.5, 3));
        p.drawEllipse(QPointF(19.5, 13), 1.4, 1.4);  // handle
        p.setPen(QPen(QColor(40, 40, 48), 0.8));
        for (double x : {8.5, 15.5}) p.drawLine(QPointF(x, 2), QPointF(x, 22));
        // The sheet supplies the tens and the frame the units: sheet 2, frame 3 is door 23. For 0
        // the function leaves before the plate is drawn.
        const int number = tens * 10 + f;
        if (number == 0) return;
        DigitPlate(p, QRectF(6, 6, 13, 12), QString::number(number));
    });
}

void DrawBstTuere0(SheetCanvas& c) {
    DrawDoorDigits(c, 0);
}
void DrawBstTuere1(SheetCanvas& c) {
    DrawDoorDigits(c, 1);
}
void DrawBstTuere2(SheetCanvas& c) {
    DrawDoorDigits(c, 2);
}

// Switch door: coloured bars that rise, 0 closed .. 8 open.
template <int Colour>
void DrawSchTuer(SheetCanvas& c) {
    c.PaintAll([](QPainter& p, int f) {
        DoorFrame(p);
        const QColor colour = ColourNumber(Colour);
        // Lower end of the bars: 24 in frame 0, 14.4 in frame 4 and 4.8 in frame 8, where only
        // stubs 0.8 high are left.
        const double bottom = 24 - f * 2.4;
        p.setPen(QPen(Shade(colour, 0.4), 0.8));
        p.setBrush(colour);
        for (int i = 0; i < 4; ++i)
            p.drawRect(QRectF(5 + i * 4, 4, 2.5, std::max(0.5, bottom - 4)));
        // The crossbar rides near the lower end of the bars. It is held at y = 4, as in frame 8 it
        // would otherwise sit at 1.8, on the stone frame.
        p.drawRect(QRectF(4, std::max(4.0, bottom - 3), 16, 2.5));
    });
}

// Exit, closed: 0 shut; 1..5 it opens (the door swings in, light spills out).
void DrawAusgangZ(SheetCanvas& c) {
    c.PaintAll([](QPainter& p, int f) {
        DoorFrame(p);
        const double open = f / 5.0;
        p.setPen(Qt::NoPen);
        // The doorway brightens from the dark of the frame to warm light as the door opens. It is
        // painted before the panel, which covers whatever part is still closed.
        p.setBrush(Mix(QColor(24, 22, 22), QColor(255, 240, 160), open));
        p.drawRect(QRectF(4, 4, 16, 20));
        // The panel keeps its left edge and narrows from 17 to 1, which reads as swinging inwards
        // on hinges at the left.
        DoorPanel(p, QRectF(4, 4, 16 * (1 - open) + 1, 20), QColor(70, 80, 96));
        if (f == 0) {
            p.setPen(QPen(QColor(200, 40, 30), 1.4));
            p.drawLine(QPointF(8, 8), QPointF(16, 16));
            p.drawLine(QPointF(16, 8), QPointF(8, 16));
        }
    });
}

// Exit, open: the door swung inwards, light pulsing in the doorway, sparkles drifting up.
void DrawAusgangO(SheetCanvas& c) {
    c.PaintAll([](QPainter& p, int f) {
        DoorFrame(p);
        // Runs between 0 and 1 with a period of seven frames, so frame 7 would equal frame 0.
        const double pulse = 0.5 + 0.5 * std::sin(f * 2 * Pi / 7);
        QRadialGradient light(QPointF(13, 16), 13);
        light.setColorAt(0, Qt::white);
        light.setColorAt(1, Mix(QColor(255, 190, 50), QColor(255, 245, 180), pulse));
        p.setPen(Qt::NoPen);
        p.setBrush(light);
        p.drawRect(QRectF(4, 4, 16, 20));
        p.setPen(QPen(QColor(30, 34, 44), 0.8));
        p.setBrush(QColor(70, 80, 96));
        // The opened door leaf, foreshortened: its hinge edge at x = 4 is 20 high, its far edge at
        // x = 8 only 16.
        p.drawPolygon(QPolygonF({QPointF(4, 4), QPointF(8, 6), QPointF(8, 22), QPointF(4, 24)}));
        for (int i = 0; i < 2; ++i) {
            // Each sparkle rises 2.5 per frame and starts again at the bottom after 16. The second
            // is offset by 8, half the path, so they never wrap together: in frame 3 it is at 4.5,
            // in frame 4 back at 18.
            const double y = 20 - std::fmod(f * 2.5 + i * 8, 16.0);
            DrawSparkle(p, QPointF(11 + i * 5, y), 2.2 + pulse, QColor(255, 255, 255));
        }
    });
}

}  // namespace

// Pairs each sheet name with the function that draws it. For time and switch doors the last letter
// of the name has to match the colour number: Y 1, G 2, R 3, B 4, O 5, L 6.
std::vector<SheetRecipe> DoorRecipes() {
    return {
        {"BM_TORE", DrawTore},
        {"BM_FALLTOR_N", DrawFalltorN},
        {"BM_FALLTOR_U", DrawFalltorU},
        {"BM_FALLTOR_Z", DrawFalltorZ},
        {"BM_DREHTUER_O", DrawDrehtuerO},
        {"BM_DREHTUER_R", DrawDrehtuerR},
        {"BM_DREHTUER_U", DrawDrehtuerU},
        {"BM_DREHTUER_L", DrawDrehtuerL},
        {"BM_SGATE_FREI", DrawSGateFrei},
        {"BM_SGATE_BLAU", DrawSGateBlau},
        {"BM_SGATE_GELB", DrawSGateGelb},
        {"BM_SGATE_GRUEN", DrawSGateGruen},
        {"BM_SGATE_ROT", DrawSGateRot},
        {"BM_SGATE_GEHEIM", DrawSGateGeheim},
        {"BM_ZEITTUER_B", DrawZeitTuer<4>},
        {"BM_ZEITTUER_G", DrawZeitTuer<2>},
        {"BM_ZEITTUER_L", DrawZeitTuer<6>},
        {"BM_ZEITTUER_O", DrawZeitTuer<5>},
        {"BM_ZEITTUER_R", DrawZeitTuer<3>},
        {"BM_ZEITTUER_Y", DrawZeitTuer<1>},
        {"BM_BSTTUERE_O", DrawBstTuereO},
        {"BM_BSTTUERE_0", DrawBstTuere0},
        {"BM_BSTTUERE_1", DrawBstTuere1},
        {"BM_BSTTUERE_2", DrawBstTuere2},
        {"BM_SCHTUER_B", DrawSchTuer<4>},
        {"BM_SCHTUER_G", DrawSchTuer<2>},
        {"BM_SCHTUER_L", DrawSchTuer<6>},
        {"BM_SCHTUER_O", DrawSchTuer<5>},
        {"BM_SCHTUER_R", DrawSchTuer<3>},
        {"BM_SCHTUER_Y", DrawSchTuer<1>},
        {"BM_AUSGANG_Z", DrawAusgangZ},
        {"BM_AUSGANG_O", DrawAusgangO},
    };
}

}  // namespace grubnik::tools
