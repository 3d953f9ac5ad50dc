#pragma once
// GLSL bodies shared by GL 3.3 core and GLES 3.0 (see ShaderProgram).
namespace engine::render::shaders {

// Vertex attributes: 0 position, 1 normal, 2 uv, 3 colour.
extern const char* const kVertex;
// Lit and unlit surfaces.
extern const char* const kSurfaceFragment;
// Signed-distance-field glyphs with outline and shadow.
extern const char* const kTextFragment;

}  // namespace engine::render::shaders
