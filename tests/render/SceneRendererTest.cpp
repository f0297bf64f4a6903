/*
 * Draws small engine scenes offscreen through the scene renderer and judges the result by pixels
 * read back and by the counters of the last frame. A test fills its own engine with objects,
 * draws, then samples the picture at points found by projecting world positions through the
 * engine's camera. Colours are compared mostly by hue, so lighting does not upset the checks. The
 * engine is new for each test, but the scene renderer is shared by the suite, so tests that switch
 * on skipping or partial redraw must switch it off again. Those tests also paint a magenta mark
 * into the framebuffer first: where it survives, nothing was drawn.
 */
#include <functional>
#include <memory>
#include <string>

#include "platform/BuildTree.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/Scene.h"
#include "platform/render/Gl.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "render/PictureFixture.h"

using namespace Platform;
using Platform::Render::SceneRenderer;
using Platform::Render::Rgba8;
using Picture = Platform::Render::Image;

namespace {

// Red and Blue lie about 1.36 radians apart as RGB directions, so hue limits of 0.2 to 0.5 tell
// them apart under any shading.
const Color Red{0.85f, 0.12f, 0.10f};
const Color Blue{0.05f, 0.30f, 0.85f};
const Color Orange = Color::Rgb(0xE69F00);

// The scene renderer over a small engine scene, drawn offscreen. A camera ten units in front
// of the origin looks along +z, level, so the horizon crosses the middle of the picture.
class SceneRendererPicture : public RenderTest::RenderPicture {
public:
    // The base runs first because the scene renderer needs the GL context it creates. If the base
    // has set a skip reason, the scene stays null, which does no harm: SetUp then skips the tests
    // before their bodies can use it.
    static void SetUpTestSuite() {
        RenderPicture::SetUpTestSuite();
        if (!skipReason.empty()) return;
        scene = std::make_unique<SceneRenderer>();
        if (!scene->Initialize(Platform::BuildTree::Find().fontAtlas)) skipReason = "the scene renderer did not start (see the log)";
    }
    // The scene renderer is released first, while the context it was built under still exists.
    static void TearDownTestSuite() {
        scene.reset();
        RenderPicture::TearDownTestSuite();
    }

protected:
    // A skip inside the base's SetUp returns only from that function, so the line after it still
    // runs; it touches nothing but the engine. The screen size must match the size passed to Draw,
    // or points projected by the engine's camera would miss their pixels.
    void SetUp() override {
        RenderPicture::SetUp();
        engine.SetScreenSize(Width, Height);
    }

    // At dereferences the main camera without a check, so a test must call this before it projects
    // a point.
    void AddCamera() {
        GameObject* cam = engine.GetScene().CreateObject("Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform().SetPosition({0, 0, -10});
        cam->AddComponent<Platform::Camera>()->fieldOfView = 60;
    }

    // Position and scale are local to the parent, so a mesh under a moved or turned parent follows
    // it. The object is returned so that a test can move, recolour or disable it later.
    GameObject* AddMesh(const char* name, MeshRenderer::Mesh mesh, Color color, Vec3 position, Vec3 scale,
                        Transform* parent = nullptr) {
        GameObject* o = engine.GetScene().CreateObject(name, parent);
        o->GetTransform().SetLocalPosition(position);
        o->GetTransform().SetLocalScale(scale);
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->color = color;
        return o;
    }

    // Reads the framebuffer straight after drawing, so where the renderer skips pixels the picture
    // holds whatever was there before. A second call with the same name overwrites the first PNG,
    // and the frame counters then describe the later draw.
    Picture Draw(const std::string& name) {
        scene->Draw(engine, Width, Height);
        Picture image = Platform::Render::Screenshot::Capture(Width, Height);
        std::filesystem::create_directories(Platform::BuildTree::Find().InBuild("pictures"));
        Platform::Render::Screenshot::WritePng(Platform::BuildTree::Find().InBuild("pictures") + "/" + name + ".png", image);
        return image;
    }

    // Where a world point lands, by the engine camera's own projection.
    Vec2 At(Vec3 world) const {
        // The screen point is used directly as a picture position, with row 0 at the top; its
        // depth is dropped.
        Vec3 p = Platform::Camera::Main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // Cuts the fractions off and checks no range, so the point has to project inside the picture.
    static Rgba8 Pixel(const Picture& image, Vec2 p) { return image.At(static_cast<int>(p.x), static_cast<int>(p.y)); }

    // GoogleTest builds a new fixture object for each test, so objects left in this engine never
    // reach the next test. The static renderer below does carry its state over.
    Engine engine;
    static inline std::unique_ptr<SceneRenderer> scene;
};

}  // namespace

TEST_F(SceneRendererPicture, MeshRenderersStandWhereTheirTransformsPutThemAndCylindersAreTwoUnitsTall) {
    AddCamera();
    GameObject* left = engine.GetScene().CreateObject("Left");
    left->GetTransform().SetPosition({-2, 0, 0});
    AddMesh("Post", MeshRenderer::Mesh::Cylinder, Red, {}, {0.6f, 1, 0.6f}, &left->GetTransform());
    GameObject* right = engine.GetScene().CreateObject("Right");
    right->GetTransform().SetPosition({2, 0, 0});
    right->GetTransform().SetLocalEulerAngles({0, 0, 45});  // a diamond on screen
    AddMesh("Box", MeshRenderer::Mesh::Box, Blue, {}, Vec3::One(), &right->GetTransform());
    // Two ways of switching a mesh off: the whole object here, just the renderer component on the
    // next line. Both stand in open places above and below the middle, where a red ball would show
    // at once.
    AddMesh("Hidden", MeshRenderer::Mesh::Sphere, Red, {0, 2, 0}, Vec3::One())->SetActive(false);
    AddMesh("Off", MeshRenderer::Mesh::Sphere, Red, {0, -2, 0}, Vec3::One())->GetComponent<MeshRenderer>()->SetEnabled(false);

    Picture image = Draw("scene_meshes");
    for (float y : {-0.85f, 0.0f, 0.85f})
        EXPECT_LT(RenderTest::HueAngle(Pixel(image, At({-2, y, -0.3f})), Red), 0.2f) << "post at height " << y;
    for (float y : {-1.2f, 1.2f})
        EXPECT_GT(RenderTest::HueAngle(Pixel(image, At({-2, y, 0})), Red), 0.5f) << "the post ends at height +-1";
    // Turned by 45 degrees, the unit box reaches 0.707 from its centre along x, so a point 0.6 out
    // is inside. The next point is 0.45 out both ways: inside an unturned box, whose half side is
    // 0.5, but outside the diamond, since 0.45 + 0.45 = 0.9 is more than 0.707.
    EXPECT_LT(RenderTest::HueAngle(Pixel(image, At({2.6f, 0, -0.5f})), Blue), 0.25f) << "the diamond's corner";
    EXPECT_GT(RenderTest::HueAngle(Pixel(image, At({2.45f, 0.45f, -0.5f})), Blue), 0.4f) << "cut off by the turn";
    for (Vec3 p : {Vec3{0, 2, 0}, Vec3{0, -2, 0}})
        EXPECT_GT(RenderTest::HueAngle(Pixel(image, At(p)), Red), 0.5f) << "inactive or disabled renderers show";
    // Under the horizon nothing stands, so the haze colour fills the corner.
    EXPECT_LE(RenderTest::ColourDistance(image.At(5, Height - 5), scene->look.sky.bottom), 12);
    // ColourDistance adds up the three channels, so 12 allows about four steps in each.
    EXPECT_LE(RenderTest::ColourDistance(image.At(5, 0), scene->look.sky.top), 12);
}

TEST_F(SceneRendererPicture, ALabelStaysCentredInFrontOfItsBallHoweverTheBallIsTurned) {
    AddCamera();
    for (float x : {-1.5f, 1.5f}) {
        GameObject* ball = engine.GetScene().CreateObject("Ball");
        ball->GetTransform().SetPosition({x, 0, 0});
        // The right one is turned half a turn: its label's own place is behind it.
        if (x > 0) ball->GetTransform().SetLocalEulerAngles({0, 180, 0});
        AddMesh("Body", MeshRenderer::Mesh::Sphere, Blue, {}, Vec3::One() * 1.6f, &ball->GetTransform());
        GameObject* label = engine.GetScene().CreateObject("Mass", &ball->GetTransform());
        // The ball's radius is 0.8, so this puts the label 0.01 in front of its surface. Under the
        // half turn the same local place becomes z = +0.81, hidden behind the ball, so the digit
        // is visible there only if the renderer brings it round to the camera's side.
        label->GetTransform().SetLocalPosition({0, 0, -0.81f});
        auto* text = label->AddComponent<TextMesh>();
        text->text = "8";
        text->size = 0.9f;
        text->color = {1, 1, 1, 1};
        text->outline = {0, 0, 0, 0.6f};
    }
    Picture image = Draw("scene_labels");
    for (float x : {-1.5f, 1.5f}) {
        Vec2 centre = At({x, 0, 0});
        // Both counts are needed: bright pixels show that the digit is there, and blue ones that
        // the ball still shows around it. The window is 25 by 37 pixels, 925 in all.
        int light = 0, body = 0;
        for (int dy = -18; dy <= 18; ++dy)
            for (int dx = -12; dx <= 12; ++dx) {
                Rgba8 p = image.At(static_cast<int>(centre.x) + dx, static_cast<int>(centre.y) + dy);
                light += RenderTest::Brightness(p) > 200;
                body += RenderTest::HueAngle(p, Blue) < 0.2f;
            }
        EXPECT_GT(light, 60) << "the digit on the ball at x = " << x;
        EXPECT_GT(body, 60) << "the ball around the digit at x = " << x;
    }
}

TEST_F(SceneRendererPicture, CanvasSmilesAndControlsThatCannotActAreDrawnOverTheScene) {
    AddCamera();
    // Its front face, at z = 1.5, is far wider than the view, so red shows wherever the interface
    // leaves a gap.
    AddMesh("Backdrop", MeshRenderer::Mesh::Box, Red, {0, 0, 2}, {30, 30, 1});
    GameObject* canvas = engine.GetScene().CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    // Positions are canvas units from the middle with y growing downwards: -600 becomes 300 pixels
    // above the centre. The circle's 200 units come out as 100 pixels across.
    auto addImage = [&](const char* name, Vec2 at) {
        GameObject* o = engine.GetScene().CreateObject(name, &canvas->GetTransform());
        auto& rect = RectTransform::Of(*o);
        rect.anchoredPosition = at;
        rect.sizeDelta = {200, 200};
        auto* image = o->AddComponent<Platform::Image>(Orange);
        image->shape = ImageShape::Circle;
        return o;
    };
    addImage("Live", {-300, -600});
    auto* restingButton = addImage("Resting", {300, -600})->AddComponent<Button>();
    restingButton->interactable = false;
    restingButton->disabledColor = {0.78f, 0.78f, 0.78f, 1};  // opaque, so the backdrop does not mix in

    GameObject* fx = engine.GetScene().CreateObject("Smiles", &canvas->GetTransform());
    RectTransform::Of(*fx).sizeDelta = {10, 10};
    // One particle with no speed and equal size limits leaves nothing to chance: it stays in the
    // middle at a known size. The engine is not stepped between Play and Draw, so the burst has to
    // be visible at once.
    auto* smiles = fx->AddComponent<ParticleSystem>();
    smiles->settings.burst = 1;
    smiles->settings.speedMin = smiles->settings.speedMax = 0;
    smiles->settings.sizeMin = smiles->settings.sizeMax = 300;  // canvas units: 150 px here
    smiles->settings.colors = {Color::Rgb(0xFFD23F)};
    smiles->settings.shape = ParticleSystem::Shape::Smile;
    smiles->settings.screenSpace = true;
    smiles->Play();

    Picture image = Draw("scene_canvas");
    // Canvas units scale by a half on this 540x960 screen: the circles sit 150 px off the middle.
    Rgba8 live = image.At(Width / 2 - 150, Height / 2 - 300), resting = image.At(Width / 2 + 150, Height / 2 - 300);
    EXPECT_LE(RenderTest::ColourDistance(live, Orange), 12);
    // Saturation here is the largest channel minus the smallest: 230 for the orange. Merely
    // multiplying it by the 0.78 grey would leave about 179, well over the permitted half of 115,
    // so the resting circle has to lose colour and not just brightness.
    auto saturation = [](Rgba8 p) { return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}); };
    EXPECT_LT(saturation(resting), saturation(live) / 2) << "a control that cannot act keeps its full colour";

    // The smile: a yellow face with dark features, in front of the red backdrop.
    const int cx = Width / 2, cy = Height / 2, r = 75;
    int face = 0, ink = 0, all = 0;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            // Stays 4 pixels inside the rim to keep the backdrop out of the counts. Unlit, its red
            // has a brightness of about 86, which would pass for ink under the limit of 90.
            if (dx * dx + dy * dy > (r - 4) * (r - 4)) continue;
            Rgba8 p = image.At(cx + dx, cy + dy);
            ++all;
            face += RenderTest::HueAngle(p, Color::Rgb(0xFFD23F)) < 0.15f && RenderTest::Brightness(p) > 150;
            ink += RenderTest::Brightness(p) < 90;
        }
    EXPECT_GT(face, all * 6 / 10);
    EXPECT_GT(ink, all / 20) << "the face has no eyes or mouth";
    // The upper limit catches a face that is mostly dark, or a missing one through which the dark
    // red backdrop shows.
    EXPECT_LT(ink, all / 3);
}

// There is no main camera here, so points are given in pixels and At must not be called. The
// panel's 400 units cover 200 pixels, 100 each way from the middle; the sample 150 below the
// centre is therefore outside it, where the large red box would show if it were drawn. The canvas
// object itself adds nothing to the count of interface items.
TEST_F(SceneRendererPicture, WithoutACameraOnlyTheSkyAndTheInterfaceAreDrawn) {
    AddMesh("Box", MeshRenderer::Mesh::Box, Red, {}, Vec3::One() * 5);
    GameObject* canvas = engine.GetScene().CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* panel = engine.GetScene().CreateObject("Panel", &canvas->GetTransform());
    RectTransform::Of(*panel).sizeDelta = {400, 400};
    panel->AddComponent<Platform::Image>(Blue);

    Picture image = Draw("scene_no_camera");
    EXPECT_LE(RenderTest::ColourDistance(image.At(Width / 2, Height / 2), Blue), 12);
    EXPECT_GT(RenderTest::HueAngle(image.At(Width / 2, Height / 2 + 150), Red), 0.5f);
    EXPECT_EQ(scene->LastFrame().renderer.meshes, 0);
    EXPECT_EQ(scene->LastFrame().uiItems, 1);
}

TEST_F(SceneRendererPicture, WorldBurstsShowSmilesSparksAndSmokeInFrontOfTheScene) {
    AddCamera();
    AddMesh("Backdrop", MeshRenderer::Mesh::Box, Color{0.55f, 0.6f, 0.7f}, {0, 0, 3}, {30, 30, 1});
    // Starts a single motionless particle of exact size at a world point, so its picture depends
    // on shape and colour alone.
    auto burst = [&](Vec3 at, ParticleSystem::Shape shape, Color color, float size) {
        GameObject* o = engine.GetScene().CreateObject("Burst");
        o->GetTransform().SetPosition(at);
        auto* fx = o->AddComponent<ParticleSystem>();
        fx->settings.burst = 1;
        fx->settings.speedMin = fx->settings.speedMax = 0;
        fx->settings.sizeMin = fx->settings.sizeMax = size;
        fx->settings.colors = {color};
        fx->settings.shape = shape;
        fx->Play();
    };
    burst({0, 0, 0}, ParticleSystem::Shape::Smile, Color::Rgb(0xFFD23F), 3);
    // This burst and the next share shape and size and differ in colour and place, so the bright
    // colour has to lighten the backdrop and the dark one darken it.
    burst({-2.5f, 3, 0}, ParticleSystem::Shape::Spark, Color::Rgb(0xFFD23F), 1.5f);  // fire adds light
    burst({2.5f, 3, 0}, ParticleSystem::Shape::Spark, Color::Rgb(0x333333), 1.5f);   // smoke covers

    Picture image = Draw("scene_world_bursts");
    // A bare piece of the backdrop, well below the smile, serves as the reference, since the
    // backdrop's lit brightness is not known beforehand.
    const Rgba8 backdrop = Pixel(image, At({0, -4, 0}));
    const Rgba8 fire = Pixel(image, At({-2.5f, 3, 0})), smoke = Pixel(image, At({2.5f, 3, 0}));
    EXPECT_GT(RenderTest::Brightness(fire), RenderTest::Brightness(backdrop) + 60);
    EXPECT_LT(RenderTest::Brightness(smoke), RenderTest::Brightness(backdrop) - 20);
    const Vec2 centre = At({0, 0, 0});
    // The smile is 3 units across, so projecting a point 1.5 units to the side gives its radius in
    // pixels.
    const float radius = At({1.5f, 0, 0}).x - centre.x;
    int face = 0, ink = 0, all = 0;
    for (float dy = -radius * 0.8f; dy <= radius * 0.8f; dy += 2)
        for (float dx = -radius * 0.8f; dx <= radius * 0.8f; dx += 2) {
            // 0.64 is 0.8 squared: samples stay within the inner 80 percent of the face, clear of
            // its rim.
            if (dx * dx + dy * dy > 0.64f * radius * radius) continue;
            Rgba8 p = Pixel(image, {centre.x + dx, centre.y + dy});
            ++all;
            face += RenderTest::HueAngle(p, Color::Rgb(0xFFD23F)) < 0.15f;
            ink += RenderTest::Brightness(p) < 90;
        }
    EXPECT_GT(face, all / 2);
    EXPECT_GT(ink, all / 20) << "the smile has no face";
}

// With unchanged frames skipped, a frame that would draw the same picture does no GL work at
// all (a mark painted into the framebuffer survives it), a move, turn or fade too small to show
// counts as none, small moves add up from where the mesh was last drawn, and any visible change
// (a move, a colour) draws again.
TEST_F(SceneRendererPicture, AFrameThatShowsNothingNewLeavesTheFramebufferAlone) {
    // The renderer outlives this test. Restoring in a destructor covers every way out of the body,
    // so later tests do not inherit frame skipping.
    struct Restore {
        ~Restore() { scene->GetRenderer().SetSkipUnchanged(false); }
    } restore;
    AddCamera();
    GameObject* ball = AddMesh("Ball", MeshRenderer::Mesh::Sphere, Red, {0, 0, 0}, Vec3::One() * 2);
    auto& renderer = scene->GetRenderer();
    renderer.SetSkipUnchanged(true);
    // Forces the first step to draw, whatever an earlier test last left in the renderer.
    renderer.RedrawNext();
    const Vec2 corner{5, 5}, centre = At({0, 0, 0});
    // Measured by projecting a point one unit to the side at the ball's depth, so the moves below
    // can be given in pixels.
    const float unitsPerPixel = 1 / std::abs(At({1, 0, 0}).x - centre.x);

    // Clears to magenta behind the renderer's back, then draws. A skipped frame leaves the whole
    // picture magenta; a drawn one covers it with sky and ball.
    auto drawOverMark = [&] {
        glClearColor(1, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        scene->Draw(engine, Width, Height);
        return Platform::Render::Screenshot::Capture(Width, Height);
    };
    auto marked = [](const Picture& p, Vec2 at) {
        const Rgba8 c = Pixel(p, at);
        return c.r == 255 && c.g == 0 && c.b == 255;
    };
    // The order matters, as each step starts from what the last drawn frame showed. The move to
    // 0.6 pixels is skipped, so 1.2 is still measured from 0 and draws; that makes 1.2 the new
    // reference, and 1.8 is again just 0.6 away. The turn of 0.05 degrees is about 0.0009 radians,
    // which shifts a point on this ball of radius 1 by less than a thousandth of a unit.
    const struct {
        const char* what;
        std::function<void()> change;
        bool drawn;
    } steps[] = {
        {"the first frame", [] {}, true},
        {"the same frame again", [] {}, false},
        {"a move of a thousandth of a pixel", [&] { ball->GetTransform().SetPosition({1e-5f, 0, 0}); }, false},
        {"a move of 0.6 pixels", [&] { ball->GetTransform().SetPosition({0.6f * unitsPerPixel, 0, 0}); }, false},
        {"0.6 pixels more: 1.2 from where it was drawn",
         [&] { ball->GetTransform().SetPosition({1.2f * unitsPerPixel, 0, 0}); }, true},
        {"0.6 pixels more: 0.6 from where it was drawn",
         [&] { ball->GetTransform().SetPosition({1.8f * unitsPerPixel, 0, 0}); }, false},
        {"a turn that takes no corner a pixel further",
         [&] { ball->GetTransform().SetRotation(Quat::Euler(0, 0, 0.05f)); }, false},
        {"a change of colour under a step of 8 bits",
         [&] { ball->GetComponent<MeshRenderer>()->color = Color{Red.r - 0.5f / 255, Red.g, Red.b, Red.a}; }, false},
        {"a move of many pixels", [&] { ball->GetTransform().SetPosition({0.5f, 0, 0}); }, true},
        {"a new colour", [&] { ball->GetComponent<MeshRenderer>()->color = Blue; }, true},
        {"nothing, after a redraw was asked for", [&] { renderer.RedrawNext(); }, true},
    };
    // The renderer's own report and the pixels are checked separately, so a frame that claims to
    // be skipped but still paints would fail. The corner shows sky and the centre shows the ball.
    for (const auto& step : steps) {
        step.change();
        const Picture picture = drawOverMark();
        EXPECT_EQ(scene->LastFrame().renderer.drawn, step.drawn) << step.what;
        EXPECT_EQ(marked(picture, corner), !step.drawn) << step.what;
        if (step.drawn) {
            EXPECT_FALSE(marked(picture, centre)) << step.what << ": the ball is drawn";
        }
    }
}

// A ball is drawn with as few triangles as keep its outline round at its size on screen: a
// small one with far fewer than a large one, and its outline covers the same pixels as the
// finest sphere's to within its rim.
TEST_F(SceneRendererPicture, SmallBallsTakeFewTrianglesAndStillLookRound) {
    AddCamera();
    GameObject* ball = AddMesh("Ball", MeshRenderer::Mesh::Sphere, Red, {0, 0, 0}, Vec3::One());
    // Without a shadow the triangle count and the red pixels belong to the ball alone.
    ball->GetComponent<MeshRenderer>()->castsShadow = false;
    // Changes the ball's scale for good, so the size has to be set again before the outline is
    // compared.
    auto trianglesAt = [&](float scale) {
        ball->GetTransform().SetLocalScale(Vec3::One() * scale);
        Draw("sphere-detail");
        return scene->LastFrame().renderer.triangles;
    };
    const int small = trianglesAt(0.5f), large = trianglesAt(12.0f);
    EXPECT_LE(small * 4, large) << "small " << small << ", large " << large;
    EXPECT_GE(large, 1000);  // a ball filling the screen gets the finest mesh

    // Against the finest sphere drawn the same way: the outlines differ by less than a pixel
    // ring around the ball.
    ball->GetTransform().SetLocalScale(Vec3::One());
    // Hue ignores brightness, so the ball's shaded side counts as well as its lit side and the
    // total measures the covered area.
    auto reddish = [](const Picture& picture) {
        int count = 0;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x) count += RenderTest::HueAngle(picture.At(x, y), Red) < 0.2f ? 1 : 0;
        return count;
    };
    const int detailed = reddish(Draw("sphere-small-round"));
    EXPECT_LT(scene->LastFrame().renderer.triangles, 600);
    const Platform::Camera& camera = *Platform::Camera::Main();
    // Draws the reference directly through the underlying renderer, which bypasses the scene
    // renderer's choice of sphere. Camera, lighting and sky are copied from the scene so that the
    // mesh is what differs. The matrices are copied element by element, which relies on both sides
    // storing them in the same order.
    auto& r = scene->GetRenderer();
    Platform::Render::Camera view;
    const auto viewMatrix = camera.ViewMatrix(), projection = camera.ProjectionMatrix();
    std::copy(viewMatrix.begin(), viewMatrix.end(), view.view.m);
    std::copy(projection.begin(), projection.end(), view.projection.m);
    view.position = camera.GetTransform().Position();
    r.BeginFrame(Width, Height);
    r.SetCamera(view);
    r.SetLighting(scene->look.lighting);
    r.DrawSky(scene->look.sky);
    Platform::Render::MeshDraw finest;
    finest.mesh = r.Mesh(Platform::Render::Primitive::Sphere);
    finest.model = Platform::Render::Mat4::TRS({0, 0, 0}, Quat::Identity(), Vec3::One());
    finest.color = Red;
    r.DrawMesh(finest);
    r.EndFrame();
    const int reference = reddish(Platform::Render::Screenshot::Capture(Width, Height));
    const float radius = std::abs(At({0.5f, 0, 0}).x - At({0, 0, 0}).x);
    // The tolerance is the circumference times half a pixel. At a radius of 40 pixels, for
    // instance, that is about 126 pixels out of an area of some 5027.
    EXPECT_NEAR(detailed, reference, 2 * 3.14159f * radius * 0.5f) << "radius " << radius << " px";
}

// Drawn only where it changed, a frame leaves the rest of the framebuffer as it was and is,
// inside the changed part, the picture a whole redraw makes.
TEST_F(SceneRendererPicture, AFrameThatChangesAPartIsDrawnOnlyThereAndAsAWholeRedrawWould) {
    // Both switches belong to the shared renderer and are put back however the test ends.
    struct Restore {
        ~Restore() {
            scene->GetRenderer().SetSkipUnchanged(false);
            scene->GetRenderer().SetPartialRedraw(false);
        }
    } restore;
    AddCamera();
    GameObject* mover = AddMesh("Mover", MeshRenderer::Mesh::Sphere, Red, {-2, 2, 0}, Vec3::One());
    GameObject* other = AddMesh("Other", MeshRenderer::Mesh::Sphere, Red, {2, -2, 0}, Vec3::One());
    AddMesh("Still", MeshRenderer::Mesh::Sphere, Blue, {0, 0, 0}, Vec3::One());
    auto& renderer = scene->GetRenderer();
    renderer.SetSkipUnchanged(true);
    renderer.SetPartialRedraw(true);
    // A complete frame comes first, to give the renderer something to compare the moves with. The
    // mark painted afterwards is unknown to it, so it stays wherever nothing is redrawn.
    renderer.RedrawNext();
    scene->Draw(engine, Width, Height);

    glClearColor(1, 0, 1, 1);  // a mark over everything drawn so far
    glClear(GL_COLOR_BUFFER_BIT);
    mover->GetTransform().SetPosition({-1.6f, 2, 0});
    other->GetTransform().SetPosition({2.4f, -2, 0});  // far from the first: a part of its own
    const Picture part = Draw("partial-redraw");
    EXPECT_TRUE(scene->LastFrame().renderer.drawn);
    EXPECT_LT(scene->LastFrame().renderer.redrawnShare, 0.2f);
    // Kept now because the next Draw replaces the frame's counters.
    const int partTriangles = scene->LastFrame().renderer.triangles;
    auto marked = [](Rgba8 c) { return c.r == 255 && c.g == 0 && c.b == 255; };
    EXPECT_TRUE(marked(Pixel(part, At({0, 0, 0})))) << "the ball between the two parts was not drawn again";
    EXPECT_TRUE(marked(Pixel(part, {5, 5})));
    EXPECT_FALSE(marked(Pixel(part, At({-1.6f, 2, 0})))) << "where the ball is now";
    // The ball spanned x from -2.5 to -1.5 and now spans -2.1 to -1.1. A point at -2.45 is
    // therefore covered by the old place alone, and has to be redrawn to wipe the ball away.
    EXPECT_FALSE(marked(Pixel(part, At({-2.45f, 2, 0})))) << "where only the ball was before";
    EXPECT_FALSE(marked(Pixel(part, At({2.4f, -2, 0})))) << "where the other ball is now";
    EXPECT_EQ(RenderTest::NotOpaquePixels(Width, Height), 0) << "a part is drawn as opaque as a whole frame";

    // Nothing has moved since the partial frame, so without this request the frame would be
    // skipped and there would be no whole picture to compare with.
    renderer.RedrawNext();
    const Picture whole = Draw("partial-redraw-whole");
    // Each part is sent only what reaches into it: the two parts together take fewer triangles
    // than the whole frame (each sent everything, they would take twice as many).
    EXPECT_LT(partTriangles, scene->LastFrame().renderer.triangles);
    int compared = 0, differing = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const Rgba8 p = part.At(x, y), q = whole.At(x, y);
            // A pixel still magenta lies outside the redrawn parts; the scene's own reds, blue and
            // sky are not that colour.
            if (marked(p)) continue;
            ++compared;
            differing += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 3 ? 1 : 0;
        }
    // Guards the next check, which would pass with no differences if no pixel had been compared.
    EXPECT_GT(compared, 1000);
    EXPECT_EQ(differing, 0) << "of " << compared << " pixels drawn";
}
