#pragma once
// Keeps a thin sprite under its parent's label exactly as wide as the text, so a link's
// underline fits the words in every language, also after the language changes.
#include "engine/core/component.hpp"

namespace content {

class TextUnderline : public engine::Component {
public:
    void LateUpdate() override;
};

}  // namespace content
