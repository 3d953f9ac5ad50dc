/*
 * Connects a model to the menu through message names: the constructor exposes OnTouchObject under
 * the name the pick sends, and the handler passes the index upwards. The two setters do nothing
 * when the object lacks the collider or renderer.
 */
#include "camera/object_on_touch.hpp"

#include "engine/core/object.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/runtime/renderable.hpp"

ObjectOnTouch::ObjectOnTouch() { Expose("OnTouchObject", &ObjectOnTouch::OnTouchObject); }

void ObjectOnTouch::OnTouchObject() { gameObject().SendMessageUpwards("SelectObject", index); }

void ObjectOnTouch::SelectEnable(bool state) {
    if (auto* box = gameObject().GetComponent<engine::BoxCollider>()) box->SetEnabled(state);
}

void ObjectOnTouch::ChangeMaterial(std::shared_ptr<engine::render::Material> nextMaterial) {
    if (auto* renderer = gameObject().GetComponent<engine::MeshRenderer>()) renderer->material = std::move(nextMaterial);
}
