/*
 * Wraps text to a width by inserting line breaks. WrapText decodes the UTF-8 and treats each
 * stretch between existing line breaks as a paragraph. Tokenize cuts a paragraph into pieces that
 * should stay whole, and LineBreaker fills lines greedily with them, using the font's advances. A
 * piece wider than a line is split between characters.
 */
#include "engine/ui/text_wrap.hpp"

#include <vector>

#include "engine/render/utf8.hpp"

namespace engine::ui {
namespace {

// Absorbs rounding in the summed widths, so text that exactly fills the line is not pushed to the
// next one.
constexpr float kFitSlack = 1e-4f;

// These characters allow a break on either side without a space. The range from 0xAC00 holds
// Hangul syllables, so Korean text breaks between syllables too.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Characters that should not begin a line, so they stay with the character before them.
bool IsClosing(char32_t c) {
    static constexpr std::u32string_view kClosing = U"，。、！？；：）」』》〉】〕…’”·.,!?;:)]}%";
    return kClosing.find(c) != std::u32string_view::npos;
}

// Characters that should not end a line, so they keep the next character with them.
bool IsOpening(char32_t c) {
    static constexpr std::u32string_view kOpening = U"（「『《〈【〔‘“([{";
    return kOpening.find(c) != std::u32string_view::npos;
}

// A piece of a paragraph that stays on one line: a word, a Chinese character with the
// punctuation that clings to it, or a run of spaces.
struct Token {
    std::u32string text;
    bool space = false;
    bool joinsNext = false;  // ends in opening punctuation
};

// "say （你好）。" becomes "say", " ", "（你" and "好）。": the opening bracket holds on to the next
// character, and the closing marks cling to the one before.
std::vector<Token> Tokenize(std::u32string_view paragraph) {
    std::vector<Token> tokens;
    for (char32_t c : paragraph) {
        const bool space = c == U' ';
        Token* last = tokens.empty() ? nullptr : &tokens.back();
        bool join = false;
        if (last && last->space == space) {
            if (space) {
                join = true;
            } else {
                const char32_t previous = last->text.back();
                // Joins after opening punctuation, before closing punctuation, and within a run of
                // non-CJK characters. An opening bracket starts a new piece even inside a word, so
                // "f(x)" becomes "f" and "(x)" and may break between them.
                join = last->joinsNext || IsClosing(c) || (!IsCjk(c) && !IsCjk(previous) && !IsOpening(c));
            }
        }
        if (!join) {
            tokens.push_back({{}, space, false});
            // push_back may move the tokens, so the pointer has to be taken again.
            last = &tokens.back();
        }
        last->text.push_back(c);
        last->joinsNext = !space && IsOpening(c);
    }
    return tokens;
}

// Serves one paragraph only: the finished lines are never cleared, so a second Break would repeat
// them. It keeps references to the font and options, which must outlive it.
class LineBreaker {
public:
    LineBreaker(const render::SdfFont& font, const WrapOptions& options) : font_(font), options_(options) {}

    std::u32string Break(std::u32string_view paragraph) {
        for (const Token& token : Tokenize(paragraph)) {
            if (token.space) {
                // Spaces stay only between words on one line (or to indent the first line).
                if (!line_.empty() || lines_.empty()) {
                    // Spaces wait here until a word follows on the same line, so those at a break
                    // or at the paragraph's end disappear. With a width of 10 and characters 1
                    // wide, "hello big world" gives "hello big" (9) and then "world", as 9 + 1 + 5
                    // exceeds 10.
                    pending_ += token.text;
                    pendingWidth_ += Width(token.text);
                }
                continue;
            }
            const float width = Width(token.text);
            if (!line_.empty() && lineWidth_ + pendingWidth_ + width > options_.maxWidth + kFitSlack) {
                Flush();
            }
            if (line_.empty() && !lines_.empty()) ClearPending();
            // Tested again because the line may have just been flushed. A failure here means the
            // piece does not fit even on a fresh line, or after the first line's indent.
            if (lineWidth_ + pendingWidth_ + width <= options_.maxWidth + kFitSlack) {
                line_ += pending_ + token.text;
                lineWidth_ += pendingWidth_ + width;
                ClearPending();
            } else {
                PlaceByCharacter(token.text);
            }
        }
        // Always adds a line, even an empty one, so blank paragraphs survive.
        Flush();
        std::u32string out;
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            if (i > 0) out.push_back(U'\n');
            out += lines_[i];
        }
        return out;
    }

private:
    float Width(char32_t c) const {
        // A tab is measured as a space, and a character the font lacks by its replacement glyph.
        // Spacing is added before scaling, so it is relative to the font size, like the advance.
        const render::Glyph* glyph = font_.Find(c == U'\t' ? U' ' : c);
        const float advance = glyph ? glyph->advance : font_.Replacement().advance;
        return (advance + options_.characterSpacing) * options_.fontSize;
    }
    float Width(std::u32string_view text) const {
        float width = 0.0f;
        for (char32_t c : text) width += Width(c);
        return width;
    }

    // A word too long for a line of its own breaks between characters.
    void PlaceByCharacter(std::u32string_view word) {
        line_ += pending_;
        lineWidth_ += pendingWidth_;
        ClearPending();
        for (char32_t c : word) {
            const float width = Width(c);
            // The empty-line test puts at least one character on each line, even when the width is
            // smaller than a glyph. With room for 4, "abcdefghij" becomes "abcd", "efgh" and "ij";
            // the last line stays open for the words that follow.
            if (!line_.empty() && lineWidth_ + width > options_.maxWidth + kFitSlack) Flush();
            line_.push_back(c);
            lineWidth_ += width;
        }
    }

    void Flush() {
        lines_.push_back(line_);
        line_.clear();
        lineWidth_ = 0.0f;
        ClearPending();
    }
    void ClearPending() {
        pending_.clear();
        pendingWidth_ = 0.0f;
    }

    const render::SdfFont& font_;
    const WrapOptions& options_;
    std::vector<std::u32string> lines_;
    std::u32string line_;
    float lineWidth_ = 0.0f;
    std::u32string pending_;
    float pendingWidth_ = 0.0f;
};

}  // namespace

std::string WrapText(const render::SdfFont& font, std::string_view utf8, const WrapOptions& options) {
    // A width of zero or less turns wrapping off and returns the bytes unchanged, without decoding
    // them.
    if (options.maxWidth <= 0.0f) return std::string(utf8);
    const std::u32string text = render::DecodeUtf8(utf8);
    std::u32string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(U'\n', start);
        const std::u32string_view paragraph =
            std::u32string_view(text).substr(start, end == std::u32string::npos ? std::u32string::npos : end - start);
        if (start > 0) out.push_back(U'\n');
        out += LineBreaker(font, options).Break(paragraph);
        // Leaves only after handling the part behind the last line break, even if it is empty, so
        // "a\n" keeps its final break.
        if (end == std::u32string::npos) break;
        start = end + 1;
    }
    return render::EncodeUtf8(out);
}

}  // namespace engine::ui
