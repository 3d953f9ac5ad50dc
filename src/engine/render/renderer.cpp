/*
 * Draws a DrawList through OpenGL: every frame goes camera by camera, and each camera's visible
 * items are sorted, then drawn one by one with the surface or the text program. GPU objects are
 * made lazily, when a mesh, texture or target is first bound, and are made up to date by comparing
 * the version kept in its GpuHandle with the object's own. Ownership runs through released_: a
 * handle belongs to this renderer only while OwnedBy(released_) holds, and the names collected
 * there are deleted in DeleteReleased. All of it needs the GL context to be current, the
 * destructor included. Initialise has to succeed before anything is drawn, because the programs
 * and the white texture come from it.
 */
#include "engine/render/renderer.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/core/log.hpp"
#include "engine/render/mipmaps.hpp"
#include "engine/render/shader_sources.hpp"

namespace engine::render {
namespace {

// Uniform locations of one program; a name the program lacks stays -1, which GL ignores.
struct Uniforms {
    // Both programs are asked for the full set of names, so Draw and DrawItems can set the shared
    // uniforms without knowing which of the two shaders really has them.
    explicit Uniforms(const ShaderProgram& p)
        : model(p.Location("uModel")),
          normalMatrix(p.Location("uNormalMatrix")),
          viewProjection(p.Location("uViewProjection")),
          uvTransform(p.Location("uUvTransform")),
          texture(p.Location("uTexture")),
          color(p.Location("uColor")),
          useVertexColor(p.Location("uUseVertexColor")),
          lit(p.Location("uLit")),
          emissive(p.Location("uEmissive")),
          toLight(p.Location("uToLight")),
          lightColor(p.Location("uLightColor")),
          ambientSky(p.Location("uAmbientSky")),
          ambientGround(p.Location("uAmbientGround")),
          up(p.Location("uUp")),
          cameraPosition(p.Location("uCameraPosition")),
          cameraForward(p.Location("uCameraForward")),
          orthographic(p.Location("uOrthographic")),
          specular(p.Location("uSpecular")),
          shininess(p.Location("uShininess")),
          rim(p.Location("uRim")),
          rimPower(p.Location("uRimPower")),
          reflectivity(p.Location("uReflectivity")),
          outlineColor(p.Location("uOutlineColor")),
          outlineWidth(p.Location("uOutlineWidth")),
          shadowColor(p.Location("uShadowColor")),
          shadowOffset(p.Location("uShadowOffset")),
          softness(p.Location("uSoftness")) {}
    int model, normalMatrix, viewProjection, uvTransform, texture, color, useVertexColor, lit, emissive;
    int toLight, lightColor, ambientSky, ambientGround, up, cameraPosition, cameraForward, orthographic;
    int specular, shininess, rim, rimPower, reflectivity;
    int outlineColor, outlineWidth, shadowColor, shadowOffset, softness;
};

// Members are built in the order they are declared, so shader has to stay above uniforms: the
// locations are looked up through the shader already moved in. The pointer must not be null, which
// Initialise checks first.
struct Program {
    std::unique_ptr<ShaderProgram> shader;
    Uniforms uniforms;
    explicit Program(std::unique_ptr<ShaderProgram> built) : shader(std::move(built)), uniforms(*shader) {}
};

constexpr int kFloatsPerVertex = 12;  // position 3, normal 3, uv 2, colour 4

// Packs the separate arrays into one run of 12 floats per vertex, in the order that BindMesh
// describes to GL. Positions set the count; a shorter normal, uv or colour array is filled up with
// a normal along -z, uv 0 and white, so a mesh may leave those arrays empty.
std::vector<float> Interleave(const MeshData& data) {
    std::vector<float> vertices;
    vertices.reserve(data.VertexCount() * kFloatsPerVertex);
    for (std::size_t i = 0; i < data.VertexCount(); ++i) {
        const glm::vec3 p = data.positions[i];
        const glm::vec3 n = i < data.normals.size() ? data.normals[i] : glm::vec3(0.0f, 0.0f, -1.0f);
        const glm::vec2 uv = i < data.uvs.size() ? data.uvs[i] : glm::vec2(0.0f);
        const Color c = i < data.colors.size() ? data.colors[i] : Color(1.0f);
        vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
    }
    return vertices;
}

void SetColor3(int location, const Color& color) { glUniform3f(location, color.r, color.g, color.b); }

// Whether a box, taken to clip space by `clip`, lies wholly beyond one of the view's six planes.
// Clip space is linear in the box's points, so every vertex inside the box lies beyond that
// plane too: each of the mesh's triangles is clipped away whole, and leaving the mesh out
// changes no pixel. A point just on a plane (within rounding) counts as inside.
bool OutsideView(const glm::mat4& clip, const Box& box) {
    // One counter for each plane: index 2 * axis is the negative side, 2 * axis + 1 the positive
    // one, so index 3 counts corners above the top (y > w).
    int beyond[6] = {};
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of the corner number choose min or max for each axis: corner 5 (binary
        // 101) is max.x, min.y, max.z.
        const glm::vec3 p((corner & 1) ? box.max.x : box.min.x, (corner & 2) ? box.max.y : box.min.y,
                          (corner & 4) ? box.max.z : box.min.z);
        const glm::vec4 c = clip * glm::vec4(p, 1.0f);
        // The margin grows with w, since rounding errors do too: at w = 9 a corner must pass the
        // plane by 0.001 to count as beyond it.
        const float margin = 1e-4f * (std::abs(c.w) + 1.0f);
        for (int axis = 0; axis < 3; ++axis) {
            if (c[axis] < -c.w - margin) ++beyond[2 * axis];
            if (c[axis] > c.w + margin) ++beyond[2 * axis + 1];
        }
    }
    // All eight corners must be beyond the same plane. A box whose corners are beyond different
    // planes may still cross the view, as one larger than the view does, so it is kept; at worst
    // an unseen item is drawn.
    for (int plane : beyond) {
        if (plane == 8) return true;
    }
    return false;
}

// Nearest whole pixel, halves away from zero: 99.99 becomes 100, where a plain cast would give 99.
int Round(float value) { return static_cast<int>(std::lround(value)); }

// WebGL 2 has no texture swizzle: there only the text shader reads one-channel textures (by
// their red channel), and pictures keep all four channels.
#ifdef __EMSCRIPTEN__
constexpr bool kSwizzles = false;
#else
constexpr bool kSwizzles = true;
#endif

// The alpha channel of RGBA pixels when every pixel is white, else nothing.
std::optional<std::vector<std::uint8_t>> AlphaOfWhite(const std::vector<std::uint8_t>& rgba) {
    // Stops at the first pixel that is not pure white, so coloured pictures usually cost little
    // here. The size must be a multiple of 4, which BindTexture makes sure of beforehand.
    for (std::size_t at = 0; at < rgba.size(); at += 4) {
        if (rgba[at] != 255 || rgba[at + 1] != 255 || rgba[at + 2] != 255) return std::nullopt;
    }
    std::vector<std::uint8_t> alpha(rgba.size() / 4);
    for (std::size_t k = 0; k < alpha.size(); ++k) alpha[k] = rgba[4 * k + 3];
    return alpha;
}

// Turns rows of `rowBytes` upside down.
void FlipRows(std::vector<std::uint8_t>& rows, std::size_t rowBytes, int height) {
    const auto row = [&](int y) { return rows.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(y)); };
    // Swaps rows from the outside in, so no second buffer is needed; with a height of 5, rows 0
    // and 4 and rows 1 and 3 change places and row 2 stays.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) std::swap_ranges(row(top), row(top + 1), row(bottom));
}

// Uploads rows (from the bottom) of `channels` bytes a pixel to the bound texture: as level 0,
// then each smaller level when the sampling asks for mipmaps, with its filters and wrapping.
void UploadLevels(std::vector<std::uint8_t> rows, glm::ivec2 size, int channels, const Sampling& s) {
    // GL expects rows padded to 4 bytes by default. One-channel rows are packed tightly, so a row
    // 5 pixels wide would otherwise be read as 8 bytes and the picture would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int level = 0;; ++level) {
        glTexImage2D(GL_TEXTURE_2D, level, channels == 1 ? GL_R8 : GL_RGBA8, size.x, size.y, 0,
                     channels == 1 ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        // With mipmaps the chain has to run down to 1x1, because GL treats a texture with missing
        // levels as incomplete. Without them level 0 is the only one.
        if (!s.mipmaps || size == glm::ivec2(1)) break;
        // The pixels are halved before the size, since HalveImage needs the size of the level it
        // reads from.
        rows = HalveImage(rows, size, channels);
        size = HalfSize(size);
    }
    // A filter that uses mipmaps is chosen only when the levels were uploaded. GL's default for a
    // new texture is such a filter, so this must be set even for a single level.
    const GLint minify = s.smooth ? (s.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR)
                                  : (s.mipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, s.smooth ? GL_LINEAR : GL_NEAREST);
    const GLint wrap = s.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// What the bound texture's red, green, blue and alpha read as in the shaders.
void SetSwizzle(const std::array<GLint, 4>& sources) {
    // The swizzle parameters for red, green, blue and alpha have consecutive values, so k steps
    // through them.
    for (int k = 0; k < 4; ++k) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R + k, sources[static_cast<std::size_t>(k)]);
}

// Tells the driver that no more shaders are coming, so it may free what its compiler keeps
// between compiles: Mesa holds the compiled library of the language's built-in functions
// (several MiB) until then. A later compile still works; the driver builds what it needs again.
// Desktop GL has the call from 4.1 or with ES 2 compatibility; every GLES has it.
void ReleaseShaderCompiler(bool gles) {
    if (gles || epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_ES2_compatibility")) glReleaseShaderCompiler();
}

}  // namespace

// The two programs share one vertex shader and differ in their fragment shader; Draw picks between
// them by the material's shading.
struct Renderer::Programs {
    Program surface;
    Program text;
};

// Returns null when Initialise fails. The half-made renderer is then destroyed, so the destructor
// must cope with programs_ and white_ still being null.
std::unique_ptr<Renderer> Renderer::Create() {
    std::unique_ptr<Renderer> renderer(new Renderer());
    if (!renderer->Initialise()) return nullptr;
    return renderer;
}

// The white texture goes before the last DeleteReleased, so that GPU names it hands back are
// deleted in the same call rather than left in the list.
Renderer::~Renderer() {
    programs_.reset();
    white_.reset();
    DeleteReleased();
}

bool Renderer::Initialise() {
    // A null version string means that no context is current. This is asked first because the
    // epoxy queries below need a context.
    if (glGetString(GL_VERSION) == nullptr) {
        Log::Error("renderer: no current GL context");
        return false;
    }
    gles_ = !epoxy_is_desktop_gl();
    const int version = epoxy_gl_version();
    // epoxy gives the version as major * 10 + minor, so GL 3.3 is 33 and GLES 3.0 is 30.
    if (version < (gles_ ? 30 : 33)) {
        Log::Error(Log::Format("renderer: needs GL 3.3 or GLES 3.0, the context offers ",
                               reinterpret_cast<const char*>(glGetString(GL_VERSION))));
        return false;
    }
    auto surface = ShaderProgram::Build("surface", shaders::kVertex, shaders::kSurfaceFragment, gles_);
    auto text = ShaderProgram::Build("text", shaders::kVertex, shaders::kTextFragment, gles_);
    if (!surface || !text) return false;
    // Comes after both builds, as a compile that followed would make the driver load its compiler
    // again.
    ReleaseShaderCompiler(gles_);
    programs_.reset(new Programs{Program(std::move(surface)), Program(std::move(text))});
    // Stands in wherever a material has no texture or an empty one, so that an item never samples
    // what the item before it left bound.
    white_ = std::make_unique<Texture>(Image(1, 1, Rgba8{255, 255, 255, 255}), Sampling{false, false, true});
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
    Log::Info(Log::Format("renderer: ", reinterpret_cast<const char*>(glGetString(GL_RENDERER)), ", ",
                          reinterpret_cast<const char*>(glGetString(GL_VERSION))));
    return true;
}

glm::ivec2 Renderer::TargetSize(const Camera& camera) const {
    return camera.target ? camera.target->Size() : screenSize_;
}

// Deletes the names collected since the last call. They are gathered and deleted here, instead of
// at once, because GL calls need the current context; RenderFrame and the destructor are the two
// places that run it. A name of 0 was never generated and is skipped.
void Renderer::DeleteReleased() {
    for (const GpuNames& names : released_->Take()) {
        if (names.vertexArray) glDeleteVertexArrays(1, &names.vertexArray);
        for (GLuint buffer : names.buffers) if (buffer) glDeleteBuffers(1, &buffer);
        for (GLuint texture : names.textures) if (texture) glDeleteTextures(1, &texture);
        for (GLuint framebuffer : names.framebuffers) if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
        for (GLuint renderbuffer : names.renderbuffers) if (renderbuffer) glDeleteRenderbuffers(1, &renderbuffer);
    }
}

void Renderer::RenderFrame(const DrawList& list) {
    DeleteReleased();
    stats_ = {};
    trianglesInPart_ = 0;  // the last frame was drawn whole before it was shown
    ++framesRendered_;
    std::vector<const Camera*> cameras;
    for (const Camera& camera : list.cameras) cameras.push_back(&camera);
    // Cameras with a lower depth draw first, so later ones land on top. The sort is stable:
    // cameras of equal depth keep the list's order.
    std::stable_sort(cameras.begin(), cameras.end(), [](auto* a, auto* b) { return a->depth < b->depth; });
    for (const Camera* camera : cameras) RenderCamera(*camera, list);
    BindTarget(nullptr);
    // The error is fetched every frame, which also clears it in GL, but only the first one found
    // in the renderer's life is logged, so a lasting error does not flood the log.
    if (const GLenum error = glGetError(); error != GL_NO_ERROR && !reportedError_) {
        reportedError_ = true;
        Log::Error(Log::Format("renderer: GL error 0x", std::hex, error, " during a frame"));
    }
}

void Renderer::UploadUnseen(const DrawList& list) {
    // Only a drawn frame that left items out can have left anything to upload.
    if (!leftItemsOut_) return;
    // Cleared before the uploads; the next camera that leaves an item out sets it again.
    leftItemsOut_ = false;
    // The same two conditions under which BindMesh and BindTexture return without uploading.
    const auto uploaded = [this](const GpuHandle& gpu, std::uint64_t version) {
        return gpu.OwnedBy(released_) && gpu.version == version;
    };
    // Layers are not looked at here, so meshes and textures of items on layers no camera sees are
    // uploaded as well. Binding disturbs nothing, since Draw binds its own program, texture and
    // mesh each time.
    for (const DrawItem& item : list.items) {
        if (!item.mesh || !item.material || item.mesh->Empty()) continue;
        if (!uploaded(item.mesh->gpu_, item.mesh->Version())) BindMesh(*item.mesh);
        const Material& m = *item.material;
        const Texture* texture = m.shading == Shading::SdfText ? (m.font ? m.font->Atlas().get() : nullptr)
                                                                : m.texture.get();
        if (texture && texture->Width() > 0 && texture->Height() > 0 && !uploaded(texture->gpu_, texture->Version())) {
            BindTexture(*texture);
        }
    }
}

// The target is prepared before it is bound, because BindTarget reads the framebuffer name that
// PrepareTarget makes. The view is built from the target's size, or the screen's when there is no
// target.
void Renderer::RenderCamera(const Camera& camera, const DrawList& list) {
    if (camera.target) PrepareTarget(*camera.target);
    BindTarget(camera.target);
    const CameraView view(camera, TargetSize(camera));
    const PixelRect& rect = view.Viewport();
    glViewport(Round(rect.x), Round(rect.y), Round(rect.width), Round(rect.height));
    Clear(camera, view);
    DrawItems(camera, view, list);
    ++stats_.cameras;
}

void Renderer::Clear(const Camera& camera, const CameraView& view) {
    if (camera.clear == ClearMode::Nothing) return;
    const PixelRect& rect = view.Viewport();
    // glClear ignores the viewport but obeys the scissor box; without it, a camera covering part
    // of the screen would wipe what the others drew.
    glEnable(GL_SCISSOR_TEST);
    glScissor(Round(rect.x), Round(rect.y), Round(rect.width), Round(rect.height));
    // glClear also obeys the depth mask. The last blended item drawn may have left it off, and the
    // old depths would then survive the clear.
    glDepthMask(GL_TRUE);
    GLbitfield bits = GL_DEPTH_BUFFER_BIT;
    if (camera.clear == ClearMode::SolidColor) {
        const Color& c = camera.background;
        glClearColor(c.r, c.g, c.b, c.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    glClear(bits);
    // Switched off again so that later draws and the resolving blit in ReadPixels are not cut to
    // this camera's rectangle.
    glDisable(GL_SCISSOR_TEST);
}

void Renderer::DrawItems(const Camera& camera, const CameraView& view, const DrawList& list) {
    struct Queued {
        const DrawItem* item;
        float depth;
    };
    std::vector<Queued> opaque, blended;
    for (const DrawItem& item : list.items) {
        if (!item.mesh || !item.material || item.mesh->Empty() || !camera.SeesLayer(item.layer)) continue;
        if (item.material->shading == Shading::SdfText && !item.material->font) continue;
        // Out of sight: drawing it would only upload its mesh and textures (UploadUnseen does
        // that in a frame with nothing to draw) and make the driver prepare its states.
        if (OutsideView(view.ViewProjection() * item.world, item.mesh->Bounds())) {
            leftItemsOut_ = true;
            continue;
        }
        // Depth is measured at the item's origin (the translation column of its world matrix), not
        // at its nearest point, so large blended items are ordered by where their origin lies.
        const Queued queued{&item, view.Depth(glm::vec3(item.world[3]))};
        (item.material->Blended() ? blended : opaque).push_back(queued);
    }
    // Opaque items need no sorting by distance, as the depth test settles which is in front; those
    // of equal sortingOrder keep the list's order.
    std::stable_sort(opaque.begin(), opaque.end(),
                     [](const Queued& a, const Queued& b) { return a.item->sortingOrder < b.item->sortingOrder; });
    // sortingOrder decides first, then distance, farthest first, since blending mixes with what is
    // already there. With equal orders, depth 9 is drawn before depth 4; an item of order 1 comes
    // after both if they have order 0.
    std::stable_sort(blended.begin(), blended.end(), [](const Queued& a, const Queued& b) {
        if (a.item->sortingOrder != b.item->sortingOrder) return a.item->sortingOrder < b.item->sortingOrder;
        return a.depth > b.depth;
    });

    glFrontFace(GL_CW);  // front faces wind clockwise on screen (left-handed world)
    const Lighting& light = list.lighting;
    const glm::vec3 toLight = -glm::normalize(light.direction);
    // Uniform values belong to a program, so what stays the same for the whole camera is set once
    // in each of the two. Draw then sets only what changes from item to item.
    for (const Program* program : {&programs_->surface, &programs_->text}) {
        const Uniforms& u = program->uniforms;
        glUseProgram(program->shader->Id());
        glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(view.ViewProjection()));
        glUniform3fv(u.cameraPosition, 1, glm::value_ptr(view.Position()));
        glUniform3fv(u.cameraForward, 1, glm::value_ptr(view.Forward()));
        glUniform1i(u.orthographic, view.Orthographic() ? 1 : 0);
        glUniform3fv(u.toLight, 1, glm::value_ptr(toLight));
        SetColor3(u.lightColor, light.color * light.intensity);
        SetColor3(u.ambientSky, light.ambientSky);
        SetColor3(u.ambientGround, light.ambientGround);
        glUniform3fv(u.up, 1, glm::value_ptr(glm::normalize(light.up)));
        glUniform1i(u.texture, 0);
    }
    // Opaque items go first, so that blended ones mix with a finished picture and are tested
    // against its depths.
    for (const auto* queue : {&opaque, &blended}) {
        for (const Queued& queued : *queue) Draw(*queued.item);
    }
}

void Renderer::Draw(const DrawItem& item) {
    const Material& m = *item.material;
    const bool text = m.shading == Shading::SdfText;
    const Program& program = text ? programs_->text : programs_->surface;
    const Uniforms& u = program.uniforms;
    glUseProgram(program.shader->Id());
    ApplyState(m);

    // Normals need the inverse transpose to stay at right angles to a stretched surface: doubling
    // x in the world matrix halves the normal's x.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.world)));
    glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(item.world));
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4fv(u.color, 1, glm::value_ptr(m.color));
    glUniform1f(u.useVertexColor, m.vertexColor ? 1.0f : 0.0f);

    if (text) {
        const SdfFont& font = *m.font;
        const glm::vec2 atlasSize(font.Atlas()->Width(), font.Atlas()->Height());
        const float field = font.FieldPerEm();
        // Fixed values instead of the material's textureTransform, which text items thus ignore.
        glUniform4f(u.uvTransform, 1.0f, 1.0f, 0.0f, 0.0f);
        glUniform4fv(u.outlineColor, 1, glm::value_ptr(m.text.outlineColor));
        // The width is scaled by the font's FieldPerEm and held to 0.45 at most: a width of 0.1
        // with 6 per em gives 0.6, which becomes 0.45.
        glUniform1f(u.outlineWidth, std::clamp(m.text.outlineWidth * field, 0.0f, 0.45f));
        glUniform4fv(u.shadowColor, 1, glm::value_ptr(m.text.shadowColor));
        // Turns the offset into atlas coordinates: 0.05 at 40 pixels per em is 2 pixels, or about
        // 0.0039 of an atlas 512 wide.
        const glm::vec2 shadowUv = m.text.shadowOffset * font.PixelsPerEm() / atlasSize;
        glUniform2fv(u.shadowOffset, 1, glm::value_ptr(shadowUv));
        glUniform1f(u.softness, m.text.softness * field);
        BindTexture(*font.Atlas());
    } else {
        glUniform4fv(u.uvTransform, 1, glm::value_ptr(m.textureTransform));
        glUniform1i(u.lit, m.shading == Shading::Lit ? 1 : 0);
        SetColor3(u.emissive, m.emissive);
        SetColor3(u.specular, m.specular);
        // This floor and the one for rimPower keep zero and negative values from reaching the
        // shader.
        glUniform1f(u.shininess, std::max(m.shininess, 1.0f));
        SetColor3(u.rim, m.rim);
        glUniform1f(u.rimPower, std::max(m.rimPower, 0.01f));
        glUniform1f(u.reflectivity, m.reflectivity);
        BindTexture(m.texture ? *m.texture : *white_);
    }

    // Must come before the draw call, since gpu_.count is filled in by the upload. The vertex
    // array brings its index buffer along, so the null pointer below means offset 0 in that
    // buffer.
    BindMesh(*item.mesh);
    glDrawElements(GL_TRIANGLES, item.mesh->gpu_.count, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.triangles += item.mesh->gpu_.count / 3;
    FinishPartWhenFull(item.mesh->gpu_.count / 3);
}

// Makes the CPU wait for the GPU whenever enough triangles have piled up, which splits a heavy
// frame into parts. Meshes are never split and the excess is not carried over: with 10000 per
// part, two meshes of 6000 finish one part at 12000 and the count restarts at 0. Zero or less
// turns this off.
void Renderer::FinishPartWhenFull(int triangles) {
    if (trianglesPerPart_ <= 0) return;
    trianglesInPart_ += triangles;
    if (trianglesInPart_ < trianglesPerPart_) return;
    glFinish();
    trianglesInPart_ = 0;
}

// GL keeps its state between draws, so every setting is written for each item, the disabled ones
// too; leaving one out would let the previous material leak into this one.
void Renderer::ApplyState(const Material& material) {
    switch (material.blend) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            break;
        case BlendMode::AlphaBlend:
            glEnable(GL_BLEND);
            // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 *
            // 0.5 = 0.75. With the colour factors it would give 0.25 + 0.25 = 0.5.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            // Adds light to the colour and leaves the target's alpha as it was.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
    }
    if (material.depthTest) {
        glEnable(GL_DEPTH_TEST);
        // Equal depths pass, so an item drawn later on exactly the same surface shows over the
        // earlier one.
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    // Unblended materials keep the mask on whatever their depthWrite says; that flag counts only
    // for blended ones.
    glDepthMask(!material.Blended() || material.depthWrite ? GL_TRUE : GL_FALSE);
    switch (material.cull) {
        case CullMode::Back:
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            break;
        case CullMode::Front:
            glEnable(GL_CULL_FACE);
            glCullFace(GL_FRONT);
            break;
        case CullMode::None:
            glDisable(GL_CULL_FACE);
            break;
    }
}

void Renderer::BindMesh(const Mesh& mesh) {
    GpuHandle& gpu = mesh.gpu_;
    // Names and layout are made once for each mesh and renderer; new versions of the mesh refill
    // the same buffers.
    if (!gpu.OwnedBy(released_)) {
        gpu.Adopt(released_);
        glGenVertexArrays(1, &gpu.names.vertexArray);
        glGenBuffers(2, gpu.names.buffers.data());
        glBindVertexArray(gpu.names.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.names.buffers[0]);
        // The vertex array remembers this index buffer binding but not the GL_ARRAY_BUFFER one,
        // which is why the upload below binds only the vertex buffer again.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.names.buffers[1]);
        const GLsizei stride = kFloatsPerVertex * sizeof(float);
        const int sizes[4] = {3, 3, 2, 4};
        std::size_t offset = 0;
        // The attributes start at floats 0, 3, 6 and 8, that is bytes 0, 12, 24 and 32 of a
        // 48-byte vertex. This order must match Interleave and the vertex shader's inputs 0 to 3.
        for (GLuint attribute = 0; attribute < 4; ++attribute) {
            glEnableVertexAttribArray(attribute);
            glVertexAttribPointer(attribute, sizes[attribute], GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(offset * sizeof(float)));
            offset += static_cast<std::size_t>(sizes[attribute]);
        }
    }
    glBindVertexArray(gpu.names.vertexArray);
    if (gpu.version == mesh.Version()) return;
    // The arrays move to the GPU: the mesh keeps only its bounds and index count.
    MeshData data = mesh.TakeArrays();
    // Without its indices the mesh is uploaded as empty: its count becomes 0 and it draws nothing.
    // The version is still recorded, so this is not tried again until the mesh changes.
    if (data.indices.size() != mesh.IndexCount()) {
        if (!reportedMissingArrays_) Log::Warning("renderer: a mesh an earlier renderer took has no arrays left");
        reportedMissingArrays_ = true;
        data = {};
    }
    const std::vector<float> vertices = Interleave(data);
    // A version above 1 means the mesh has changed since it was made and may change again, which
    // the driver is told as a hint.
    const GLenum usage = mesh.Version() > 1 ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    glBindBuffer(GL_ARRAY_BUFFER, gpu.names.buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(), usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), usage);
    gpu.count = static_cast<int>(data.indices.size());
    gpu.version = mesh.Version();
}

void Renderer::BindTexture(const Texture& texture) {
    glActiveTexture(GL_TEXTURE0);
    // A texture without pixels reads as white. The call goes one level deep at most, since white_
    // is 1x1.
    if (texture.Width() == 0 || texture.Height() == 0) {
        BindTexture(*white_);
        return;
    }
    GpuHandle& gpu = texture.gpu_;
    if (!gpu.OwnedBy(released_)) {
        gpu.Adopt(released_);
        glGenTextures(1, &gpu.names.textures[0]);
    }
    glBindTexture(GL_TEXTURE_2D, gpu.names.textures[0]);
    if (gpu.version == texture.Version()) return;

    const bool grey = texture.Format() == TextureFormat::R8;
    // What TakePixels should yield: a 64x32 picture holds 8192 bytes, or 2048 when grey.
    const std::size_t storedBytes =
        static_cast<std::size_t>(texture.Width()) * static_cast<std::size_t>(texture.Height()) * (grey ? 1 : 4);
    // The pixels move to the GPU: the texture keeps no copy.
    std::vector<std::uint8_t> rows = texture.TakePixels();
    if (rows.size() != storedBytes) {
        if (!reportedMissingPixels_) Log::Warning("renderer: a texture an earlier renderer took has no pixels left");
        reportedMissingPixels_ = true;
        // Zeros keep the upload within its buffer, and the item is drawn with a blank texture
        // instead of stopping the frame.
        rows.assign(storedBytes, 0);
    }
    // A picture white in every pixel (the interface's shapes and icons) holds only its alpha: it
    // goes up as that one channel, read back as white with that alpha, in a quarter of the memory.
    std::optional<std::vector<std::uint8_t>> alpha;
    if (!grey && kSwizzles) alpha = AlphaOfWhite(rows);
    if (alpha) rows = std::move(*alpha);
    const int channels = grey || alpha ? 1 : 4;
    // Stored rows run from the top; GL's first row is v = 0, the bottom.
    FlipRows(rows, static_cast<std::size_t>(texture.Width()) * static_cast<std::size_t>(channels), texture.Height());
    UploadLevels(std::move(rows), {texture.Width(), texture.Height()}, channels, texture.SamplingMode());
    // Grey reads as grey with the same alpha in surface shaders, an alpha as white with it (set
    // each time: new pixels may come in another form).
    if (kSwizzles) {
        SetSwizzle(grey ? std::array<GLint, 4>{GL_RED, GL_RED, GL_RED, GL_RED}
                   : alpha ? std::array<GLint, 4>{GL_ONE, GL_ONE, GL_ONE, GL_RED}
                           : std::array<GLint, 4>{GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA});
    }
    gpu.version = texture.Version();
}

void Renderer::PrepareTarget(const RenderTarget& target) {
    GpuHandle& gpu = target.gpu_;
    // Objects are kept until the size changes, so a Resize takes effect at the next draw or read.
    if (gpu.OwnedBy(released_) && gpu.size == target.Size()) return;
    gpu.Adopt(released_);
    const glm::ivec2 size = glm::max(target.Size(), glm::ivec2(1));
    // The wish is cut to what the driver offers: 8 samples become 4 where 4 is the maximum. The
    // inner max keeps the upper bound from falling below the lower one.
    const int samples = std::clamp(target.Samples(), 1, std::max(maxSamples_, 1));
    GpuNames& n = gpu.names;
    glGenFramebuffers(samples > 1 ? 2 : 1, n.framebuffers.data());
    glGenTextures(1, &n.textures[0]);
    glBindTexture(GL_TEXTURE_2D, n.textures[0]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenRenderbuffers(samples > 1 ? 2 : 1, n.renderbuffers.data());
    glBindFramebuffer(GL_FRAMEBUFFER, n.framebuffers[0]);
    if (samples > 1) {
        // Draw into multisampled buffers; reading resolves into the texture's framebuffer.
        glBindRenderbuffer(GL_RENDERBUFFER, n.renderbuffers[0]);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, n.renderbuffers[0]);
        glBindRenderbuffer(GL_RENDERBUFFER, n.renderbuffers[1]);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, n.renderbuffers[1]);
        glBindFramebuffer(GL_FRAMEBUFFER, n.framebuffers[1]);
        // This second framebuffer only receives resolved colour, so it has no depth buffer.
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, n.textures[0], 0);
    } else {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, n.textures[0], 0);
        glBindRenderbuffer(GL_RENDERBUFFER, n.renderbuffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, n.renderbuffers[0]);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error(Log::Format("renderer: render target ", size.x, "x", size.y, " is incomplete"));
    }
    // Keeps the size asked for, not the one raised to at least 1x1; otherwise a 0x0 target would
    // never match above and would be rebuilt for every camera that draws into it.
    gpu.size = target.Size();
    // For a target, count holds the samples really used, which tells ReadPixels whether to resolve
    // first.
    gpu.count = samples;
}

// Null stands for framebuffer 0, the screen. A target must have gone through PrepareTarget before.
void Renderer::BindTarget(const RenderTarget* target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target ? target->gpu_.names.framebuffers[0] : 0);
}

Image Renderer::ReadPixels(const RenderTarget* target, const PixelRect& rect) {
    const glm::ivec2 size = target ? target->Size() : screenSize_;
    // The rectangle is cut to the target, with y counted from the bottom as GL does: on a screen
    // 800 wide, x = 700 with a width of 200 reads 100 columns. A rectangle wholly outside gives an
    // empty image and no GL read.
    const int x0 = std::clamp(static_cast<int>(rect.x), 0, size.x);
    const int y0 = std::clamp(static_cast<int>(rect.y), 0, size.y);
    const int x1 = std::clamp(x0 + static_cast<int>(rect.width), 0, size.x);
    const int y1 = std::clamp(y0 + static_cast<int>(rect.height), 0, size.y);
    Image image(x1 - x0, y1 - y0);
    if (image.Empty()) return image;
    if (target) {
        PrepareTarget(*target);
        const GpuNames& n = target->gpu_.names;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, n.framebuffers[0]);
        if (target->gpu_.count > 1) {
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, n.framebuffers[1]);
            // Multisampled buffers cannot be read directly, so the samples are first merged into
            // the texture's framebuffer. Such a blit must not scale, hence the same full rectangle
            // on both sides.
            glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, n.framebuffers[1]);
        }
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x0, y0, image.Width(), image.Height(), GL_RGBA, GL_UNSIGNED_BYTE, image.Bytes());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL delivers the bottom row first, while images store the top row first.
    image.FlipRows();
    return image;
}

// Reads the back buffer, so it belongs after RenderFrame and before the buffers are swapped; after
// a swap its contents are undefined.
bool Renderer::SaveScreenshot(const std::string& path) {
    const Image image = ReadPixels(nullptr, {0.0f, 0.0f, static_cast<float>(screenSize_.x),
                                             static_cast<float>(screenSize_.y)});
    return SavePng(image, path);
}

}  // namespace engine::render
