#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/render/Primitives.h"
#include "platform/render/ShaderProgram.h"
#include "render/PictureFixture.h"

using namespace Platform;
using namespace Platform::Render;
using RenderTest::RenderPicture;

namespace {

// A colour-blind-safe palette for the balls.
const Color Orange = Color::Rgb(0xE69F00);
const Color SkyBlue = Color::Rgb(0x56B4E9);
const Color Green = Color::Rgb(0x009E73);
const Color Vermillion = Color::Rgb(0xD55E00);
const Color Purple = Color::Rgb(0xCC79A7);
const Color Wood = Color::Rgb(0xB07A4A);
const Color Grass = Color::Rgb(0x6DBE5A);
const SkyGradient Sky{Color::Rgb(0x4A90D9), Color::Rgb(0xD8ECF8)};

Camera SceneCamera() {
    Camera camera;
    camera.position = {0, 3.2f, -13};
    camera.view = Mat4::LookAt(camera.position, {0, 1.4f, 0});
    camera.projection = Mat4::Perspective(50, static_cast<float>(RenderPicture::Width) / RenderPicture::Height, 0.3f, 100);
    return camera;
}

struct Ball {
    Vec3 position;
    Color color;
    const char* mass;
};

// The last ball is 0.8 above the fourth, which is one ball diameter at the scale DrawScene uses,
// so the two touch. The returned reference stays valid because the list is static.
const std::vector<Ball>& Balls() {
    static const std::vector<Ball> balls = {
        {{-3, 2.17f, 0}, Orange, "3"},   {{-1, 2.17f, 0}, SkyBlue, "12"}, {{1, 2.17f, 0}, Green, "5"},
        {{3, 2.17f, 0}, Vermillion, "7"}, {{3, 2.97f, 0}, Purple, "1"},
    };
    return balls;
}

void DrawScene(Renderer& r, const Camera& camera) {
    r.SetCamera(camera);
    r.DrawSky(Sky);
    r.DrawMesh({r.Mesh(Primitive::Box), Mat4::TRS({0, -0.5f, -3}, Quat::Identity(), {16, 1, 22}), Grass});
    r.DrawMesh({r.Mesh(Primitive::Cylinder), Mat4::TRS({0, 0.75f, 0}, Quat::Identity(), {0.5f, 1.5f, 0.5f}),
                Color::Rgb(0x8A8F98)});
    r.DrawMesh({r.Mesh(Primitive::Box), Mat4::TRS({0, 1.6f, 0}, Quat::Identity(), {7.2f, 0.24f, 1.2f}), Wood});
    for (int stick : {-3, -2, -1, 1, 2, 3})
        r.DrawMesh({r.Mesh(Primitive::Cylinder), Mat4::TRS({float(stick), 1.9f, 0}, Quat::Identity(), {0.08f, 0.4f, 0.08f}),
                    Color::Rgb(0x5B3A1E)});
    for (const Ball& ball : Balls()) {
        r.DrawMesh({r.Mesh(Primitive::Sphere), Mat4::TRS(ball.position, Quat::Identity(), {0.8f, 0.8f, 0.8f}), ball.color});
        // The mass, standing just in front of the ball and facing the camera.
        Vec3 front = ball.position + (camera.position - ball.position).Normalized() * 0.42f;
        // The number is placed 0.42 from the ball's centre and the ball's radius is 0.4, so it
        // clears the surface by 0.02 and the depth test does not bury it.
        r.DrawWorldText({ball.mass, Mat4::TRS(front, Quat::Identity(), {1, 1, 1}), 0.42f, r.FontFace("Bold"),
                         Color{1, 1, 1}, 0.08f, Color{0, 0, 0, 0.6f}});
    }
    // The runner, from primitives.
    r.DrawMesh({r.Mesh(Primitive::Capsule), Mat4::TRS({-2.4f, 0.6f, -3}, Quat::Identity(), {0.5f, 0.6f, 0.5f}),
                Color::Rgb(0x0072B2)});
    r.DrawMesh({r.Mesh(Primitive::Sphere), Mat4::TRS({-2.4f, 1.45f, -3}, Quat::Identity(), {0.45f, 0.45f, 0.45f}),
                Color::Rgb(0xF0E442)});
    // Lifted by 0.01 because the ground's top is at y 0 (centre -0.5, height 1); in the same plane
    // the two would fight in the depth test.
    r.DrawMesh({r.Mesh(Primitive::Disc), Mat4::TRS({2.4f, 0.01f, -3}, Quat::Identity(), {1.2f, 1, 1.2f}),
                Color::Rgb(0x333333)});
}

}  // namespace

TEST_F(RenderPicture, SkyRunsFromItsTopColourToItsBottomColour) {
    Image image = Frame("sky", [](Renderer& r) { r.DrawSky(Sky); });
    EXPECT_LE(RenderTest::ColourDistance(image.At(Width / 2, 0), Sky.top), 8);
    EXPECT_LE(RenderTest::ColourDistance(image.At(Width / 2, Height - 1), Sky.bottom), 8);
    // Smooth from top to bottom: brightness never steps back and never jumps.
    float previous = RenderTest::Brightness(image.At(10, 0));
    for (int y = 8; y < Height; y += 8) {
        float b = RenderTest::Brightness(image.At(10, y));
        // The gradient climbs from a brightness of about 131 to about 231 over 119 steps, under 1
        // a step on average. The 2 allows for rounding and the 6 for a ramp that is not even.
        EXPECT_GE(b, previous - 2.0f) << "at row " << y;
        EXPECT_LE(b - previous, 6.0f) << "at row " << y;
        previous = b;
    }
}

TEST_F(RenderPicture, BallsShowTheirColourWhereTheyProjectAndShadeSmoothly) {
    Camera camera = SceneCamera();
    Image image = Frame("scene", [&](Renderer& r) { DrawScene(r, camera); });
    // Ground, post and beam; six sticks; five balls; the runner's body and head, and the disc: 17
    // meshes. Adding a DrawMesh call to DrawScene means changing this sum.
    EXPECT_EQ(renderer->Stats().meshes, 3 + 6 + 5 + 3);
    // The surroundings are in the list too, so a probe that misses its ball finds the wood, grass
    // or sky as the nearest hue and fails.
    const Color palette[] = {Orange, SkyBlue, Green, Vermillion, Purple, Wood, Grass, Sky.top, Sky.bottom};
    for (const Ball& ball : Balls()) {
        SCOPED_TRACE(ball.mass);
        // Off the printed number: a point on the ball's face a little above its centre line.
        Vec2 p = RenderTest::Project(camera, ball.position + Vec3{0.25f, 0.2f, -0.2f}, Width, Height);
        Rgba8 pixel = image.At(static_cast<int>(p.x), static_cast<int>(p.y));
        const Color* nearest = &palette[0];
        for (const Color& c : palette)
            if (RenderTest::HueAngle(pixel, c) < RenderTest::HueAngle(pixel, *nearest)) nearest = &c;
        EXPECT_EQ(*nearest, ball.color) << int(pixel.r) << "," << int(pixel.g) << "," << int(pixel.b);
    }
    // Across the blue ball: no facets (small steps between neighbours) and the side facing the
    // light (up and to the right, from the camera's side) is the brighter one.
    Vec3 centre = Balls()[1].position;
    // Each of the two probes is about 0.39 from the centre, just inside the 0.4 radius, which puts
    // them near opposite edges of the ball.
    Vec2 left = RenderTest::Project(camera, centre + Vec3{-0.3f, -0.25f, 0}, Width, Height);
    Vec2 right = RenderTest::Project(camera, centre + Vec3{0.3f, 0.25f, 0}, Width, Height);
    EXPECT_GT(RenderTest::Brightness(image.At(int(right.x), int(right.y))),
              RenderTest::Brightness(image.At(int(left.x), int(left.y))) + 10);
    Vec2 c = RenderTest::Project(camera, centre, Width, Height);
    int y = static_cast<int>(c.y) - 20;  // above the number, well inside the outline
    float previous = RenderTest::Brightness(image.At(int(c.x) - 16, y));
    // The ball's radius is about 31 pixels here, so 20 pixels up the outline is still some 24
    // pixels to either side, and a scan of 16 each way does not meet the edge.
    for (int x = int(c.x) - 15; x <= int(c.x) + 15; ++x) {
        float b = RenderTest::Brightness(image.At(x, y));
        EXPECT_LT(std::fabs(b - previous), 8.0f) << "at x " << x;
        previous = b;
    }
}

TEST_F(RenderPicture, NumbersPrintedOnTheBallsAreVisible) {
    Camera camera = SceneCamera();
    Image image = Frame("scene", [&](Renderer& r) { DrawScene(r, camera); });
    // White text on coloured balls: near-white pixels around each centre, none on the bare ball
    // rim (the text stays on the ball).
    for (const Ball& ball : Balls()) {
        SCOPED_TRACE(ball.mass);
        Vec2 c = RenderTest::Project(camera, ball.position, Width, Height);
        int white = 0;
        for (int dy = -12; dy <= 12; ++dy)
            for (int dx = -12; dx <= 12; ++dx) {
                Rgba8 p = image.At(int(c.x) + dx, int(c.y) + dy);
                // All three channels have to be high: each ball colour has at least one below 130,
                // so the plain ball colour does not count as white.
                if (p.r > 235 && p.g > 235 && p.b > 235) ++white;
            }
        EXPECT_GT(white, 12);
    }
}

TEST_F(RenderPicture, SeeThroughMeshesBlendBackToFront) {
    Camera camera = SceneCamera();
    Vec3 at{0, 1.6f, 0};
    Image image = Frame("see-through", [&](Renderer& r) {
        r.SetCamera(camera);
        r.DrawSky({Color{1, 1, 1}, Color{1, 1, 1}});
        Lighting flat;  // ambient only, so colours come out exactly as given
        flat.color = Color{0, 0, 0};
        flat.skyAmbient = flat.groundAmbient = Color{1, 1, 1};
        flat.rim = Color{0, 0, 0};
        flat.specular = 0;
        r.SetLighting(flat);
        // Near one first on purpose: the pass must sort them so the far one is covered.
        r.DrawMesh({r.Mesh(Primitive::Box), Mat4::TRS(at + Vec3{0, 0, -1}, Quat::Identity(), {1, 1, 0.1f}),
                    Color{1, 0, 0, 0.5f}});
        r.DrawMesh({r.Mesh(Primitive::Box), Mat4::TRS(at + Vec3{0, 0, 1}, Quat::Identity(), {2, 2, 0.1f}),
                    Color{0, 1, 0, 0.5f}});
    });
    renderer->SetLighting(Lighting{});
    Vec2 p = RenderTest::Project(camera, at + Vec3{0, 0, -1}, Width, Height);
    // White, then green at half, then red at half: (0.75, 0.5, 0.25). The other order gives (0.5, 0.75, 0.25).
    Rgba8 mixed = image.At(int(p.x), int(p.y));
    EXPECT_NEAR(mixed.r, 191, 4);
    EXPECT_NEAR(mixed.g, 128, 4);
    EXPECT_NEAR(mixed.b, 64, 4);
    EXPECT_EQ(RenderTest::NotOpaquePixels(Width, Height), 0) << "blended over, the screen stays opaque";
}

TEST_F(RenderPicture, ParticlesGlowCoverAndHideBehindMeshes) {
    Camera camera = SceneCamera();
    Vec3 glowAt{-1.5f, 4, 0}, dotAt{1.5f, 4, 0}, hiddenAt{0, 4, 2};
    Image image = Frame("particles", [&](Renderer& r) {
        r.SetCamera(camera);
        r.DrawSky({Color{0.2f, 0.2f, 0.2f}, Color{0.2f, 0.2f, 0.2f}});
        r.DrawMesh({r.Mesh(Primitive::Box), Mat4::TRS({0, 4, 1}, Quat::Identity(), {1, 1, 0.2f}), Color{0, 0, 0}, 1});
        std::vector<Particle> particles;
        particles.push_back({glowAt, 1.0f, 0, Color{1, 0.6f, 0.1f, 1}, ParticleShape::Glow, 1});
        particles.push_back({glowAt, 1.0f, 0, Color{1, 0.6f, 0.1f, 1}, ParticleShape::Glow, 1});
        particles.push_back({dotAt, 0.6f, 0, Color{0, 1, 0, 1}, ParticleShape::Dot, 0});
        particles.push_back({hiddenAt, 0.6f, 0, Color{1, 0, 1, 1}, ParticleShape::Square, 0});
        for (int i = 0; i < 12; ++i)
            particles.push_back({{-2.5f + 0.45f * i, 5.5f, 0}, 0.25f, 30.0f * i, Color::Rgb(0xF0E442), ParticleShape::Square, 0});
        r.DrawParticles(particles);
    });
    EXPECT_EQ(renderer->Stats().particles, 16);
    auto at = [&](Vec3 w) {
        Vec2 p = RenderTest::Project(camera, w, Width, Height);
        return image.At(int(p.x), int(p.y));
    };
    Rgba8 glow = at(glowAt);
    EXPECT_GT(glow.r, 250);  // two glows add up past the colour itself
    EXPECT_GT(glow.g, 51 + 100);
    Rgba8 dot = at(dotAt);
    EXPECT_GT(dot.g, 240);
    EXPECT_LT(dot.r, 10);
    Rgba8 hidden = at(hiddenAt);  // behind the black box
    EXPECT_LT(hidden.r + hidden.g + hidden.b, 10);
    EXPECT_EQ(RenderTest::NotOpaquePixels(Width, Height), 0) << "glows add light, not transparency";
}

TEST_F(RenderPicture, ABrokenShaderIsReportedByNameAndStaysInvalid) {
    // Created before the first Build so that it is listening when the failure is logged.
    LogCapture log;
    ShaderProgram program;
    EXPECT_FALSE(program.Build("broken", "#version 100\nvoid main() { gl_Position = nonsense; }\n",
                               "#version 100\nvoid main() {}\n", {}));
    EXPECT_FALSE(program.Valid());
    EXPECT_TRUE(log.Has("shader 'broken': vertex stage failed to compile"));
    // Both stages are valid on their own here; v is a vec3 in one and a vec4 in the other, which
    // shows up at link time. The same program object is reused after its failed build.
    EXPECT_FALSE(program.Build("unlinkable", "#version 100\nvarying vec3 v; void main() { v = vec3(1.0); gl_Position = vec4(0.0); }\n",
                               "#version 100\nprecision mediump float; varying vec4 v; void main() { gl_FragColor = v; }\n", {}));
    EXPECT_TRUE(log.Has("shader 'unlinkable': link failed"));
}

// In a batch, programs are asked about once, when it closes: the good ones are valid then,
// a broken one is reported by name with the stage that failed and left invalid.
TEST_F(RenderPicture, ABatchOfProgramsIsCheckedWhenItClosesAndReportsTheBrokenOne) {
    LogCapture log;
    ShaderProgram good, broken, unlinkable;
    ShaderProgram::OpenBatch();
    EXPECT_TRUE(good.Build("good", "#version 100\nattribute vec4 a; void main() { gl_Position = a; }\n",
                           "#version 100\nprecision mediump float; void main() { gl_FragColor = vec4(1.0); }\n", {{0, "a"}}));
    broken.Build("broken", "#version 100\nvoid main() { gl_Position = nonsense; }\n", "#version 100\nvoid main() {}\n", {});
    unlinkable.Build("unlinkable", "#version 100\nvarying vec3 v; void main() { v = vec3(1.0); gl_Position = vec4(0.0); }\n",
                     "#version 100\nprecision mediump float; varying vec4 v; void main() { gl_FragColor = v; }\n", {});
    EXPECT_FALSE(log.Has("shader 'broken'")) << "nothing is asked before the batch closes";
    EXPECT_FALSE(ShaderProgram::CloseBatch());
    EXPECT_TRUE(good.Valid());
    EXPECT_FALSE(broken.Valid());
    EXPECT_FALSE(unlinkable.Valid());
    EXPECT_TRUE(log.Has("shader 'broken': vertex stage failed to compile"));
    EXPECT_TRUE(log.Has("shader 'unlinkable': link failed"));
    ShaderProgram::OpenBatch();
    EXPECT_TRUE(ShaderProgram::CloseBatch()) << "an empty batch";
}

// A host with other work while the driver compiles makes its renderer in two steps, with
// other GL work between them; the picture is the one a renderer made at once draws, pixel
// for pixel, and the programs built late are found and used like the others.
TEST_F(RenderPicture, ARendererMadeInTwoStepsDrawsTheSamePicture) {
    Camera camera = SceneCamera();
    Image once = Frame("scene-at-once", [&](Renderer& r) { DrawScene(r, camera); });

    Renderer late;
    ASSERT_TRUE(late.StartInitialize());
    ASSERT_TRUE(late.StartInitialize()) << "asked again before it finished: nothing more to do";
    Renderer between;  // another renderer made at once meanwhile, as the other work
    ASSERT_TRUE(between.Initialize());
    ASSERT_TRUE(late.FinishInitialize());
    ASSERT_TRUE(late.LoadFont(Platform::BuildTree::Find().fontAtlas));
    late.BeginFrame(Width, Height);
    DrawScene(late, camera);
    late.EndFrame();
    Image twoSteps = Screenshot::Capture(Width, Height);
    ASSERT_EQ(twoSteps.width, once.width);
    ASSERT_EQ(twoSteps.height, once.height);
    EXPECT_TRUE(twoSteps.pixels == once.pixels);
    EXPECT_EQ(late.Stats().meshes, renderer->Stats().meshes);
}

TEST(QuadIndicesTest, EachQuadIsTwoTrianglesOfItsOwnFourCorners) {
    EXPECT_TRUE(QuadIndices(0).empty());
    EXPECT_EQ(QuadIndices(3), (std::vector<std::uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 8, 9, 10, 8, 10, 11}));
    EXPECT_EQ(QuadIndices(16384).back(), 16383 * 4 + 3) << "the last corner a 16-bit index reaches";
}
