/*
 * Writes a draw list into one flat run of bytes, so that comparing two frames is a comparison of
 * two byte vectors. Record starts afresh and appends screen, light, cameras and items in a fixed
 * order, with the Put helpers spelling out each struct. A field that affects the picture has to be
 * added here as well, or a change in it would go unnoticed and the old frame would stay.
 */
#include "engine/render/frame_signature.hpp"

namespace engine::render {

void FrameSignature::Record(const DrawList& list, glm::ivec2 screenSize) {
    // Keeps the vector's capacity, so recording similar frames again need not allocate.
    bytes_.clear();
    recorded_ = true;
    Put(screenSize);
    PutLighting(list.lighting);
    // The counts mark where cameras end and items begin in the bytes.
    Put(list.cameras.size());
    for (const Camera& camera : list.cameras) PutCamera(camera);
    Put(list.items.size());
    for (const DrawItem& item : list.items) {
        // The address alone would miss a mesh edited in place, or a new one at a reused address;
        // the version tells these apart.
        Put(item.mesh);
        Put(item.mesh ? item.mesh->Version() : 0);
        Put(item.world);
        Put(item.layer);
        Put(item.sortingOrder);
        // By value rather than by address, so editing a material in place changes the signature.
        if (item.material) PutMaterial(*item.material);
    }
}

// Field by field, so no padding byte ever takes part.
void FrameSignature::PutCamera(const Camera& camera) {
    Put(camera.world);
    Put(camera.projection);
    Put(camera.fieldOfView);
    Put(camera.orthographicSize);
    Put(camera.nearClip);
    Put(camera.farClip);
    Put(camera.aspect);
    Put(camera.viewport.x);
    Put(camera.viewport.y);
    Put(camera.viewport.width);
    Put(camera.viewport.height);
    Put(camera.depth);
    Put(camera.clear);
    Put(camera.background);
    Put(camera.cullingMask);
    Put(camera.target);
}

void FrameSignature::PutLighting(const Lighting& lighting) {
    Put(lighting.direction);
    Put(lighting.color);
    Put(lighting.intensity);
    Put(lighting.ambientSky);
    Put(lighting.ambientGround);
    Put(lighting.up);
}

void FrameSignature::PutMaterial(const Material& material) {
    Put(material.shading);
    Put(material.color);
    PutTexture(material.texture.get());
    Put(material.textureTransform);
    Put(material.vertexColor);
    Put(material.specular);
    Put(material.shininess);
    Put(material.emissive);
    Put(material.rim);
    Put(material.rimPower);
    Put(material.reflectivity);
    Put(material.blend);
    Put(material.cull);
    Put(material.depthTest);
    Put(material.depthWrite);
    Put(material.font.get());
    // The atlas goes in by version, since the font's address says nothing about the atlas content.
    if (material.font) PutTexture(material.font->Atlas().get());
    Put(material.text.outlineColor);
    Put(material.text.outlineWidth);
    Put(material.text.shadowColor);
    Put(material.text.shadowOffset);
    Put(material.text.softness);
}

// A texture by its content version, which no other content of any texture ever shares.
void FrameSignature::PutTexture(const Texture* texture) {
    // Zero stands for no texture; NewContentVersion starts at 1, so the two cannot be confused.
    Put(texture ? texture->Version() : 0);
    if (texture) Put(texture->SamplingMode());
}

}  // namespace engine::render
