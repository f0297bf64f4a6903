#pragma once
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/Scene.h"

namespace Content {

// One visible piece of a template: a primitive placed and scaled under its parent, in one colour.
inline Platform::GameObject* MeshPart(Platform::Scene& s, Platform::Transform* parent, const char* name,
                                      Platform::MeshRenderer::Mesh mesh, Platform::Color color, Platform::Vec3 pos,
                                      Platform::Vec3 scale) {
    Platform::GameObject* o = s.CreateObject(name, parent);
    o->GetTransform().SetLocalPosition(pos);
    o->GetTransform().SetLocalScale(scale);
    auto* r = o->AddComponent<Platform::MeshRenderer>();
    r->mesh = mesh;
    r->color = color;
    return o;
}

}  // namespace Content
