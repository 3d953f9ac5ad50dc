#pragma once
// What draws something: a mesh with a material, a text, a trail. Each adds its draw items to
// the frame while its object is active and it is enabled.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/text_layout.hpp"
#include "engine/render/trail.hpp"

namespace engine {

class Renderable : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Adds this frame's draw items for `camera`.
    virtual void Collect(render::DrawList& list, const render::Camera& camera) = 0;
    int sortingOrder = 0;

private:
    bool registered_ = false;
};

class MeshRenderer : public Renderable {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const render::Mesh> mesh, std::shared_ptr<render::Material> material)
        : mesh(std::move(mesh)), material(std::move(material)) {}
    void Collect(render::DrawList& list, const render::Camera& camera) override;

    std::shared_ptr<const render::Mesh> mesh;
    // Shared between renderers unless made their own with OwnMaterial.
    std::shared_ptr<render::Material> material;
    // Gives this renderer a copy of its material to change alone.
    render::Material& OwnMaterial();

private:
    bool ownMaterial_ = false;
};

// Text in the object's XY plane, readable from a camera looking along +z.
class TextMesh : public Renderable {
public:
    TextMesh();
    void Collect(render::DrawList& list, const render::Camera& camera) override;

    void SetText(std::string text);
    const std::string& text() const { return text_; }
    void SetFont(std::shared_ptr<const render::SdfFont> font);
    const std::shared_ptr<const render::SdfFont>& font() const { return font_; }
    void SetOptions(const render::TextOptions& options);
    const render::TextOptions& options() const { return options_; }
    render::Material& material() { return *material_; }
    render::TextMetrics Measure() const;

private:
    void Rebuild();
    std::string text_;
    std::shared_ptr<const render::SdfFont> font_;
    render::TextOptions options_;
    std::shared_ptr<render::Material> material_;
    std::shared_ptr<render::Mesh> mesh_ = std::make_shared<render::Mesh>();
    bool dirty_ = true;
};

// A ribbon along the path of its object, each point fading over `time`. When the object stops
// moving (say it was detached from the ball it followed) the ribbon fades out where it is.
class TrailRenderer : public Renderable {
public:
    explicit TrailRenderer(render::TrailStyle style = {});
    void LateUpdate() override;
    void Collect(render::DrawList& list, const render::Camera& camera) override;

    float time() const { return trail_.Style().time; }
    void SetTime(float seconds) { trail_.Style().time = seconds; }
    render::TrailStyle& style() { return trail_.Style(); }
    render::Material& material() { return *material_; }
    bool visible() const;
    // The object removes itself once its ribbon has shown and faded out.
    bool autodestruct = false;

private:
    render::Trail trail_;
    std::shared_ptr<render::Material> material_;
    std::shared_ptr<render::Mesh> mesh_ = std::make_shared<render::Mesh>();
    bool hasShown_ = false;
    std::optional<glm::vec3> lastPosition_;
};

}  // namespace engine
