/*
 * Lays out a string with its font, width limit and style, and passes the result to a TextMesh on
 * the same object. Setters store their value and go through Refresh, which resolves the font,
 * wraps, measures and updates the mesh in that order. They may be called before Awake: the text is
 * then measured without a mesh, and Awake delivers the stored state once it has one. Update
 * repeats the work when the language table changes.
 */
#include "engine/ui/label.hpp"

#include "engine/core/object.hpp"
#include "engine/runtime/render_system.hpp"
#include "engine/runtime/renderable.hpp"
#include "engine/ui/localization.hpp"
#include "engine/ui/text_wrap.hpp"

namespace engine::ui {

std::string FontForLanguage(const std::string& language, bool bold) {
    std::string name = "English-SDF";
    if (language == "Chinese-T") name = "ChineseT-SDF";
    if (language == "Chinese-S") name = "ChineseS-SDF";
    return bold ? name + "-Bold" : name;
}

void Label::Awake() {
    mesh_ = gameObject().GetComponent<TextMesh>();
    if (!mesh_) mesh_ = gameObject().AddComponent<TextMesh>();
    loadedFontName_.clear();  // hand the font to the new mesh too
    font_.reset();
    Refresh();
}

// A disabled label hides its text; an inactive object hides it anyway.
void Label::OnEnable() {
    if (mesh_) mesh_->SetEnabled(true);
}

void Label::OnDisable() {
    if (mesh_ && !enabled()) mesh_->SetEnabled(false);
}

void Label::Update() {
    // A language switch changes the font of labels that follow the language.
    const Localization& table = Localization::Shared();
    // The address is compared as well as the revision, since a different table could carry the
    // same number. The initial null makes the first Update count as a change.
    if (&table != seenTable_ || table.revision() != seenRevision_) {
        seenTable_ = &table;
        seenRevision_ = table.revision();
        if (fontName_.empty()) Refresh();
    }
}

std::string Label::ResolvedFontName() const {
    if (!fontName_.empty()) return fontName_;
    return FontForLanguage(Localization::Shared().language(), bold_);
}

void Label::Refresh() {
    const std::string name = ResolvedFontName();
    bool fontChanged = false;
    // Loads only when the name changes. A null result is remembered under its name too, so it is
    // not requested again on every Refresh.
    if (name != loadedFontName_) {
        font_ = RenderSystem::Get().fonts().Load(name);
        loadedFontName_ = name;
        fontChanged = true;
    }
    if (font_) {
        shownText_ = WrapText(*font_, text_, {options_.fontSize, options_.characterSpacing, maxWidth_});
        metrics_ = render::MeasureText(*font_, shownText_, options_);
    } else {
        // Without a font nothing can be measured: the text stays unwrapped and its size is zero.
        shownText_ = text_;
        metrics_ = {};
    }
    // Comes after measuring, so width, height and bounds already hold before Awake.
    if (!mesh_) return;
    if (fontChanged) mesh_->SetFont(font_);
    mesh_->SetText(shownText_);
    mesh_->SetOptions(options_);
    render::TextStyle& style = mesh_->material().text;
    style.outlineColor = outlineColor_;
    style.outlineWidth = outlineWidth_;
    style.shadowColor = shadowColor_;
    style.shadowOffset = shadowOffset_;
}

void Label::SetText(std::string text) {
    // Setting the same text again costs no new layout.
    if (text == text_) return;
    text_ = std::move(text);
    Refresh();
}

void Label::SetFontName(std::string name) {
    fontName_ = std::move(name);
    Refresh();
}

void Label::SetBold(bool bold) {
    bold_ = bold;
    Refresh();
}

void Label::SetFontSize(float size) {
    options_.fontSize = size;
    Refresh();
}

void Label::SetColor(const render::Color& color) {
    options_.color = color;
    Refresh();
}

void Label::SetAlignment(render::TextAlign align) {
    options_.align = align;
    Refresh();
}

void Label::SetVerticalAnchor(render::TextAnchor anchor) {
    options_.anchor = anchor;
    Refresh();
}

void Label::SetMaxWidth(float width) {
    maxWidth_ = width;
    Refresh();
}

void Label::SetLineSpacing(float spacing) {
    options_.lineSpacing = spacing;
    Refresh();
}

void Label::SetOutline(const render::Color& color, float width) {
    outlineColor_ = color;
    outlineWidth_ = width;
    Refresh();
}

void Label::SetShadow(const render::Color& color, glm::vec2 offset) {
    shadowColor_ = color;
    shadowOffset_ = offset;
    Refresh();
}

LabelBounds Label::bounds() const {
    const float w = metrics_.width, h = metrics_.height;
    LabelBounds b;
    // A centred, middle-anchored text of 200 x 50 spans (-100, -25) to (100, 25).
    switch (options_.align) {
        case render::TextAlign::Left: b.min.x = 0.0f; break;
        case render::TextAlign::Center: b.min.x = -w * 0.5f; break;
        case render::TextAlign::Right: b.min.x = -w; break;
    }
    switch (options_.anchor) {
        case render::TextAnchor::Top: b.min.y = -h; break;
        case render::TextAnchor::Middle: b.min.y = -h * 0.5f; break;
        case render::TextAnchor::Bottom: b.min.y = 0.0f; break;
        case render::TextAnchor::Baseline:
            // The top lies one ascender above y = 0 and the bottom a full height below that:
            // ascender 0.75 at size 40 and height 50 give 30 - 50 = -20.
            b.min.y = font_ ? font_->Ascender() * options_.fontSize - h : -h;
            break;
    }
    b.max = b.min + glm::vec2(w, h);
    return b;
}

}  // namespace engine::ui
