/*
 * Draws meshes, texts and trails through a shared list of renderables: each component joins the
 * render system's list when enabled and leaves it when disabled or destroyed. Collect appends draw
 * items holding raw mesh and material pointers, so the component that owns them must outlive the
 * use of the draw list. A text rebuilds its mesh only after a change, while a trail records points
 * in LateUpdate and builds its mesh anew in each Collect, because the ribbon depends on the
 * camera.
 */
#include "engine/runtime/renderable.hpp"

#include <algorithm>

#include "engine/core/object.hpp"
#include "engine/runtime/render_system.hpp"

namespace engine {

void Renderable::OnEnable() {
    if (registered_) return;
    RenderSystem::Get().renderables_.push_back(this);
    registered_ = true;
}

void Renderable::OnDisable() {
    if (!registered_) return;
    auto& list = RenderSystem::Get().renderables_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    registered_ = false;
}

// The qualified call skips any override of OnDisable in a derived class. If the component was
// already disabled, registered_ makes this do nothing.
void Renderable::OnDestroy() { Renderable::OnDisable(); }

void MeshRenderer::Collect(render::DrawList& list, const render::Camera&) {
    if (!mesh || !material || mesh->Empty()) return;
    list.items.push_back({mesh.get(), material.get(), transform().localToWorldMatrix(), gameObject().layer(),
                          sortingOrder});
}

render::Material& MeshRenderer::OwnMaterial() {
    if (!ownMaterial_) {
        // Copies the shared material, or starts from a default one when there is none. Other
        // renderers keep the old object, and later calls return this same copy.
        material = std::make_shared<render::Material>(material ? *material : render::Material{});
        ownMaterial_ = true;
    }
    return *material;
}

TextMesh::TextMesh() : material_(std::make_shared<render::Material>()) {
    material_->shading = render::Shading::SdfText;
    material_->blend = render::BlendMode::AlphaBlend;
    material_->cull = render::CullMode::None;
    material_->vertexColor = true;
}

void TextMesh::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    dirty_ = true;
}

void TextMesh::SetFont(std::shared_ptr<const render::SdfFont> font) {
    font_ = std::move(font);
    // Layout and material must use the same font, so both are switched together.
    material_->font = font_;
    dirty_ = true;
}

void TextMesh::SetOptions(const render::TextOptions& options) {
    options_ = options;
    dirty_ = true;
}

render::TextMetrics TextMesh::Measure() const {
    return font_ ? render::MeasureText(*font_, text_, options_) : render::TextMetrics{};
}

void TextMesh::Rebuild() {
    // Without a font the mesh is emptied, so no glyphs of an earlier font stay behind.
    mesh_->Set(font_ ? render::BuildTextMesh(*font_, text_, options_) : render::MeshData{});
    dirty_ = false;
}

void TextMesh::Collect(render::DrawList& list, const render::Camera&) {
    // Must come before the Empty test, which would otherwise judge the mesh of the old text.
    if (dirty_) Rebuild();
    if (!font_ || mesh_->Empty()) return;
    list.items.push_back({mesh_.get(), material_.get(), transform().localToWorldMatrix(), gameObject().layer(),
                          sortingOrder});
}

TrailRenderer::TrailRenderer(render::TrailStyle style) : trail_(style), material_(std::make_shared<render::Material>()) {
    material_->shading = render::Shading::Unlit;
    material_->blend = render::BlendMode::AlphaBlend;
    material_->cull = render::CullMode::None;
    material_->vertexColor = true;
}

void TrailRenderer::LateUpdate() {
    // Like a ribbon drawn by a moving object: points are recorded while it moves, and once it
    // stands still (for instance after being detached) what was drawn fades out in place.
    const float now = static_cast<float>(Engine::Get().time().time);
    const glm::vec3 position = transform().position();
    // The first frame has no last position and counts as movement, which gives the trail its first
    // point.
    if (!lastPosition_ || glm::distance(*lastPosition_, position) > 1e-5f) {
        trail_.Follow(now, position);
    } else {
        trail_.StopFollowing();
        trail_.Update(now);
    }
    lastPosition_ = position;
    if (trail_.Visible(now)) {
        hasShown_ = true;
    } else if (autodestruct && hasShown_) {
        // Waiting for hasShown_ keeps a new trail, not yet visible, from destroying its object at
        // once.
        GameObject::Destroy(&gameObject());
    }
}

bool TrailRenderer::visible() const { return trail_.Visible(static_cast<float>(Engine::Get().time().time)); }

void TrailRenderer::Collect(render::DrawList& list, const render::Camera& camera) {
    const float now = static_cast<float>(Engine::Get().time().time);
    mesh_->Set(trail_.BuildMesh(now, camera));
    if (mesh_->Empty()) return;
    // The points were recorded in world space, so the identity matrix is used; the object's own
    // matrix would move them a second time.
    list.items.push_back({mesh_.get(), material_.get(), glm::mat4(1.0f), gameObject().layer(), sortingOrder});
}

}  // namespace engine
