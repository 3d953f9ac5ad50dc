/*
 * Draws small square icons by stacking signed-distance shapes on a Canvas, and offers them to the
 * interface under their names. A painter lays Backing first and its motif after it; a later Fill
 * covers an earlier one, so the order of calls is the depth order. PictureFor finds the painter in
 * the Painters table, or takes Star, and returns the finished image. RegisterPictures paints
 * nothing itself: it passes on a callback that runs PictureFor when a picture has to be made.
 */
#include "content/promo_art.hpp"

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "content/palette.hpp"
#include "content/picture_painter.hpp"
#include "engine/render/texture.hpp"
#include "engine/runtime/render_system.hpp"
#include "engine/ui/icons.hpp"
#include "engine/ui/ui_system.hpp"

namespace content::promo_art {
namespace {

using engine::render::Color;
using engine::render::ColorFromHex;
using paint::Canvas;

constexpr float kIconHalf = 0.94f;
constexpr float kIconCorner = 0.32f;

// The rounded square every icon stands on, with a faint light edge.
void Backing(Canvas& c, std::uint32_t top, std::uint32_t bottom) {
    c.Fill([](glm::vec2 p) { return paint::RoundedBox(p, {0, 0}, glm::vec2(kIconHalf), kIconCorner); },
           paint::Vertical(ColorFromHex(top), ColorFromHex(bottom)));
    c.Fill(
        [](glm::vec2 p) {
            const float d = paint::RoundedBox(p, {0, 0}, glm::vec2(kIconHalf), kIconCorner);
            // Negative where d lies between -0.042 and -0.018, which turns the box into a thin
            // line just inside its own edge, a little over 2 pixels wide at 192.
            return std::abs(d + 0.03f) - 0.012f;
        },
        Color(1.0f, 1.0f, 1.0f, 0.22f));
}

// A round playing piece lit from the upper left.
void Stone(Canvas& c, glm::vec2 at, float r, const Color& color) {
    // The shadow is a full disc painted before the piece, so just the sliver past the piece's
    // lower right edge stays visible.
    c.Fill([at, r](glm::vec2 p) { return paint::Circle(p, at + glm::vec2(0.02f, -0.03f), r); }, Color(0, 0, 0, 0.3f));
    c.Fill([at, r](glm::vec2 p) { return paint::Circle(p, at, r); },
           [at, r, color](glm::vec2 p) {
               // Brightest at a point 0.35 r left and 0.35 r up from the centre, falling to 0 at
               // 1.6 r from there. The farthest rim point is about 1.5 r away, so a trace of light
               // remains even there.
               const float light = glm::clamp(1.0f - glm::length(p - (at + glm::vec2(-0.35f, 0.35f) * r)) / (1.6f * r), 0.0f, 1.0f);
               Color out = glm::mix(color * 0.8f, glm::mix(color, Color(1.0f), 0.35f), light);
               // The mixing above works on alpha too: color * 0.8 has an alpha of 0.8, and the
               // board would show through the dark side without this reset.
               out.a = 1.0f;
               return out;
           });
}

void Reversi(Canvas& c) {
    Backing(c, 0x2A8F57, 0x145C34);
    // Lines at -0.55, 0 and 0.55 bound cells 0.55 wide, so the middle four cells are centred 0.275
    // either way from the origin, where the stones below are placed.
    for (int k = -1; k <= 1; ++k) {
        const float t = static_cast<float>(k) * 0.55f;
        c.Fill([t](glm::vec2 p) { return paint::Segment(p, {t, -0.8f}, {t, 0.8f}, 0.012f); }, Color(0, 0, 0, 0.35f));
        c.Fill([t](glm::vec2 p) { return paint::Segment(p, {-0.8f, t}, {0.8f, t}, 0.012f); }, Color(0, 0, 0, 0.35f));
    }
    const Color black = ColorFromHex(0x1C1C1E), white = ColorFromHex(0xF2F2EE);
    Stone(c, {-0.275f, 0.275f}, 0.22f, white);
    Stone(c, {0.275f, -0.275f}, 0.22f, white);
    Stone(c, {0.275f, 0.275f}, 0.22f, black);
    Stone(c, {-0.275f, -0.275f}, 0.22f, black);
}

void Gomoku(Canvas& c) {
    Backing(c, 0xE6B871, 0xBE8540);
    for (int k = -3; k <= 3; ++k) {
        const float t = static_cast<float>(k) * 0.24f;
        c.Fill([t](glm::vec2 p) { return paint::Segment(p, {t, -0.74f}, {t, 0.74f}, 0.01f); }, ColorFromHex(0x5A3A18, 0.8f));
        c.Fill([t](glm::vec2 p) { return paint::Segment(p, {-0.74f, t}, {0.74f, t}, 0.01f); }, ColorFromHex(0x5A3A18, 0.8f));
    }
    for (int k = -2; k <= 2; ++k) {
        const float t = static_cast<float>(k) * 0.24f;
        Stone(c, {t, t}, 0.1f, ColorFromHex(0x1C1C1E));
    }
    Stone(c, {0.24f, -0.24f}, 0.1f, ColorFromHex(0xF4F1E8));
    Stone(c, {-0.24f, 0.24f}, 0.1f, ColorFromHex(0xF4F1E8));
}

void Xiangqi(Canvas& c) {
    Backing(c, 0xC0392B, 0x7B1610);
    Stone(c, {0.0f, 0.0f}, 0.62f, ColorFromHex(0xF3E2C0));
    const Color red = ColorFromHex(0xB3261E);
    c.Fill([](glm::vec2 p) { return std::abs(paint::Circle(p, {0, 0}, 0.48f)) - 0.03f; }, red);
    // A crown-like mark in the middle: a cross with a bar.
    c.Fill([](glm::vec2 p) { return paint::Segment(p, {0.0f, -0.28f}, {0.0f, 0.28f}, 0.05f); }, red);
    c.Fill([](glm::vec2 p) { return paint::Segment(p, {-0.24f, 0.08f}, {0.24f, 0.08f}, 0.05f); }, red);
    c.Fill([](glm::vec2 p) { return paint::Segment(p, {-0.18f, -0.22f}, {0.18f, -0.22f}, 0.05f); }, red);
}

void Mahjong(Canvas& c) {
    Backing(c, 0x1F8A82, 0x0F5550);
    c.Fill([](glm::vec2 p) { return paint::RoundedBox(p, {0.06f, -0.06f}, {0.46f, 0.64f}, 0.1f); }, ColorFromHex(0x0E7A4A));
    c.Fill([](glm::vec2 p) { return paint::RoundedBox(p, {0.0f, 0.0f}, {0.46f, 0.64f}, 0.1f); },
           paint::Vertical(ColorFromHex(0xFFFBF0), ColorFromHex(0xE9E0C8)));
    const std::array<std::pair<glm::vec2, std::uint32_t>, 3> dots{
        {{{-0.2f, 0.32f}, 0x1F5FA8}, {{0.0f, 0.0f}, 0xC0392B}, {{0.2f, -0.32f}, 0x1E8449}}};
    for (const auto& spot : dots) {
        const glm::vec2 at = spot.first;
        const Color dot = ColorFromHex(spot.second);
        c.Fill([at](glm::vec2 p) { return paint::Circle(p, at, 0.15f); }, dot);
        c.Fill([at](glm::vec2 p) { return std::abs(paint::Circle(p, at, 0.08f)) - 0.025f; }, Color(1, 1, 1, 0.9f));
    }
}

void Sudoku(Canvas& c) {
    Backing(c, 0x4F86C6, 0x23508A);
    const std::array<int, 9> filled{1, 0, 0, 0, 1, 0, 1, 0, 1};
    for (int k = 0; k < 9; ++k) {
        // Column k % 3 counts from the left and row k / 3 from the top, hence the flipped sign for
        // y. Cell 5 is column 2, row 1, at (0.48, 0). Cells are 0.4 wide, which leaves gaps of
        // 0.08.
        const glm::vec2 at((static_cast<float>(k % 3) - 1.0f) * 0.48f, (1.0f - static_cast<float>(k / 3)) * 0.48f);
        c.Fill([at](glm::vec2 p) { return paint::RoundedBox(p, at, glm::vec2(0.2f), 0.05f); },
               filled[static_cast<std::size_t>(k)] ? ColorFromHex(0xFFD166) : Color(1.0f, 1.0f, 1.0f, 0.92f));
    }
}

// Draws the pips of one domino half around `centre`. `count` indexes the layouts directly and must
// be 0 to 6; the offsets are in steps of `spread`, so a 1 lands one spread from the middle.
void Pips(Canvas& c, glm::vec2 centre, int count, float spread) {
    static const std::array<std::vector<glm::vec2>, 7> kLayouts{{
        {},
        {{0, 0}},
        {{-1, 1}, {1, -1}},
        {{-1, 1}, {0, 0}, {1, -1}},
        {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}},
        {{-1, 1}, {1, 1}, {0, 0}, {-1, -1}, {1, -1}},
        {{-1, 1}, {1, 1}, {-1, 0}, {1, 0}, {-1, -1}, {1, -1}},
    }};
    for (glm::vec2 offset : kLayouts[static_cast<std::size_t>(count)]) {
        const glm::vec2 at = centre + offset * spread;
        c.Fill([at](glm::vec2 p) { return paint::Circle(p, at, 0.055f); }, ColorFromHex(0x1B1B1F));
    }
}

void Dominoes(Canvas& c) {
    Backing(c, 0x3A4A63, 0x1C2638);
    for (const float x : {-0.3f, 0.3f}) {
        // Despite the name this is a vertical shift and not a turn: the left tile sits 0.06 up,
        // the right one 0.06 down.
        const float tilt = x < 0 ? 0.06f : -0.06f;
        c.Fill([x, tilt](glm::vec2 p) { return paint::RoundedBox(p, {x, tilt}, {0.24f, 0.56f}, 0.08f); },
               paint::Vertical(ColorFromHex(0xFFFFFF), ColorFromHex(0xE4E6EA)));
        c.Fill([x, tilt](glm::vec2 p) { return paint::Segment(p, {x - 0.16f, tilt}, {x + 0.16f, tilt}, 0.015f); },
               ColorFromHex(0x1B1B1F, 0.6f));
    }
    // Pip groups stand 0.28 above and below their tile's middle, shift included: 0.06 + 0.28 =
    // 0.34 and 0.06 - 0.28 = -0.22 on the left. A change to the shift has to be carried into these
    // numbers by hand.
    Pips(c, {-0.3f, 0.34f}, 3, 0.11f);
    Pips(c, {-0.3f, -0.22f}, 5, 0.11f);
    Pips(c, {0.3f, 0.22f}, 6, 0.11f);
    Pips(c, {0.3f, -0.34f}, 2, 0.11f);
}

void Backgammon(Canvas& c) {
    Backing(c, 0x8E5A2E, 0x5A3417);
    for (int k = 0; k < 5; ++k) {
        const float x = -0.64f + static_cast<float>(k) * 0.32f;
        const Color colour = k % 2 ? ColorFromHex(0xF2E3C6) : ColorFromHex(0xB83A2E);
        // Both triangles list their corners counter-clockwise (y up), as the other polygons here
        // do. Their tips stop at -0.08 and 0.08, leaving a clear strip across the middle.
        const engine::render::Polygon2 up{{x - 0.14f, -0.78f}, {x + 0.14f, -0.78f}, {x, -0.08f}};
        const engine::render::Polygon2 down{{x - 0.14f, 0.78f}, {x, 0.08f}, {x + 0.14f, 0.78f}};
        c.Fill([up](glm::vec2 p) { return paint::PolygonDistance(p, up); }, colour);
        c.Fill([down](glm::vec2 p) { return paint::PolygonDistance(p, down); }, k % 2 ? ColorFromHex(0xB83A2E) : ColorFromHex(0xF2E3C6));
    }
    Stone(c, {-0.32f, -0.62f}, 0.13f, ColorFromHex(0xF7F5EF));
    Stone(c, {-0.32f, -0.36f}, 0.13f, ColorFromHex(0xF7F5EF));
    Stone(c, {0.32f, 0.62f}, 0.13f, ColorFromHex(0x1C1C1E));
}

void Solitaire(Canvas& c) {
    Backing(c, 0x2E8B57, 0x175A36);
    const auto card = [&c](glm::vec2 at, bool heart) {
        c.Fill([at](glm::vec2 p) { return paint::RoundedBox(p, at + glm::vec2(0.03f, -0.04f), {0.34f, 0.48f}, 0.07f); },
               Color(0, 0, 0, 0.3f));
        c.Fill([at](glm::vec2 p) { return paint::RoundedBox(p, at, {0.34f, 0.48f}, 0.07f); }, ColorFromHex(0xFBFBF8));
        const Color red = ColorFromHex(0xD0312D);
        if (heart) {
            // The smallest of several distances is their union, which makes two circles and a
            // triangle one shape with one smoothed edge instead of three overlapping fills.
            c.Fill([at](glm::vec2 p) {
                const float lobes = std::min(paint::Circle(p, at + glm::vec2(-0.09f, 0.05f), 0.1f),
                                             paint::Circle(p, at + glm::vec2(0.09f, 0.05f), 0.1f));
                const engine::render::Polygon2 tip{at + glm::vec2(-0.185f, 0.02f), at + glm::vec2(0.0f, -0.2f),
                                                   at + glm::vec2(0.185f, 0.02f)};
                return std::min(lobes, paint::PolygonDistance(p, tip));
            }, red);
        } else {
            const engine::render::Polygon2 diamond{at + glm::vec2(0, 0.2f), at + glm::vec2(-0.15f, 0),
                                                   at + glm::vec2(0, -0.2f), at + glm::vec2(0.15f, 0)};
            c.Fill([diamond](glm::vec2 p) { return paint::PolygonDistance(p, diamond); }, red);
        }
    };
    card({-0.2f, 0.12f}, false);
    card({0.2f, -0.12f}, true);
}

void Mancala(Canvas& c) {
    Backing(c, 0xF08A24, 0xB85A0C);
    c.Fill([](glm::vec2 p) { return paint::RoundedBox(p, {0, 0}, {0.78f, 0.42f}, 0.2f); },
           paint::Vertical(ColorFromHex(0xA8692F), ColorFromHex(0x7A461C)));
    const std::array<std::uint32_t, 4> stones{0x56B4E9, 0xF0E442, 0xCC79A7, 0x009E73};
    for (int row = 0; row < 2; ++row) {
        for (int k = 0; k < 4; ++k) {
            const glm::vec2 at(-0.48f + static_cast<float>(k) * 0.32f, row ? -0.17f : 0.17f);
            c.Fill([at](glm::vec2 p) { return paint::Circle(p, at, 0.12f); }, ColorFromHex(0x4A2A10));
            // Adding the row shifts the colours by one place, so the two stones of a column
            // differ: column 0 gets colours 0 and 1, column 3 gets 3 and 0.
            Stone(c, at + glm::vec2(0.02f, -0.01f), 0.05f, ColorFromHex(stones[static_cast<std::size_t>((k + row) % 4)]));
        }
    }
}

void Star(Canvas& c) {
    Backing(c, 0x6C4AB6, 0x3B2570);
    // Dividing p by 0.7 shrinks the star to 70%, but the result is then in the star's own units;
    // multiplying by 0.7 turns it back into canvas units, so the edge is still smoothed over one
    // pixel.
    c.Fill([](glm::vec2 p) { return engine::ui::IconDistance(engine::ui::Icon::Star6, p / 0.7f) * 0.7f; },
           palette::Accent());
}

// The table is built on the first call and kept. A new icon needs its painter and a row here; the
// key must equal the name passed to PictureFor, or the star is drawn instead.
const std::map<std::string, std::function<void(Canvas&)>>& Painters() {
    static const std::map<std::string, std::function<void(Canvas&)>> painters{
        {"reversi", Reversi},   {"gomoku", Gomoku},         {"xiangqi", Xiangqi},
        {"mahjong", Mahjong},   {"sudoku", Sudoku},         {"dominoes", Dominoes},
        {"backgammon", Backgammon}, {"solitaire", Solitaire}, {"mancala", Mancala},
    };
    return painters;
}

}  // namespace

engine::render::Image PictureFor(const std::string& name) {
    Canvas canvas(kPictureSize);
    const auto& painters = Painters();
    const auto it = painters.find(name);
    (it != painters.end() ? it->second : Star)(canvas);
    return canvas.image();
}

void RegisterPictures(const std::vector<std::string>& names) {
    auto& images = engine::ui::UISystem::Get().images();
    // The callback below captures `name` by value because it runs later, when this loop's
    // reference may no longer be valid.
    for (const std::string& name : names) {
        // Skipping known names means that repeated calls, and repeats within `names`, have no
        // further effect.
        if (images.Picture(name)) continue;
        // The strip shows one picture at a time: each is read from the picture cache when
        // first drawn, and any of them reads at once, none painted then.
        images.RegisterPicture(name, engine::RenderSystem::Get().pictures().TextureWhenShown(
                                         "promo-" + name, glm::ivec2(kPictureSize), [name] { return PictureFor(name); }));
    }
}

}  // namespace content::promo_art
