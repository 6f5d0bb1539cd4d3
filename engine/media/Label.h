// A text label drawn with a bitmap font. The text is UTF-8; "\n" starts a new
// line; a character the font lacks is skipped (it takes no room). The content
// size is the laid-out text (widest line x lines x line height), anchored at
// its centre by default like a sprite.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Node.h"
#include "engine/media/BitmapFont.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

class Label : public Node {
public:
    // A missing or broken font gives an empty label (content size 0) and one log line.
    static Label* createWithBMFont(std::string_view fntPath, std::string_view text,
                                   TextAlignment alignment = TextAlignment::Left);
    const char* kind() const override { return "Label"; }

    const std::string& text() const { return text_; }
    void setText(std::string_view text);
    TextAlignment alignment() const { return alignment_; }
    void setAlignment(TextAlignment a);
    const std::string& fontFile() const { return fontFile_; }
    BitmapFont* font() const { return font_.get(); }

    BlendFunc blendFunc() const { return blend_; }
    void setBlendFunc(BlendFunc b) { blend_ = b; }

    // A glyph placed in the label's own space (origin bottom-left, y up).
    struct PlacedGlyph {
        uint32_t codepoint = 0;
        Rect quad;     // label space
        Rect texRect;  // page pixels
        int page = 0;
    };
    const std::vector<PlacedGlyph>& glyphs() const { return placed_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    Label();
    bool init(std::string_view fntPath, std::string_view text, TextAlignment alignment);

private:
    void layout();

    RefPtr<BitmapFont> font_;
    std::string fontFile_;
    std::string text_;
    TextAlignment alignment_ = TextAlignment::Left;
    BlendFunc blend_ = BlendFunc::premultiplied();
    std::vector<PlacedGlyph> placed_;
};

// Decodes UTF-8 into code points; a malformed byte becomes U+FFFD.
std::vector<uint32_t> decodeUtf8(std::string_view text);

}  // namespace engine
