#include "content/GameScene.h"

#include "content/Announcer.h"
#include "content/SphereRowFit.h"
#include "content/WideScreenFit.h"
#include "engagement/PushNotificationsManager.h"
#include "content/Authoring.h"
#include "content/LevelFlowWiring.h"
#include "content/GameContent.h"
#include "content/HudLayout.h"
#include "content/LandingPreview.h"
#include "content/MeshPart.h"
#include "content/PlankGeometry.h"
#include "content/PromoScene.h"
#include "content/WindowTemplates.h"
#include "customization/RunnerSkin.h"
#include "foundation/LevelDetail.h"
#include "foundation/ResourcesController.h"
#include "gameplay/CameraController.h"
#include "gameplay/CameraScaler.h"
#include "gameplay/GameController.h"
#include "gameplay/HumanController.h"
#include "gameplay/MoveableBackground.h"
#include "monetization/AdWrapper.h"
#include "persistence/SaveFlushSystem.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Layers.h"
#include "platform/MeshRenderer.h"
#include "platform/Scene.h"
#include "windows/Window.h"

using namespace Platform;

namespace Content {
namespace {

Controllers::CameraController* BuildCamera(Scene& scene) {
    GameObject* cam = scene.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform().SetPosition(Authoring::CameraPosition);
    cam->GetTransform().SetLocalEulerAngles({Authoring::CameraPitch, 0, 0});
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = Authoring::CameraFov;
    camera->nearClipPlane = 0.3f;
    camera->farClipPlane = 200;
    auto* fit = cam->AddComponent<WideScreenFit>();
    auto* scaler = cam->AddComponent<Controllers::CameraScaler>();
    scaler->_widthOrHeight = 0;  // keep the level's width in view on portrait screens
    fit->scaler = scaler;
    fit->pitchDegrees = Authoring::CameraPitch;
    fit->planeDistance = -Authoring::CameraPosition.z;
    return cam->AddComponent<Controllers::CameraController>();
}

// An invisible wall in the plank's plane on the layer "Water": dragged spheres ride on it.
void BuildDragSurface(Scene& scene, Transform* parent) {
    GameObject* surface = scene.CreateObject("DragSurface", parent);
    surface->SetLayer(Layers::Water);
    auto* box = surface->AddComponent<BoxCollider>();
    // Levels follow one another along +x for as long as the scene lives (a win moves on by
    // _distance): the surface must reach the level in play after hundreds of thousands of wins.
    box->size = {4e6f, 60, 0.02f};
    box->center = {0, 10, 0};
}

// The mark of where a dragged sphere would land: a faint ghost sphere inside a bright ring,
// drawn unlit so it reads in any light.
void BuildLandingPreview(Scene& scene, Transform* parent) {
    GameObject* preview = scene.CreateObject("LandingPreview", parent);
    auto* component = preview->AddComponent<LandingPreview>();
    GameObject* ghost = scene.CreateObject("LandingGhost", &preview->GetTransform());
    const float d = 2 * PlankGeometry::SphereRadius;
    GameObject* ring = MeshPart(scene, &ghost->GetTransform(), "GhostRing", MeshRenderer::Mesh::Cylinder,
                                Authoring::LandingGlow, {0, 0, 0.05f}, {d + 0.22f, 0.01f, d + 0.22f});
    ring->GetTransform().SetLocalEulerAngles({90, 0, 0});
    GameObject* body = MeshPart(scene, &ghost->GetTransform(), "GhostBody", MeshRenderer::Mesh::Sphere,
                                Color{1, 1, 1, 0.3f}, {}, Vec3::One() * d);
    for (GameObject* part : {ring, body}) {
        auto* mesh = part->GetComponent<MeshRenderer>();
        mesh->unlit = true;
        mesh->castsShadow = false;
    }
    component->_ghost.Reset(ghost);
    component->_ring.Reset(ring->GetComponent<MeshRenderer>());
    component->_body.Reset(body->GetComponent<MeshRenderer>());
    ghost->SetActive(false);
}

void BuildClouds(Scene& scene, Controllers::CameraController& camera) {
    GameContent& content = GameContent::Get();
    GameObject* proto = content.Prototype("Cloud");
    if (!proto) return;
    struct Placement {
        Vec3 pos;
        float scale, speed, distance;
    } clouds[] = {{{-5, 11.5f, 14}, 1.3f, 0.012f, 12},
                  {{3, 13.5f, 18}, 1.7f, 0.008f, 14},
                  {{7, 9.5f, 12}, 1.0f, -0.01f, 11},
                  {{-2, 15.5f, 22}, 2.0f, 0.006f, 16}};
    for (const auto& c : clouds) {
        GameObject* cloud = scene.Instantiate(*proto);
        cloud->GetTransform().SetPosition(c.pos);
        cloud->GetTransform().SetLocalScale(Vec3::One() * c.scale);
        auto* drift = cloud->AddComponent<Controllers::MoveableBackground>();
        drift->_speed = c.speed;
        drift->_distance = c.distance;
        camera._clouds.push_back(drift);
    }
}
}  // namespace

void BuildGameScene(Scene& scene) {
    GameContent& content = GameContent::Get();
    // Components wake as they are attached: authored references go in while the object is inactive.
    GameObject* resourcesObject = scene.CreateObject("Resources");
    resourcesObject->SetActive(false);
    resourcesObject->AddComponent<ResourcesController>()->_library = content.Library();
    resourcesObject->SetActive(true);

    // Before the game controller, which subscribes to its rewards when it starts. After a scene
    // reload this copy removes itself and the first one carries on.
    GameObject* adsObject = scene.CreateObject("AdWrapper");
    adsObject->SetActive(false);
    adsObject->AddComponent<Advertising::AdWrapper>()->_popUpNotifyWindow.Reset(
        WindowTemplates::Get().Window(WindowTemplates::PopUp));
    adsObject->SetActive(true);

    ::Notifications::PushNotificationsManager::Instance()->_pushConfig = content.Push();
    Controllers::CameraController* camera = BuildCamera(scene);
    GameObject* world = scene.CreateObject("World");
    BuildDragSurface(scene, &world->GetTransform());
    GameObject* map = scene.CreateObject("Map", &world->GetTransform());
    GameObject* holder = scene.CreateObject("SpheresHolder", &world->GetTransform());
    holder->GetTransform().SetPosition(Authoring::SpheresHolder);
    BuildClouds(scene, *camera);
    BuildLandingPreview(scene, &world->GetTransform());

    // The runner wears the selected skin, and changes when another one is chosen in the shop.
    Controllers::HumanController* runner = Customization::RunnerSkin::SpawnRunner(scene, content.Prototype("Runner"));

    GameObject* controllerObject = scene.CreateObject("GameController");
    controllerObject->SetActive(false);
    auto* game = controllerObject->AddComponent<Controllers::GameController>();
    game->_map = &map->GetTransform();
    game->_spheresHolder = &holder->GetTransform();
    game->_levels = content.Levels();
    game->_distance = Authoring::Distance;
    game->_deltaAngle = TiltSettings::DeltaAngle;
    game->_minBorder = TiltSettings::MinBorder;
    game->_maxBorder = TiltSettings::MaxBorder;
    game->_cameraTimer = Authoring::CameraTimer;
    game->_spawnWidth = Authoring::SpawnWidth;
    game->_rowDepth = Authoring::RowDepth;
    game->_rowShift = Authoring::RowShift;
    auto detail = [&](const char* name) -> Pools::LevelDetail* {
        GameObject* proto = content.Prototype(name);
        return proto ? proto->GetComponent<Pools::LevelDetail>() : nullptr;
    };
    game->_plankTemplate = detail("Plank");
    game->_groundTemplate = detail("Ground");
    game->_bombTemplate = detail("Bomb");
    game->_character = runner;
    game->_loseSound = content.Lose();
    game->_backgroundMusic = content.Music();
    game->_stackSound = content.Stack();
    game->_unstackSound = content.Unstack();
    game->_library = content.Library();
    controllerObject->AddComponent<LevelFlowWiring>();
    controllerObject->AddComponent<Announcer>();
    auto* rows = controllerObject->AddComponent<SphereRowFit>();
    rows->_game.Reset(game);
    rows->_spawnWidth = Authoring::SpawnWidth;
    rows->_radius = PlankGeometry::SphereRadius;
    controllerObject->SetActive(true);

    BuildInterface(scene);
    BuildPromotion(scene);
}

bool LoadContent(std::string& error) { return GameContent::Get().Load(error); }

void StartGameScene(Engine& engine) {
    // The saves of a frame make one write at its end.
    if (!engine.GetSystem<SaveFlushSystem>()) engine.AddSystem(std::make_unique<SaveFlushSystem>());
    engine.GetScene().RegisterScene(GameSceneName, BuildGameScene);
    engine.GetScene().LoadSceneNow(GameSceneName);
}

bool Boot(Engine& engine, std::string& error) {
    if (!LoadContent(error)) return false;
    StartGameScene(engine);
    return true;
}

}  // namespace Content
