/*
 * Lays out a benchmark scene in an engine of its own and shifts it by step number. The constructor
 * derives the grid from the sphere count, creates the objects, places them and runs one frame.
 * Move then works from the kept sphere pointers and the column count, setting absolute positions,
 * so a given step gives the same layout whatever came before.
 */
#include "bench/SphereField.h"

#include <cmath>
#include <string>

#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/Layers.h"
#include "platform/MeshRenderer.h"
#include "platform/SphereCollider.h"

using namespace Platform;

namespace {

void Ball(GameObject* o, float radius, bool trigger) {
    auto* c = o->AddComponent<SphereCollider>();
    c->radius = radius;
    c->isTrigger = trigger;
}

void Block(GameObject* o, Vec3 size, bool trigger) {
    auto* c = o->AddComponent<BoxCollider>();
    c->size = size;
    c->isTrigger = trigger;
}

}  // namespace

SphereField::SphereField(int count) {
    Scene& scene = engine.GetScene();
    // Rounded up to make the grid roughly square: 10 spheres have a root of about 3.16, giving 4
    // columns and 3 rows, the last one partly filled. A count of 0 still gives one column.
    columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count)))));
    const float width = static_cast<float>(columns);
    GameObject* cam = scene.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    // The camera rises and backs away with the grid: 10 columns put it at height 5 and z -23.
    cam->GetTransform().SetPosition({0, width * 0.5f, -1.9f * width - 4});
    cam->AddComponent<Camera>();
    for (int i = 0; i < count; ++i) {
        GameObject* sphere = scene.CreateObject("Sphere");
        Ball(sphere, 0.4f, false);
        Ball(sphere, 0.42f, true);
        auto* mesh = sphere->AddComponent<MeshRenderer>();
        mesh->mesh = MeshRenderer::Mesh::Sphere;
        mesh->color = {0.9f, 0.3f + 0.05f * static_cast<float>(i % 8), 0.2f, 1};
        sphere->GetTransform().SetLocalScale({0.8f, 0.8f, 0.8f});
        // A child of the sphere, like the label below, so Move has to place only the parent.
        GameObject* top = scene.CreateObject("TopStick", &sphere->GetTransform());
        top->GetTransform().SetLocalPosition({0, 1, 0});
        Ball(top, 0.45f, true);
        GameObject* label = scene.CreateObject("Mass", &sphere->GetTransform());
        label->GetTransform().SetLocalPosition({0, 0, -0.6f});
        auto* text = label->AddComponent<TextMesh>();
        // Labels run from 1 to 9 and repeat: the tenth sphere shows 1 again.
        text->text = std::to_string(1 + i % 9);
        text->size = 0.3f;
        text->color = {1, 1, 1, 1};
        spheres.push_back(sphere);
    }
    GameObject* ground = scene.CreateObject("Ground");
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    Block(ground, {40, 1, 10}, false);
    GameObject* water = scene.CreateObject("DragSurface");
    water->SetLayer(Layers::Water);
    water->GetTransform().SetPosition({0, 2, 0});
    Block(water, {40, 20, 0.1f}, true);
    // The spheres get their grid places before the first frame runs; until here none has been
    // given a position.
    Move(0);
    engine.Frame(1.0f / 60);
}

// The row number is added to the phase, so neighbouring rows shift by different amounts. At step
// 10 the phase is 0.5: row 0 moves by about 0.29 and row 1 by about 0.60. With 4 columns, the
// first sphere of row 0 then stands at x = -2.2 + 0.29 = -1.91.
void SphereField::Move(int step) {
    const float phase = static_cast<float>(step) * 0.05f;
    for (std::size_t i = 0; i < spheres.size(); ++i) {
        const int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        const float sway = 0.6f * std::sin(phase + static_cast<float>(row));
        spheres[i]->GetTransform().SetPosition(
            {static_cast<float>(column) * 1.1f - 0.55f * static_cast<float>(columns) + sway,
             0.4f + 0.8f * static_cast<float>(row), 0});
    }
}
