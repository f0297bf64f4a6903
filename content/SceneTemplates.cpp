/*
 * Builds a runner and a cloud from primitive meshes, each when its template's function is run on a
 * scene. The runner is a torso with a head and four limbs hung from joints; references to the
 * torso and joints are copied into both animation clips. Each clip turns its time into a swing and
 * a bob and hands them to one posing function, so a built runner moves only its own parts. The
 * cloud has no moving parts.
 */
#include "content/SceneTemplates.h"

#include <cmath>

#include "content/Authoring.h"
#include "content/MeshPart.h"
#include "gameplay/HumanController.h"
#include "platform/Animation.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/Scene.h"

using namespace Platform;

namespace Content {
namespace {

// A limb hangs from a joint object so that turning the joint swings it.
Transform* Limb(Scene& s, Transform* parent, const char* name, Color color, Vec3 joint, float length, float width) {
    GameObject* j = s.CreateObject(name, parent);
    j->GetTransform().SetLocalPosition(joint);
    // Half the length serves twice, as the drop of the capsule's centre below the joint and as its
    // vertical scale: a 0.9 leg is centred 0.45 down with scale 0.45.
    MeshPart(s, &j->GetTransform(), "Limb", MeshRenderer::Mesh::Capsule, color, {0, -length * 0.5f, 0},
         {width, length * 0.5f, width});
    return &j->GetTransform();
}

struct Rig {
    Ref<GameObject> torso, legL, legR, armL, armR;
};

// Writes absolute values, so no frame builds on the last. Legs swing against each other and each
// arm against the leg on its side, at 0.8 of the angle: a swing of 38 gives legs of 38 and -38 and
// arms of -30.4 and 30.4. Testing the torso alone is enough, because the limbs are its children.
void Pose(const Rig& rig, float swing, float bob) {
    if (!rig.torso) return;
    rig.torso->GetTransform().SetLocalPosition({0, 0.95f + bob, 0});
    rig.legL->GetTransform().SetLocalEulerAngles({swing, 0, 0});
    rig.legR->GetTransform().SetLocalEulerAngles({-swing, 0, 0});
    rig.armL->GetTransform().SetLocalEulerAngles({-swing * 0.8f, 0, 6});
    rig.armR->GetTransform().SetLocalEulerAngles({swing * 0.8f, 0, -6});
}
}  // namespace

Template RunnerTemplate(RunnerLook look) {
    return {"Runner", [look](Scene& s) {
                GameObject* root = s.CreateObject("Runner");
                root->GetTransform().SetLocalPosition(Authoring::RunnerPosition);
                auto* anim = root->AddComponent<Animation>();
                auto* human = root->AddComponent<Controllers::HumanController>();
                human->_anim = anim;

                GameObject* torso = s.CreateObject("Torso", &root->GetTransform());
                MeshPart(s, &torso->GetTransform(), "Chest", MeshRenderer::Mesh::Capsule, look.body, {0, 0.28f, 0},
                     {0.42f, 0.3f, 0.3f});
                GameObject* head = MeshPart(s, &torso->GetTransform(), "Head", MeshRenderer::Mesh::Sphere, look.skin,
                                        {0, 0.82f, 0}, {0.36f, 0.38f, 0.36f});
                // The cap is a child of the head, so its numbers are fractions of the head's size:
                // a width of 1.05 is about 0.38 when the head is 0.36 wide.
                if (look.cap)
                    MeshPart(s, &head->GetTransform(), "Cap", MeshRenderer::Mesh::Cylinder, look.body, {0, 0.45f, 0},
                         {1.05f, 0.22f, 1.05f});
                Rig rig;
                rig.torso.Reset(torso);
                rig.legL.Reset(&Limb(s, &torso->GetTransform(), "LegL", look.legs, {-0.11f, 0, 0}, 0.9f, 0.16f)->Owner());
                rig.legR.Reset(&Limb(s, &torso->GetTransform(), "LegR", look.legs, {0.11f, 0, 0}, 0.9f, 0.16f)->Owner());
                rig.armL.Reset(&Limb(s, &torso->GetTransform(), "ArmL", look.skin, {-0.27f, 0.52f, 0}, 0.62f, 0.11f)->Owner());
                rig.armR.Reset(&Limb(s, &torso->GetTransform(), "ArmR", look.skin, {0.27f, 0.52f, 0}, 0.62f, 0.11f)->Owner());
                // The sine completes one turn in the clip's 2 seconds, so the loop closes without
                // a jump.
                anim->AddClip({"idle", 2.0f, true, [rig](GameObject&, float t) {
                                   Pose(rig, 4 * std::sin(t * Pi), 0.015f * std::sin(t * Pi));
                               }});
                // The absolute sine lifts the body twice per cycle, once for each stride: at 0.125
                // s the swing is 38 and at 0.375 s it is -38, with a bob of 0.06 both times.
                anim->AddClip({"run", 0.5f, true, [rig](GameObject&, float t) {
                                   float phase = t / 0.5f * 2 * Pi;
                                   Pose(rig, 38 * std::sin(phase), 0.06f * std::fabs(std::sin(phase)));
                               }});
                // The torso was created without a position, so this raises it to standing height
                // before a clip has run.
                Pose(rig, 0, 0);
                return root;
            }};
}

Template CloudTemplate() {
    return {"Cloud", [](Scene& s) {
                GameObject* root = s.CreateObject("Cloud");
                const Vec3 puffs[] = {{0, 0, 0}, {0.9f, 0.25f, 0.1f}, {-0.9f, 0.1f, 0.1f}, {0.35f, 0.55f, 0.2f}};
                const float sizes[] = {1.5f, 1.2f, 1.0f, 1.1f};
                // Positions and sizes are matched by index; a new puff needs an entry in both
                // arrays and a higher count here.
                for (int i = 0; i < 4; ++i) {
                    GameObject* puff = MeshPart(s, &root->GetTransform(), "Puff", MeshRenderer::Mesh::Sphere,
                                            Authoring::Cloud, puffs[i], Vec3::One() * sizes[i]);
                    puff->GetComponent<MeshRenderer>()->castsShadow = false;
                }
                return root;
            }};
}

}  // namespace Content
