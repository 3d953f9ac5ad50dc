#include "engine/render/renderer.hpp"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdio>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/font_library.hpp"
#include "engine/render/mesh_builders.hpp"
#include "engine/render/text_layout.hpp"
#include "gl_window.hpp"
#include "log_capture.hpp"

namespace engine::render {
namespace {

using testing::NearColor;
using testing::PixelAt;

constexpr Rgba8 kBlack{0, 0, 0, 255};
constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kGreen{0, 255, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};

// Looks along +z from z = -10 at a 10 x 10 view (orthographic size 5) of a 64 x 64 target.
Camera Front(RenderTarget* target, Color background = Color(0, 0, 0, 1)) {
    Camera camera;
    camera.world = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -10));
    camera.projection = Projection::Orthographic;
    camera.orthographicSize = 5.0f;
    camera.background = background;
    camera.target = target;
    return camera;
}

Material Unlit(Color color, BlendMode blend = BlendMode::Opaque) {
    Material material;
    material.shading = Shading::Unlit;
    material.color = color;
    material.blend = blend;
    return material;
}

glm::mat4 At(glm::vec3 position) { return glm::translate(glm::mat4(1.0f), position); }

class Renderer : public testing::RendererTest {
protected:
    Image Render(const DrawList& list, RenderTarget& target) {
        renderer->RenderFrame(list);
        return renderer->ReadPixels(&target, {0, 0, static_cast<float>(target.Size().x),
                                              static_cast<float>(target.Size().y)});
    }
    RenderTarget target{64, 64};
    Mesh quad{QuadMesh({2, 2})};
    Mesh full{QuadMesh({10, 10})};
};

TEST_F(Renderer, ClearsTargetsAndReadsClippedRectangles) {
    DrawList list;
    list.cameras.push_back(Front(&target, Color(0.2f, 0.4f, 0.6f, 1.0f)));
    const Image image = Render(list, target);
    ASSERT_EQ(image.Width(), 64);
    for (int y = 0; y < 64; y += 7)
        for (int x = 0; x < 64; x += 7) ASSERT_TRUE(NearColor(image.At(x, y), {51, 102, 153, 255}, 1));
    const Image corner = renderer->ReadPixels(&target, {60.7f, 40.2f, 10.0f, 10.0f});
    EXPECT_EQ(corner.Width(), 4);
    EXPECT_EQ(corner.Height(), 10);
    EXPECT_TRUE(renderer->ReadPixels(&target, {70, 0, 5, 5}).Empty());
}

TEST_F(Renderer, ReadPixelsGivesRowsFromTheTop) {
    const Material green = Unlit(Color(0, 1, 0, 1));
    DrawList list;
    list.cameras.push_back(Front(&target));
    list.items.push_back({&quad, &green, At({0, 4, 0})});  // near the top of the view
    const Image image = Render(list, target);
    EXPECT_TRUE(NearColor(image.At(32, 3), kGreen));
    EXPECT_TRUE(NearColor(image.At(32, 60), kBlack));
}

TEST_F(Renderer, TexturesShowTheirTopRowAtTheTop) {
    Image picture(2, 2);
    picture.At(0, 0) = picture.At(1, 0) = kRed;   // top row
    picture.At(0, 1) = picture.At(1, 1) = kBlue;  // bottom row
    Material textured = Unlit(Color(1.0f));
    textured.texture = std::make_shared<Texture>(picture, Sampling{false, false, false});
    DrawList list;
    list.cameras.push_back(Front(&target));
    list.items.push_back({&full, &textured});
    const Image image = Render(list, target);
    EXPECT_TRUE(NearColor(PixelAt(image, 10, 50), kRed));
    EXPECT_TRUE(NearColor(PixelAt(image, 10, 10), kBlue));
}

TEST_F(Renderer, BackFacesAreCulledUnlessTheMaterialSaysOtherwise) {
    struct Case {
        CullMode cull;
        bool turned;  // the quad's front faces away from the camera
        bool visible;
    };
    const Case cases[] = {{CullMode::Back, false, true}, {CullMode::Back, true, false},
                          {CullMode::None, true, true},  {CullMode::Front, false, false},
                          {CullMode::Front, true, true}};
    for (const Case& c : cases) {
        Material red = Unlit(Color(1, 0, 0, 1));
        red.cull = c.cull;
        glm::mat4 world(1.0f);
        if (c.turned) world = glm::rotate(world, glm::radians(180.0f), glm::vec3(0, 1, 0));
        DrawList list;
        list.cameras.push_back(Front(&target));
        list.items.push_back({&quad, &red, world});
        const Image image = Render(list, target);
        EXPECT_TRUE(NearColor(PixelAt(image, 32, 32), c.visible ? kRed : kBlack))
            << "cull " << static_cast<int>(c.cull) << (c.turned ? " turned" : "");
    }
}

TEST_F(Renderer, CamerasDrawInDepthOrderWithTheirClearAndMasks) {
    const Material green = Unlit(Color(0, 1, 0, 1)), red = Unlit(Color(1, 0, 0, 1)), blue = Unlit(Color(0, 0, 1, 1));
    Camera overlay = Front(&target);
    overlay.depth = 1.0f;
    overlay.clear = ClearMode::DepthOnly;
    overlay.cullingMask = 1u << 3;
    Camera scene = Front(&target);
    scene.cullingMask = 1u << 0;
    DrawList list;
    list.cameras = {overlay, scene};  // submitted out of order
    list.items.push_back({&full, &green, At({0, 0, 2}), 0});
    list.items.push_back({&quad, &red, At({0, 0, 8}), 3});   // behind the green, but drawn after a depth clear
    list.items.push_back({&quad, &blue, At({3, 3, 0}), 4});  // no camera draws layer 4
    const Image image = Render(list, target);
    EXPECT_TRUE(NearColor(PixelAt(image, 32, 32), kRed));
    EXPECT_TRUE(NearColor(PixelAt(image, 5, 5), kGreen));
    EXPECT_TRUE(NearColor(PixelAt(image, 51, 51), kGreen));
    EXPECT_EQ(renderer->LastFrameStats().cameras, 2);
    EXPECT_EQ(renderer->LastFrameStats().drawCalls, 2);
}

TEST_F(Renderer, ViewportLimitsClearingAndDrawing) {
    Camera left = Front(&target, Color(1, 0, 0, 1));
    Camera right = Front(&target, Color(0, 0, 1, 1));
    right.viewport = {0.5f, 0.0f, 0.5f, 1.0f};
    right.depth = 1.0f;
    DrawList list;
    list.cameras = {left, right};
    const Image image = Render(list, target);
    EXPECT_TRUE(NearColor(PixelAt(image, 10, 32), kRed));
    EXPECT_TRUE(NearColor(PixelAt(image, 54, 32), kBlue));
}

TEST_F(Renderer, OpaqueItemsHideFartherOnesWhateverTheOrder) {
    const Material red = Unlit(Color(1, 0, 0, 1)), blue = Unlit(Color(0, 0, 1, 1));
    DrawList list;
    list.cameras.push_back(Front(&target));
    list.items.push_back({&quad, &red, At({0, 0, 2})});
    list.items.push_back({&full, &blue, At({0, 0, 6})});
    const Image image = Render(list, target);
    EXPECT_TRUE(NearColor(PixelAt(image, 32, 32), kRed));
    EXPECT_TRUE(NearColor(PixelAt(image, 5, 5), kBlue));
}

TEST_F(Renderer, BlendedItemsDrawFarthestFirstWithinASortingOrder) {
    const Material red = Unlit(Color(1, 0, 0, 0.5f), BlendMode::AlphaBlend);
    const Material blue = Unlit(Color(0, 0, 1, 0.5f), BlendMode::AlphaBlend);
    const Material glow = Unlit(Color(0, 1, 0, 0.5f), BlendMode::Additive);
    struct Case {
        int farOrder;
        Rgba8 expected;
    };
    // Far red then near blue: blue half over red half over black, and the reverse when
    // the far quad's sorting order puts it last.
    for (const Case& c : {Case{0, {64, 0, 128, 255}}, Case{1, {128, 0, 64, 255}}}) {
        DrawList list;
        list.cameras.push_back(Front(&target));
        list.items.push_back({&quad, &blue, At({0, 0, 3})});
        list.items.push_back({&quad, &red, At({0, 0, 6}), 0, c.farOrder});
        list.items.push_back({&quad, &glow, At({3, 3, 1})});
        const Image image = Render(list, target);
        EXPECT_TRUE(NearColor(PixelAt(image, 32, 32), c.expected, 3)) << "far order " << c.farOrder;
        EXPECT_TRUE(NearColor(PixelAt(image, 51, 51), {0, 128, 0, 255}, 3));
    }
}

TEST_F(Renderer, LitSphereShowsItsHighlightTowardsTheLight) {
    Mesh sphere(SphereMesh(4.0f, 48, 24));
    Material glossy;
    glossy.color = Color(0.0f, 0.45f, 0.7f, 1.0f);
    glossy.specular = Color(1.0f);
    glossy.shininess = 64.0f;
    DrawList list;
    Camera camera = Front(&target);
    camera.projection = Projection::Perspective;
    camera.fieldOfView = 60.0f;
    list.cameras.push_back(camera);
    list.lighting.direction = glm::vec3(1.0f, -1.0f, 1.0f);  // from the upper left, behind the camera
    list.items.push_back({&sphere, &glossy});
    const Image image = Render(list, target);
    int brightest = 0, bestX = 0, bestY = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const Rgba8 p = PixelAt(image, x, y);
            if (p.r + p.g + p.b > brightest) {
                brightest = p.r + p.g + p.b;
                bestX = x;
                bestY = y;
            }
        }
    }
    EXPECT_LT(bestX, 32);
    EXPECT_GT(bestY, 32);
    EXPECT_GT(brightest, 600);  // the specular highlight is nearly white on a blue ball
    const Rgba8 shaded = PixelAt(image, 46, 20);  // the side away from the light
    EXPECT_LT(shaded.b, PixelAt(image, 32, 32).b);
    EXPECT_GT(shaded.b, 20);  // ambient light keeps it from black
}

TEST_F(Renderer, ChangedMeshesAreUploadedAgain) {
    const Material green = Unlit(Color(0, 1, 0, 1));
    Mesh mesh(QuadMesh({1, 1}));
    DrawList list;
    list.cameras.push_back(Front(&target));
    list.items.push_back({&mesh, &green});
    EXPECT_TRUE(NearColor(PixelAt(Render(list, target), 10, 10), kBlack));
    mesh.Set(QuadMesh({9, 9}));
    EXPECT_TRUE(NearColor(PixelAt(Render(list, target), 10, 10), kGreen));
    {
        // Drawn once, then dropped: its GL objects are released at the next frame.
        Mesh temporary(DiscMesh(1.0f));
        list.items.push_back({&temporary, &green});
        Render(list, target);
        list.items.pop_back();
    }
    Render(list, target);
}

// A mesh's arrays move to the GPU when it is drawn: later frames draw from the GPU's copy and
// leave it out by the bounds it kept, and new geometry is drawn once it is set.
TEST_F(Renderer, AMeshsArraysMoveToTheGpuAndItsBoundsStay) {
    const Material green = Unlit(Color(0, 1, 0, 1));
    Mesh mesh(QuadMesh({9, 9}));
    Mesh unseen(QuadMesh({3, 3}));  // on a layer the camera does not draw: only UploadUnseen uploads it
    DrawList list;
    list.cameras.push_back(Front(&target));
    list.cameras[0].cullingMask = 1u << 0;
    list.items.push_back({&mesh, &green});
    list.items.push_back({&unseen, &green, At({0, 0, 0}), 4});
    EXPECT_TRUE(NearColor(PixelAt(Render(list, target), 10, 10), kGreen));
    EXPECT_TRUE(mesh.Data().positions.empty() && mesh.Data().indices.empty()) << "no CPU copy is kept";
    EXPECT_FALSE(mesh.Empty());
    EXPECT_EQ(mesh.IndexCount(), 6u);
    EXPECT_EQ(mesh.Bounds().min, glm::vec3(-4.5f, -4.5f, 0.0f));
    EXPECT_EQ(mesh.Bounds().max, glm::vec3(4.5f, 4.5f, 0.0f));

    const struct {
        const char* where;
        float x;  // of the 9 x 9 quad; the view is x in [-5, 5]
        bool drawn;
    } frames[] = {{"reaching in from the right", 8.0f, true}, {"wholly to the right", 10.0f, false}, {"in the middle", 0.0f, true}};
    for (const auto& frame : frames) {
        list.items[0].world = At({frame.x, 0, 0});
        const Image image = Render(list, target);
        EXPECT_EQ(renderer->LastFrameStats().drawCalls, frame.drawn ? 1 : 0) << frame.where;
        EXPECT_TRUE(NearColor(PixelAt(image, 60, 32), frame.drawn ? kGreen : kBlack)) << frame.where;
    }
    renderer->UploadUnseen(list);
    EXPECT_TRUE(unseen.Data().positions.empty()) << "uploaded in the frame without drawing";
    EXPECT_EQ(unseen.Bounds().max, glm::vec3(1.5f, 1.5f, 0.0f)) << "made before its arrays went";

    mesh.Set(QuadMesh({1, 1}));
    EXPECT_EQ(mesh.Data().indices.size(), 6u) << "new arrays wait for the next upload";
    const Image smaller = Render(list, target);
    EXPECT_TRUE(NearColor(PixelAt(smaller, 10, 10), kBlack));
    EXPECT_TRUE(NearColor(PixelAt(smaller, 32, 32), kGreen));
    EXPECT_TRUE(mesh.Data().positions.empty());
    EXPECT_EQ(mesh.Bounds().max, glm::vec3(0.5f, 0.5f, 0.0f));
}

// A texture made when first needed is made by its first upload, once; one that comes out of
// another size than promised is drawn transparent, and said.
TEST_F(Renderer, ATextureMadeWhenFirstNeededIsMadeByItsFirstUpload) {
    const struct {
        const char* made;
        Image picture;
        Rgba8 shown;
        std::size_t warnings;
    } cases[] = {
        {"as promised", Image(2, 2, kRed), kRed, 0},
        {"of another size", Image(3, 2, kRed), kBlack, 1},
    };
    for (const auto& c : cases) {
        int makings = 0;
        Material textured = Unlit(Color(1.0f), BlendMode::AlphaBlend);
        textured.texture = std::make_shared<Texture>(2, 2, [&] { return ++makings, c.picture; },
                                                     Sampling{false, false, false});
        EXPECT_TRUE(textured.texture->Pending()) << c.made;
        DrawList list;
        list.cameras.push_back(Front(&target));
        list.items.push_back({&full, &textured});
        testing::LogCapture log;
        EXPECT_TRUE(NearColor(PixelAt(Render(list, target), 32, 32), c.shown)) << c.made;
        EXPECT_EQ(log.lines.size(), c.warnings) << c.made;
        Render(list, target);
        EXPECT_EQ(makings, 1) << c.made;
        EXPECT_FALSE(textured.texture->Pending()) << c.made;
        EXPECT_TRUE(textured.texture->Pixels().empty()) << c.made << ": no CPU copy is kept";
    }
}

// A picture white in every pixel (the interface's shapes and icons) goes up as its alpha alone
// and looks as it would in four channels, tinted by its material; any other keeps four, and
// new pixels of another kind take their own form.
TEST_F(Renderer, PicturesWhiteInEveryPixelGoUpAsTheirAlphaAndLookTheSame) {
    const auto picture = [](Rgba8 top, Rgba8 bottom) {
        Image image(2, 2, bottom);
        image.At(0, 0) = image.At(1, 0) = top;
        return image;
    };
    const struct {
        const char* kind;
        Image picture;
        GLint greenBits;  // of the GPU's copy
    } cases[] = {
        {"white", picture({255, 255, 255, 255}, {255, 255, 255, 128}), 0},
        {"nearly white", picture({254, 255, 255, 255}, {254, 255, 255, 128}), 8},
    };
    for (const auto& c : cases) {
        Material tinted = Unlit(Color(1.0f, 0.5f, 0.25f, 1.0f), BlendMode::AlphaBlend);
        tinted.texture = std::make_shared<Texture>(c.picture, Sampling{false, false, false});
        DrawList list;
        list.cameras.push_back(Front(&target, Color(0, 0, 1, 1)));
        list.items.push_back({&full, &tinted});
        const Image image = Render(list, target);
#ifndef __EMSCRIPTEN__  // WebGL 2 cannot tell a texture's channels (nor swizzle them)
        GLint greenBits = -1;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_GREEN_SIZE, &greenBits);
        EXPECT_EQ(greenBits, c.greenBits) << c.kind;
#endif
        EXPECT_TRUE(NearColor(PixelAt(image, 32, 50), {255, 128, 64, 255}, 2)) << c.kind << ": opaque half";
        EXPECT_TRUE(NearColor(PixelAt(image, 32, 10), {128, 64, 160, 255}, 2)) << c.kind << ": half-transparent half";

        tinted.texture->SetImage(Image(2, 2, kRed));
        EXPECT_TRUE(NearColor(PixelAt(Render(list, target), 32, 32), {255, 0, 0, 255}, 2)) << c.kind << " turned red";
    }
}

// An item wholly outside its camera's view is left out of the frame (it could show no pixel),
// so its texture is not uploaded on the way to the picture; one frame with nothing to draw
// uploads it, drawing nothing. An item reaching into the view, however little, is drawn.
TEST_F(Renderer, ItemsWhollyOutOfViewAreLeftOutAndUploadedWhenNothingIsDrawn) {
    const struct {
        const char* where;
        glm::vec3 position;  // of a 2 x 2 quad; the view is x, y in [-5, 5], z from -9.7 on
        bool drawn;
    } cases[] = {
        {"in the middle", {0, 0, 0}, true},
        {"across the right edge", {5.5f, 0, 0}, true},
        {"past the right edge", {6.5f, 0, 0}, false},
        {"below the bottom edge", {0, -6.5f, 0}, false},
        {"behind the camera", {0, 0, -20}, false},
        {"beyond the far plane", {0, 0, 1500}, false},
    };
    for (const auto& c : cases) {
        Image picture(2, 2, kRed);
        Material textured = Unlit(Color(1.0f));
        textured.texture = std::make_shared<Texture>(picture, Sampling{false, false, false});
        DrawList list;
        list.cameras.push_back(Front(&target));
        list.items.push_back({&quad, &textured, At(c.position)});
        const Image image = Render(list, target);
        EXPECT_EQ(renderer->LastFrameStats().drawCalls, c.drawn ? 1 : 0) << c.where;
        EXPECT_EQ(textured.texture->Pixels().empty(), c.drawn) << c.where << ": uploaded only when drawn";
        EXPECT_TRUE(NearColor(PixelAt(image, c.position.x > 0 ? 63 : 32, 32), c.drawn ? kRed : kBlack)) << c.where;
        renderer->UploadUnseen(list);
        EXPECT_TRUE(textured.texture->Pixels().empty()) << c.where << ": uploaded in the frame without drawing";
        EXPECT_EQ(renderer->LastFrameStats().drawCalls, c.drawn ? 1 : 0) << c.where;
    }
}

// Frames with nothing to draw walk the items only once after a drawn frame left some out: a
// still screen costs nothing more. An item that came after that walk waits for the next
// drawn frame (in the program a new item always changes the frame, so it is drawn first).
TEST_F(Renderer, OnlyAFrameDrawnSinceLeavesAnythingToUpload) {
    Image picture(2, 2, kRed);
    Material first = Unlit(Color(1.0f)), second = Unlit(Color(1.0f));
    first.texture = std::make_shared<Texture>(picture, Sampling{false, false, false});
    second.texture = std::make_shared<Texture>(picture, Sampling{false, false, false});
    DrawList list;
    list.cameras.push_back(Front(&target));
    list.items.push_back({&quad, &first, At({6.5f, 0, 0})});
    Render(list, target);
    renderer->UploadUnseen(list);
    EXPECT_TRUE(first.texture->Pixels().empty()) << "uploaded after the drawn frame";
    list.items.push_back({&quad, &second, At({0, -6.5f, 0})});
    renderer->UploadUnseen(list);
    EXPECT_FALSE(second.texture->Pixels().empty()) << "no drawn frame since the last walk";
    Render(list, target);
    renderer->UploadUnseen(list);
    EXPECT_TRUE(second.texture->Pixels().empty()) << "uploaded after the next drawn frame";
}

TEST_F(Renderer, MultisampledTargetsSmoothEdges) {
    RenderTarget smooth(64, 64, 4);
    Material red = Unlit(Color(1, 0, 0, 1));
    Mesh tilted(QuadMesh({5, 5}));
    DrawList list;
    list.cameras.push_back(Front(&smooth));
    list.items.push_back({&tilted, &red, glm::rotate(glm::mat4(1.0f), glm::radians(30.0f), glm::vec3(0, 0, 1))});
    const Image image = Render(list, smooth);
    EXPECT_TRUE(NearColor(PixelAt(image, 32, 32), kRed));
    int partial = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (PixelAt(image, x, y).r > 20 && PixelAt(image, x, y).r < 235) ++partial;
    EXPECT_GT(partial, 20);
}

// Handing the driver a frame in parts, each drawn before the next, leaves every pixel as it was:
// depth, blending and clears carry over from one part to the next.
TEST_F(Renderer, AFrameHandedOverInPartsLooksTheSame) {
    const Material red = Unlit(Color(1, 0, 0, 1)), green = Unlit(Color(0, 1, 0, 1));
    const Material veil = Unlit(Color(0, 0, 1, 0.5f), BlendMode::AlphaBlend);
    Mesh tilted(QuadMesh({6, 6}));
    DrawList list;
    list.cameras.push_back(Front(&target, Color(0.2f, 0.2f, 0.2f, 1.0f)));
    list.items.push_back({&full, &red, At({0, 0, 2})});  // behind the others
    list.items.push_back({&tilted, &green, glm::rotate(At({1, 1, 0}), glm::radians(30.0f), glm::vec3(0, 0, 1))});
    list.items.push_back({&quad, &veil, At({-1, -1, -1})});
    list.items.push_back({&quad, &veil, At({-0.5f, -1.5f, -2})});
    const Image whole = Render(list, target);
    for (int triangles : {1, 3}) {
        renderer->SetTrianglesPerPart(triangles);
        const Image parts = Render(list, target);
        renderer->SetTrianglesPerPart(0);
        ASSERT_EQ(parts.Width(), whole.Width());
        int differing = 0;
        for (int y = 0; y < whole.Height(); ++y)
            for (int x = 0; x < whole.Width(); ++x)
                if (!NearColor(parts.At(x, y), whole.At(x, y), 0)) ++differing;
        EXPECT_EQ(differing, 0) << "parts of " << triangles << " triangles";
    }
}

// The suite's renderer told the driver its shaders were all built; a renderer made after that
// in the same context still builds its programs and draws with them.
TEST_F(Renderer, ARendererMadeAfterTheCompilerWasReleasedStillDraws) {
    const auto later = render::Renderer::Create();
    ASSERT_TRUE(later);
    const Material green = Unlit(Color(0, 1, 0, 1));
    Mesh square(QuadMesh({2, 2}));
    RenderTarget own(64, 64);
    DrawList list;
    list.cameras.push_back(Front(&own));
    list.items.push_back({&square, &green});
    later->RenderFrame(list);
    const Image image = later->ReadPixels(&own, {0, 0, 64, 64});
    EXPECT_TRUE(NearColor(PixelAt(image, 32, 32), kGreen));
    EXPECT_TRUE(NearColor(PixelAt(image, 2, 2), kBlack));
}

TEST_F(Renderer, ScreenshotsReadTheBackBufferUpright) {
    const Material green = Unlit(Color(0, 1, 0, 1)), red = Unlit(Color(1, 0, 0, 1));
    const glm::ivec2 screen = renderer->ScreenSize();
    Camera camera = Front(nullptr);
    DrawList list;
    list.cameras.push_back(camera);
    list.items.push_back({&full, &green, At({0, 5, 0})});   // top half
    list.items.push_back({&full, &red, At({0, -5, 0})});    // bottom half
    renderer->RenderFrame(list);
    const std::string path = ::testing::TempDir() + "render_screenshot.png";
    ASSERT_TRUE(renderer->SaveScreenshot(path));
    window->Swap();
    const auto saved = LoadPng(path);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Width(), screen.x);
    EXPECT_EQ(saved->Height(), screen.y);
    EXPECT_TRUE(NearColor(saved->At(screen.x / 2, 2), kGreen));
    EXPECT_TRUE(NearColor(saved->At(screen.x / 2, screen.y - 3), kRed));
    std::remove(path.c_str());
}

TEST_F(Renderer, SdfTextIsWhiteInsideWithADarkOutline) {
    FontLibrary fonts;
    const auto font = fonts.Load("English-SDF-Bold");
    ASSERT_TRUE(font);
    TextOptions options;
    options.fontSize = 9.0f;
    options.align = TextAlign::Center;
    options.anchor = TextAnchor::Middle;
    Mesh text(BuildTextMesh(*font, "I", options));
    Material material;
    material.shading = Shading::SdfText;
    material.blend = BlendMode::AlphaBlend;
    material.font = font;
    material.color = Color(1.0f);
    material.text.outlineWidth = 0.06f;
    material.text.outlineColor = Color(0, 0, 0, 1);
    DrawList list;
    list.cameras.push_back(Front(&target, Color(0.5f, 0.5f, 0.5f, 1.0f)));
    list.items.push_back({&text, &material});
    const Image image = Render(list, target);
    // Along the middle row: grey, then the dark outline, then the white stem.
    const Rgba8 grey{128, 128, 128, 255};
    EXPECT_TRUE(NearColor(PixelAt(image, 32, 32), {255, 255, 255, 255}, 8));
    EXPECT_TRUE(NearColor(PixelAt(image, 4, 32), grey, 2));
    int darkest = 255;
    for (int x = 0; x < 32; ++x) darkest = std::min<int>(darkest, PixelAt(image, x, 32).r);
    EXPECT_LT(darkest, 30);
}

}  // namespace
}  // namespace engine::render
