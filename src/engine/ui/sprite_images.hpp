#pragma once
// The pictures sprites are drawn with, made once and shared: nine-slice rounded shapes (fill,
// outline ring, soft shadow), the drawn icons, and named pictures that content registers.
//
// A nine-slice picture is a rounded square whose corners are quarter circles of
// `kCornerTexels` and whose middle is a thin uniform band, so any rounded rectangle can be
// drawn from it by stretching the band (see SliceLayout).
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/render/image.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/icons.hpp"

namespace engine::ui {

// Where the corner zones of a nine-slice picture end, as a fraction of its side.
struct SliceLayout {
    int size = 0;        // pixels on each side
    int corner = 0;      // pixels of each corner zone
    float CornerUv() const { return static_cast<float>(corner) / static_cast<float>(size); }
};

inline constexpr int kCornerTexels = 64;
inline constexpr int kIconTexels = 192;

// White rounded square with corners of `kCornerTexels`; edges smoothed over a pixel.
// With `ringTexels` > 0 only a band of that width along the edge is painted (outlines).
render::Image SliceFillImage(int ringTexels = 0);
// A soft shadow: opaque inside, fading over `blurTexels` either side of the rounded edge; its
// corner zones are kCornerTexels + blurTexels.
render::Image SliceShadowImage(int blurTexels);
SliceLayout FillLayout();
SliceLayout ShadowLayout(int blurTexels);

class SpriteImages {
public:
    std::shared_ptr<render::Texture> Fill();
    std::shared_ptr<render::Texture> Ring(int ringTexels);
    std::shared_ptr<render::Texture> Shadow(int blurTexels);
    std::shared_ptr<render::Texture> IconTexture(Icon icon);

    // Pictures by name (promotion images and the like); nullptr for an unknown name.
    void RegisterPicture(const std::string& name, std::shared_ptr<render::Texture> picture);
    std::shared_ptr<render::Texture> Picture(const std::string& name) const;

private:
    std::shared_ptr<render::Texture> Cached(const std::string& key, const std::function<render::Image()>& make);

    std::map<std::string, std::shared_ptr<render::Texture>> cache_;
    std::map<std::string, std::shared_ptr<render::Texture>> pictures_;
};

}  // namespace engine::ui
