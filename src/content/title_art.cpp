/*
 * Draws the star emblem as a picture and builds one title object per entry of kTitles.
 * CreateTitles registers the emblem first, then makes each title's parts without placing them; a
 * WhenFirstShown component later calls LayOutTitle, which loads the face, measures the name and
 * sets text and positions. Until then a hidden title's label has been given neither font nor text.
 * Drawing works in the canvas's own coordinates, where the star's tips lie at 0.8, while layout
 * works in UI units.
 */
#include "content/title_art.hpp"

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "content/palette.hpp"
#include "content/picture_painter.hpp"
#include "content/when_first_shown.hpp"
#include "engine/render/text_layout.hpp"
#include "engine/render/texture.hpp"
#include "engine/runtime/render_system.hpp"
#include "engine/ui/anchor.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/ui_factory.hpp"
#include "engine/ui/ui_system.hpp"

namespace content::title_art {
namespace {

using engine::render::Color;

struct TitleText {
    const char* objectName;
    const char* text;
    const char* font;
    float size;
};

// The index here is also the index in TitleParts::titles, and entry 0 is the title shown at the
// start. The set-up callbacks keep pointers into this array, so it must stay in static storage.
constexpr std::array<TitleText, 3> kTitles{{
    {"Title English", "Sternhalma", "English-SDF-Bold", 106.0f},
    {"Title Chinese-T", "跳棋", "ChineseT-SDF-Bold", 124.0f},
    {"Title Chinese-S", "跳棋", "ChineseS-SDF-Bold", 124.0f},
}};

constexpr float kEmblemSize = 132.0f;  // UI units
constexpr float kEmblemGap = 18.0f;
constexpr float kTopOffset = -125.0f;  // the name's centre below the screen's top edge

// The emblem's star in the canvas: tips at this radius, notches at tips / sqrt(3).
constexpr float kStarRadius = 0.8f;

float StarDistance(glm::vec2 p) {
    static const engine::render::Polygon2 star =
        engine::render::StarOutline(6, kStarRadius, kStarRadius / std::sqrt(3.0f), 90.0f);
    return paint::PolygonDistance(p, star);
}

// Gold facets: each point of the star has a lit and a shaded half.
Color Facet(glm::vec2 p) {
    const Color gold = palette::Accent();
    // Angle from the top tip in steps of 30 degrees, half a point each; adding 24 keeps fmod's
    // argument positive without changing its remainder by 2. At 100 degrees this gives 24.33,
    // remainder 0.33, lit; at 80 degrees 23.67, remainder 1.67, shaded.
    const float angle = std::atan2(p.y, p.x) - glm::half_pi<float>();
    const float sector = std::fmod(angle / (glm::pi<float>() / 6.0f) + 24.0f, 2.0f);
    const bool lit = sector < 1.0f;
    // The small offset keeps the centre, p = 0, from being normalised as a zero vector, which
    // would give NaN. The result runs from -1 to 1, so the factor below runs from 0.75 to 1.05.
    const float toward = glm::dot(glm::normalize(p + glm::vec2(1e-4f)), glm::normalize(glm::vec2(-0.6f, 0.8f)));
    Color c = lit ? glm::mix(gold, Color(1.0f, 0.96f, 0.78f, 1.0f), 0.45f) : gold * 0.82f;
    c = c * (0.9f + 0.15f * toward);
    // The scaling above also touched alpha, so the facet is made opaque again.
    c.a = 1.0f;
    return c;
}

// A small glossy marble.
void Marble(paint::Canvas& canvas, glm::vec2 at, float r, const Color& color) {
    canvas.Fill([at, r](glm::vec2 p) { return paint::Circle(p, at, r + 0.025f); }, palette::TextOutline());
    canvas.Fill([at, r](glm::vec2 p) { return paint::Circle(p, at, r); },
                [at, r, color](glm::vec2 p) {
                    // Light is 1 at a spot up and left of the centre and reaches 0 at 1.5 radii
                    // from that spot. The marble's centre, 0.57 radii away, gets 0.62, squared
                    // below to 0.39, which tightens the highlight.
                    const float light = glm::clamp(1.0f - glm::length(p - at - glm::vec2(-0.4f, 0.4f) * r) / (1.5f * r), 0.0f, 1.0f);
                    Color c = glm::mix(color * 0.75f, glm::mix(color, Color(1.0f), 0.55f), light * light);
                    c.a = 1.0f;
                    return c;
                });
}

void RegisterEmblem() {
    auto& images = engine::ui::UISystem::Get().images();
    if (!images.Picture(kEmblemPicture)) {
        images.RegisterPicture(kEmblemPicture, std::make_shared<engine::render::Texture>(engine::RenderSystem::Get().pictures().Get(
                                                   "emblem-256", [] { return EmblemImage(256); })));
    }
}

void SeatDots(engine::Transform* parent) {
    for (int seat = 0; seat < palette::kSeatCount; ++seat) {
        // 2.5 is the middle index of six seats, so x runs from -85 to 85.
        const float x = (static_cast<float>(seat) - 2.5f) * 34.0f;
        auto* dot = engine::ui::CreateObject("Dot" + std::to_string(seat), parent, {x, 0.0f})->AddComponent<engine::ui::Sprite>();
        dot->SetShape(engine::ui::SpriteShape::Pill);
        dot->SetSize({20.0f, 20.0f});
        const Color seatColor = palette::Seat(seat);
        dot->SetGradient(glm::mix(seatColor, Color(1.0f), 0.3f), seatColor * 0.85f);
        dot->SetBorder(2.0f, palette::TextOutline());
    }
}

// The emblem stands left of the name, the seat dots under the name; the whole is centred on
// the name's width in its face.
void LayOutTitle(engine::Transform* title, const TitleText& text) {
    engine::render::TextMetrics measured;
    if (const auto font = engine::RenderSystem::Get().fonts().Load(text.font)) {
        engine::render::TextOptions options;
        // Must be the size CreateTitle gives the label, or the measured width would not fit the
        // drawn name.
        options.fontSize = text.size;
        measured = engine::render::MeasureText(*font, text.text, options);
    }
    const float nameWidth = measured.width;
    // For a name 500 wide the total is 650: the emblem's centre goes to -259 and the name's to 75,
    // so the emblem ends at -193 and the name begins at -175, the gap of 18 between them.
    const float total = kEmblemSize + kEmblemGap + nameWidth;
    const float nameX = total * 0.5f - nameWidth * 0.5f;
    title->Find("Emblem")->SetLocalPosition({-total * 0.5f + kEmblemSize * 0.5f, 6.0f, 0.0f});
    engine::Transform* name = title->Find("Name");
    name->SetLocalPosition({nameX, 0.0f, 0.0f});
    auto* label = name->gameObject().GetComponent<engine::ui::Label>();
    label->SetFontName(text.font);
    label->SetText(text.text);
    title->Find("Dots")->SetLocalPosition({nameX, -measured.height * 0.5f - 4.0f, 0.0f});
}

// A title's parts; the name's face is loaded, and the parts placed, when the title is first
// shown (a title of another language may never be).
engine::GameObject* CreateTitle(engine::Transform* parent, const TitleText& title, bool shown) {
    engine::GameObject* object = engine::ui::CreateObject(title.objectName, parent);
    // Hidden before WhenFirstShown is added; otherwise the set-up would run at once and load this
    // title's font.
    object->SetActive(shown);

    auto* emblem = engine::ui::CreateObject("Emblem", &object->transform())->AddComponent<engine::ui::Sprite>();
    emblem->SetSpriteName(kEmblemPicture);
    emblem->SetSize({kEmblemSize, kEmblemSize});

    auto* name = engine::ui::CreateObject("Name", &object->transform())->AddComponent<engine::ui::Label>();
    name->SetFontSize(title.size);
    name->SetColor(engine::render::ColorFromHex(0xFFF1D6));
    name->SetOutline(engine::render::ColorFromHex(0x3A2206), 0.09f);
    name->SetShadow(Color(0.0f, 0.0f, 0.0f, 0.55f), {0.03f, -0.07f});

    engine::GameObject* dots = engine::ui::CreateObject("Dots", &object->transform());
    SeatDots(&dots->transform());
    engine::Transform* at = &object->transform();
    const TitleText* text = &title;
    // Added last, because for a title already shown the set-up runs at once, and LayOutTitle finds
    // the three children by name.
    object->AddComponent<WhenFirstShown>([at, text] { LayOutTitle(at, *text); });
    return object;
}

}  // namespace

engine::render::Image EmblemImage(int size) {
    paint::Canvas canvas(size);
    // A soft dark halo, the star's dark edge, then its gold facets.
    canvas.Fill([](glm::vec2 p) { return glm::length(p) - 0.95f; },
                [](glm::vec2 p) { return Color(0.0f, 0.0f, 0.0f, 0.35f * (1.0f - glm::smoothstep(0.55f, 0.95f, glm::length(p)))); });
    // Taking 0.045 off the distance grows the star by that much, which leaves a dark rim once the
    // gold is filled over it.
    canvas.Fill([](glm::vec2 p) { return StarDistance(p) - 0.045f; }, engine::render::ColorFromHex(0x3A2206));
    canvas.Fill(StarDistance, Facet);
    for (int seat = 0; seat < palette::kSeatCount; ++seat) {
        // Seat 0 at the bottom point, going round clockwise as the board's corners do.
        const float angle = -glm::half_pi<float>() - static_cast<float>(seat) * glm::pi<float>() / 3.0f;
        // The centres lie at 0.8 * 0.84 = 0.672; with its rim of 0.125 a marble ends at 0.797,
        // just inside the tip. Seat 1 falls at -150 degrees, the lower left.
        Marble(canvas, kStarRadius * 0.84f * glm::vec2(std::cos(angle), std::sin(angle)), 0.1f, palette::Seat(seat));
    }
    return canvas.image();
}

TitleParts CreateTitles(engine::Transform* uiParent) {
    RegisterEmblem();
    TitleParts parts;
    parts.object = engine::GameObject::Create("Title", uiParent);
    auto* anchor = parts.object->AddComponent<engine::ui::Anchor>();
    anchor->side = engine::ui::AnchorSide::Top;
    anchor->uiOffset = {0.0f, kTopOffset};
    for (std::size_t language = 0; language < kTitles.size(); ++language) {
        parts.titles[language] = CreateTitle(&parts.object->transform(), kTitles[language], language == 0);
    }
    return parts;
}

}  // namespace content::title_art
