#include "content/PieceTemplates.h"

#include <memory>
#include <string>

#include "content/Authoring.h"
#include "content/MeshPart.h"
#include "content/BombFeel.h"
#include "content/DangerArc.h"
#include "content/FixedSphereLook.h"
#include "content/Flicker.h"
#include "content/GameContent.h"
#include "content/PlankGeometry.h"
#include "content/SphereKinds.h"
#include "foundation/LevelDetail.h"
#include "gameplay/BombController.h"
#include "gameplay/PlankSystem.h"
#include "gameplay/SphereController.h"
#include "gameplay/StickTrigger.h"
#include "platform/Animation.h"
#include "platform/BoxCollider.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/Scene.h"
#include "platform/SphereCollider.h"

using namespace Platform;
using Controllers::StickTrigger;

namespace Content {
namespace {
using G = PlankGeometry;


void AddLeverPlaque(Scene& s, Transform* stick, int length);

// A plank stick: a peg on the top face whose trigger volume sits where a glued sphere's centre
// goes. Turned half a turn about y, so that a glued sphere, which turns back against the
// plank's tilt, faces the camera upright.
void AddPlankStick(Scene& s, Transform* holder, int length) {
    GameObject* stick = s.CreateObject("Stick" + std::to_string(length), holder);
    stick->GetTransform().SetLocalPosition({static_cast<float>(length), G::HalfThickness, 0});
    stick->GetTransform().SetLocalEulerAngles({0, 180, 0});
    auto* trigger = stick->AddComponent<StickTrigger>();
    trigger->_length = length;
    trigger->_offset = {0, G::GlueHeight - G::HalfThickness, 0};
    auto* volume = stick->AddComponent<SphereCollider>();
    volume->isTrigger = true;
    volume->radius = G::StickTriggerRadius;
    volume->center = trigger->_offset;
    GameObject* peg = MeshPart(s, &stick->GetTransform(), "Peg", MeshRenderer::Mesh::Cylinder, Authoring::DarkWood,
                               {0, 0.12f, 0}, {0.2f, 0.12f, 0.2f});
    MeshPart(s, &peg->GetTransform(), "PegCap", MeshRenderer::Mesh::Sphere, Authoring::DarkWood, {0, 1, 0},
             {1, 0.5f, 1});
    AddLeverPlaque(s, &stick->GetTransform(), length);
}

// The lever of every stick position: a notch on the board's top face where a peg can stand.
// The number itself hangs on the peg (see AddLeverPlaque), so a level that takes a peg away
// takes its number with it and leaves only the empty notch.
void AddLeverNotches(Scene& s, Transform* board) {
    const float face = -G::HalfDepth - 0.01f;
    for (int length : G::StickLengths) {
        GameObject* tick = MeshPart(s, board, "LeverTick", MeshRenderer::Mesh::Box, Authoring::DarkWood,
                                    {static_cast<float>(length), G::HalfThickness, face + 0.02f}, {0.05f, 0.03f, 0.04f});
        tick->GetComponent<MeshRenderer>()->castsShadow = false;
    }
}

// A round wooden plaque hanging in front of the board just below its peg, the lever's number on
// it: clear of the board's edges (nothing clips it) and large enough to read on a phone.
// `stick` is the peg's object, turned half a turn about y, so "in front" is its +z.
void AddLeverPlaque(Scene& s, Transform* stick, int length) {
    const float drop = -G::HalfThickness - 0.03f - G::LeverPlaqueRadius;  // below the board's lower edge
    const float front = G::HalfDepth + 0.03f;
    GameObject* plaque = MeshPart(s, stick, "LeverPlaque", MeshRenderer::Mesh::Cylinder, Authoring::DarkWood,
                                  {0, drop - G::HalfThickness, front},
                                  {2 * G::LeverPlaqueRadius, 0.04f, 2 * G::LeverPlaqueRadius});
    plaque->GetTransform().SetLocalEulerAngles({90, 0, 0});
    plaque->GetComponent<MeshRenderer>()->castsShadow = false;
    // The label stands toward the camera from its parent (the plaque's centre), just in front.
    GameObject* spot = s.CreateObject("LeverMark" + std::to_string(length), stick);
    spot->GetTransform().SetLocalPosition({0, drop - G::HalfThickness, front});
    GameObject* digit = s.CreateObject("Digit", &spot->GetTransform());
    digit->GetTransform().SetLocalPosition({0, 0, 0.06f});
    auto* text = digit->AddComponent<TextMesh>();
    text->text = std::to_string(length < 0 ? -length : length);
    text->size = G::LeverDigitHeight;
    text->color = Authoring::LeverMark;
    text->outline = Color{0.25f, 0.14f, 0.05f, 0.9f};
}

// The bomb's warning glow, its blast flash and its smoke, run by a BombFeel.
void AddBombFeel(Scene& s, GameObject& root) {
    auto* feel = root.AddComponent<BombFeel>();
    const float d = 2 * G::BombRadius;
    GameObject* glow = MeshPart(s, &root.GetTransform(), "Glow", MeshRenderer::Mesh::Sphere, Authoring::BombGlow, {},
                                Vec3::One() * (d * 1.45f));
    GameObject* flash = MeshPart(s, &root.GetTransform(), "Flash", MeshRenderer::Mesh::Sphere, Authoring::BlastFlash,
                                 {}, Vec3::One() * d);
    for (GameObject* part : {glow, flash}) {
        auto* mesh = part->GetComponent<MeshRenderer>();
        mesh->unlit = true;
        mesh->castsShadow = false;
    }
    flash->SetActive(false);
    feel->_glow.Reset(glow->GetComponent<MeshRenderer>());
    feel->_flash.Reset(flash->GetComponent<MeshRenderer>());
    feel->_glowScale = d * 1.45f;
    feel->_flashScale = 4.6f;  // big enough to read at a phone's screen edge

    GameObject* smokeObject = s.CreateObject("Smoke", &root.GetTransform());
    auto* smoke = smokeObject->AddComponent<ParticleSystem>();
    smoke->settings.burst = 34;
    smoke->settings.lifetime = 1.6f;
    smoke->settings.speedMin = 0.4f;
    smoke->settings.speedMax = 1.6f;
    smoke->settings.gravity = {0, 0.9f, 0};  // smoke rises
    smoke->settings.sizeMin = 0.45f;
    smoke->settings.sizeMax = 1.2f;
    smoke->settings.colors = {Color::Rgb(0x5A5A5E, 0.75f), Color::Rgb(0x7A7A80, 0.7f), Color::Rgb(0x3F3F44, 0.8f)};
    smoke->settings.shape = ParticleSystem::Shape::Circle;
    feel->_smoke.Reset(smoke);
}

// The fall after a lost level tips the board off the pivot; the way back lifts it again.
void AddPlankClips(Animation& anim, Transform& body) {
    Ref<GameObject> bodyRef(&body.Owner());
    anim.AddClip({"PlankFall", 0.9f, false, [bodyRef](GameObject& root, float t) {
                      if (!bodyRef) return;
                      float side = root.GetTransform().LocalEulerAngles().z;
                      float dir = side > 0 && side < 180 ? 1.0f : (side == 0 ? 1.0f : -1.0f);
                      float k = t / 0.9f;
                      float ease = k * k;
                      bodyRef->GetTransform().SetLocalPosition({0, -0.95f * ease, 0});
                      bodyRef->GetTransform().SetLocalEulerAngles({0, 0, dir * 14.0f * ease});
                  }});
    auto from = std::make_shared<std::pair<Vec3, Quat>>();
    anim.AddClip({"PlankBack", 0.5f, false, [bodyRef, from](GameObject&, float t) {
                      if (!bodyRef) return;
                      Transform& b = bodyRef->GetTransform();
                      if (t == 0) *from = {b.LocalPosition(), b.LocalRotation()};
                      float k = 1 - (1 - t / 0.5f) * (1 - t / 0.5f);
                      b.SetLocalPosition(Vec3::Lerp(from->first, {}, k));
                      b.SetLocalRotation(Quat::Slerp(from->second, Quat::Identity(), k));
                  }});
}
}  // namespace

Template GroundTemplate() {
    return {"Ground", [](Scene& s) {
                GameObject* root = s.CreateObject("Ground");
                root->AddComponent<Pools::LevelDetail>()->_preloadAmount = 2;
                const float w = Authoring::Distance;
                // The grass reaches in front of the second row of waiting spheres.
                MeshPart(s, &root->GetTransform(), "Grass", MeshRenderer::Mesh::Box, Authoring::Grass, {0, -0.1f, -0.25f},
                       {w, 0.2f, 13.5f});
                MeshPart(s, &root->GetTransform(), "Soil", MeshRenderer::Mesh::Box, Authoring::Soil, {0, -6.2f, -7.05f},
                       {w, 12.0f, 0.1f});  // deep enough to fill the bottom of the tallest phone
                // The pivot of the plank of the level this piece stands right of.
                const float pivotX = -0.5f * w + G::PlankOffsetX;
                const float pivotTop = G::PivotHeight - G::HalfThickness;
                MeshPart(s, &root->GetTransform(), "Pivot", MeshRenderer::Mesh::Cylinder, Authoring::Stone,
                       {pivotX, pivotTop * 0.5f, 0}, {0.55f, pivotTop * 0.5f, 0.55f});
                MeshPart(s, &root->GetTransform(), "PivotCap", MeshRenderer::Mesh::Sphere, Authoring::Stone,
                       {pivotX, pivotTop, 0}, {0.5f, 0.5f, 0.5f});
                return root;
            }};
}

Template PlankTemplate() {
    return {"Plank", [](Scene& s) {
                GameObject* root = s.CreateObject("Plank");
                root->GetTransform().SetLocalPosition({G::PlankOffsetX, G::PivotHeight, 0});
                root->AddComponent<Pools::LevelDetail>()->_preloadAmount = 2;
                auto* plank = root->AddComponent<Controllers::PlankSystem>();
                auto* anim = root->AddComponent<Animation>();

                GameObject* body = s.CreateObject("Body", &root->GetTransform());
                // What the bombs feel stays where the balance turned the plank while the lost
                // plank's body drops and comes back: the way back up after a restart, with the
                // bombs armed again, must not count as a new entry into the bomb that was hit.
                GameObject* contact = s.CreateObject("BombContact", &root->GetTransform());
                contact->SetTag("Vantrel");
                auto* collider = contact->AddComponent<BoxCollider>();
                collider->isTrigger = true;  // bombs feel it; presses go through to the spheres
                collider->size = {2 * G::HalfLength, 2 * G::HalfThickness, 2 * G::HalfDepth};
                MeshPart(s, &body->GetTransform(), "Board", MeshRenderer::Mesh::Box, Authoring::Wood, {},
                       {2 * G::HalfLength, 2 * G::HalfThickness, 2 * G::HalfDepth});
                AddLeverNotches(s, &body->GetTransform());

                GameObject* left = s.CreateObject("LeftHolder", &body->GetTransform());
                GameObject* right = s.CreateObject("RightHolder", &body->GetTransform());
                for (int i = 0; i < 3; ++i) AddPlankStick(s, &left->GetTransform(), G::StickLengths[i]);
                for (int i = 3; i < 6; ++i) AddPlankStick(s, &right->GetTransform(), G::StickLengths[i]);
                plank->_leftHolder = &left->GetTransform();
                plank->_rightHolder = &right->GetTransform();
                plank->_body = &body->GetTransform();
                AddPlankClips(*anim, body->GetTransform());
                return root;
            }};
}

Template BombTemplate() {
    return {"Bomb", [](Scene& s) {
                GameObject* root = s.CreateObject("Bomb");
                root->AddComponent<Pools::LevelDetail>()->_preloadAmount = 2;
                auto* volume = root->AddComponent<SphereCollider>();
                volume->isTrigger = true;
                volume->radius = G::BombRadius;
                auto* bomb = root->AddComponent<Controllers::BombController>();
                bomb->_explosionSound = GameContent::Get().Explosion();

                GameObject* body = MeshPart(s, &root->GetTransform(), "Body", MeshRenderer::Mesh::Sphere,
                                          Authoring::BombBody, {}, Vec3::One() * (2 * G::BombRadius));
                MeshPart(s, &body->GetTransform(), "Fuse", MeshRenderer::Mesh::Cylinder, Authoring::DarkWood,
                       {0, 0.55f, 0}, {0.08f, 0.12f, 0.08f});
                bomb->_bomb = &body->GetTransform();
                for (int i = 0; i < 2; ++i) {
                    GameObject* flame = MeshPart(s, &root->GetTransform(), "Fire", MeshRenderer::Mesh::Sphere,
                                               Authoring::Fire, {0.02f * i, G::BombRadius + 0.12f + 0.05f * i, 0},
                                               Vec3::One() * 0.14f);
                    flame->GetComponent<MeshRenderer>()->unlit = true;
                    auto* flicker = flame->AddComponent<Flicker>();
                    flicker->baseScale = 0.14f - 0.04f * i;
                    flicker->phase = 1.7f * i;
                    bomb->_fireFX.push_back(flame);
                }
                GameObject* blast = s.CreateObject("Explosion", &root->GetTransform());
                auto* fx = blast->AddComponent<ParticleSystem>();
                fx->settings.burst = 90;
                fx->settings.lifetime = 0.9f;
                fx->settings.speedMin = 3.0f;
                fx->settings.speedMax = 9;
                fx->settings.gravity = {0, -3, 0};
                fx->settings.sizeMin = 0.18f;
                fx->settings.sizeMax = 0.5f;
                fx->settings.colors = {Color::Rgb(0xFFD23F), Color::Rgb(0xFF8A1F), Color::Rgb(0xE4572E),
                                       Color::Rgb(0x555555)};
                fx->settings.shape = ParticleSystem::Shape::Spark;
                bomb->_explosionFX = fx;
                AddBombFeel(s, *root);
                DangerArc* arc = DangerArc::Build(s, *root);
                arc->_bombRadius = G::BombRadius;
                arc->_halfLength = G::HalfLength;
                arc->_halfThickness = G::HalfThickness;
                arc->_depth = -G::HalfDepth - 0.1f;
                return root;
            }};
}

Template SphereTemplate(int kindIndex) {
    const SphereKind kind = SphereKinds[static_cast<std::size_t>(kindIndex)];
    return {std::string(kind.name), [kind](Scene& s) {
                GameObject* root = s.CreateObject(std::string(kind.name));
                root->AddComponent<Pools::LevelDetail>()->_preloadAmount = 4;
                auto* collider = root->AddComponent<SphereCollider>();
                collider->radius = G::SphereRadius;
                auto* sphere = root->AddComponent<Controllers::SphereController>();
                sphere->_mass = kind.mass;
                sphere->_dragable = true;
                Color color{kind.r / 255.0f, kind.g / 255.0f, kind.b / 255.0f, 1};
                GameObject* ball = MeshPart(s, &root->GetTransform(), "Ball", MeshRenderer::Mesh::Sphere, color, {},
                                          Vec3::One() * (2 * G::SphereRadius));
                // A dark rim just behind the ball, wider than it: seen as a ring round the
                // silhouette. Shown only on the spheres a level places itself.
                GameObject* rim = MeshPart(s, &root->GetTransform(), "FixedRim", MeshRenderer::Mesh::Cylinder,
                                           Authoring::FixedRim, {0, 0, 0.06f},
                                           {2 * G::SphereRadius + 0.16f, 0.02f, 2 * G::SphereRadius + 0.16f});
                rim->GetTransform().SetLocalEulerAngles({90, 0, 0});
                rim->GetComponent<MeshRenderer>()->castsShadow = false;
                rim->SetActive(false);
                // A steel pin through the sphere, its ends showing above and below: nailed down.
                GameObject* pin = MeshPart(s, &root->GetTransform(), "FixedPin", MeshRenderer::Mesh::Cylinder,
                                           Authoring::Steel, {0, 0, -0.05f}, {0.09f, G::SphereRadius + 0.12f, 0.09f});
                MeshPart(s, &pin->GetTransform(), "PinHead", MeshRenderer::Mesh::Cylinder, Authoring::Steel,
                         {0, 1, 0}, {2.4f, 0.12f, 2.4f});
                pin->SetActive(false);
                auto* look = root->AddComponent<FixedSphereLook>();
                look->_rim.Reset(rim);
                look->_pin.Reset(pin);
                look->_refuseSound = GameContent::Get().Refuse();
                look->_flyBackSound = GameContent::Get().FlyBack();
                GameObject* label = s.CreateObject("Mass", &root->GetTransform());
                label->GetTransform().SetLocalPosition({0, 0, -G::SphereRadius - 0.01f});
                look->_shaken = {Ref<GameObject>(ball), Ref<GameObject>(rim), Ref<GameObject>(pin), Ref<GameObject>(label)};
                auto* text = label->AddComponent<TextMesh>();
                text->text = std::to_string(kind.mass);
                text->size = 0.46f;
                // Dark digits on the light kinds, white on the dark ones: readable in every case.
                const float luma = 0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b;
                text->color = luma > 0.5f ? Color{0.08f, 0.08f, 0.1f, 1} : Color{1, 1, 1, 1};
                text->outline = luma > 0.5f ? Color{1, 1, 1, 0.6f} : Color{0, 0, 0, 0.5f};

                GameObject* top = s.CreateObject("TopStick", &root->GetTransform());
                top->SetTag("PlayerStick");
                top->GetTransform().SetLocalPosition({0, G::SphereRadius, 0});
                auto* stick = top->AddComponent<StickTrigger>();
                stick->_length = 0;
                stick->_offset = {0, G::StackStep - G::SphereRadius, 0};
                auto* volume = top->AddComponent<SphereCollider>();
                volume->isTrigger = true;
                volume->radius = G::StickTriggerRadius;
                volume->center = stick->_offset;
                MeshPart(s, &top->GetTransform(), "Peg", MeshRenderer::Mesh::Cylinder, Authoring::DarkWood,
                       {0, 0.03f, 0}, {0.08f, 0.05f, 0.08f});
                sphere->_stick = stick;
                return root;
            }};
}

}  // namespace Content
