#pragma once
// A text of the interface, drawn by a text mesh on the same object. By default its font
// follows the interface language ("English-SDF", "ChineseT-SDF" or "ChineseS-SDF", with their
// "-Bold" twins for bold labels) and changes when the language does. Sizes are UI units.
// With a maximum width, lines break between words (Latin) or characters (Chinese). White
// text with a thin dark outline by default, so it stays legible over the board.
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/component.hpp"
#include "engine/render/color.hpp"
#include "engine/render/sdf_font.hpp"
#include "engine/render/text_layout.hpp"

namespace engine {
class TextMesh;
}

namespace engine::ui {

// The font that follows a language: "English-SDF" for "English" (and unknown names),
// "ChineseT-SDF" for "Chinese-T", "ChineseS-SDF" for "Chinese-S"; "-Bold" appended if bold.
std::string FontForLanguage(const std::string& language, bool bold);

struct LabelBounds {
    glm::vec2 min{0.0f}, max{0.0f};  // in the object's own space, UI units
};

class Label : public Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void SetText(std::string text);
    const std::string& text() const { return text_; }
    // The text as laid out, with the line breaks the maximum width added.
    const std::string& shownText() const { return shownText_; }

    // A font asset by name; empty (the default) follows the interface language.
    void SetFontName(std::string name);
    const std::string& fontName() const { return fontName_; }
    void SetBold(bool bold);
    bool bold() const { return bold_; }
    // The asset name in use now.
    std::string ResolvedFontName() const;

    void SetFontSize(float size);
    float fontSize() const { return options_.fontSize; }
    void SetColor(const render::Color& color);
    const render::Color& color() const { return options_.color; }
    // Where lines sit against x = 0, and where the block sits against y = 0.
    void SetAlignment(render::TextAlign align);
    void SetVerticalAnchor(render::TextAnchor anchor);
    // 0 (the default) for no line breaking.
    void SetMaxWidth(float width);
    float maxWidth() const { return maxWidth_; }
    void SetLineSpacing(float spacing);
    // Outline width in ems (0 for none) and a drop shadow (alpha 0 for none), offset in ems.
    void SetOutline(const render::Color& color, float width);
    void SetShadow(const render::Color& color, glm::vec2 offset = {0.04f, -0.06f});

    // Size of the laid-out text in UI units, and its rectangle around the object's origin.
    float width() const { return metrics_.width; }
    float height() const { return metrics_.height; }
    int lineCount() const { return metrics_.lines; }
    LabelBounds bounds() const;

private:
    // Resolves the font, lays the text out and hands it to the mesh.
    void Refresh();

    std::string text_;
    std::string shownText_;
    std::string fontName_;
    bool bold_ = false;
    float maxWidth_ = 0.0f;
    render::TextOptions options_{40.0f, render::TextAlign::Center, render::TextAnchor::Middle, 1.0f, 0.0f,
                                 render::Color(1.0f)};
    render::Color outlineColor_{0.06f, 0.08f, 0.12f, 0.9f};
    float outlineWidth_ = 0.07f;
    render::Color shadowColor_{0.0f, 0.0f, 0.0f, 0.0f};
    glm::vec2 shadowOffset_{0.04f, -0.06f};
    std::shared_ptr<render::SdfFont> font_;
    std::string loadedFontName_;
    render::TextMetrics metrics_;
    TextMesh* mesh_ = nullptr;
    const void* seenTable_ = nullptr;
    int seenRevision_ = -1;
};

}  // namespace engine::ui
