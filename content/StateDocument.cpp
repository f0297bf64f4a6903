/*
 * Collects a snapshot of the level, the interface and the platform services into one ordered JSON
 * object. StateDocument at the bottom is the entry; each helper above it builds one value from
 * what it reads during the call, and nothing is kept between calls. World points pass through the
 * main camera, so screen values hold only for the camera as it stands then. Level entries are
 * written only while a GameController exists, the rest either way. Slot numbers and sphere indices
 * tie the sections together: the drag target and the hint use the same numbers as the stick and
 * sphere lists.
 */
#include "content/StateDocument.h"

#include <algorithm>
#include <cmath>

#include "content/InterfaceState.h"
#include "content/LandingPreview.h"
#include "content/StuckHint.h"

#include "foundation/Vibration.h"
#include "gameplay/BombController.h"
#include "gameplay/GameController.h"
#include "gameplay/SphereController.h"
#include "gameplay/StickSlots.h"
#include "gameplay/StickTrigger.h"
#include "customization/CustomizationController.h"
#include "engagement/PushNotificationsManager.h"
#include "foundation/LevelDetail.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/MeshRenderer.h"
#include "platform/SphereCollider.h"
#include "platform/services/Analytics.h"
#include "platform/services/OpenUrl.h"
#include "platform/services/ScreenReader.h"
#include "platform/services/Vibrator.h"
#include "sound/SoundManager.h"

using nlohmann::ordered_json;
using namespace Platform;
using Controllers::GameController;
using Controllers::SphereController;
using Controllers::StickSlots;
using Controllers::StickTrigger;

namespace Content {
namespace {
// Snaps to the nearest multiple of step: 12.34 with step 0.1 becomes 123.4, then 123, then 12.3.
// The division is done in double to keep float noise out of the quotient, and halves go away from
// zero.
double Round(float v, double step) { return std::round(static_cast<double>(v) / step) * step; }
ordered_json Xy(Vec3 p) { return ordered_json::array({Round(p.x, 0.1), Round(p.y, 0.1)}); }
ordered_json Xyz(Vec3 p) {
    return ordered_json::array({Round(p.x, 0.001), Round(p.y, 0.001), Round(p.z, 0.001)});
}
// Without a main camera each point maps to the origin, so callers still get numbers, but all of
// them zero.
Vec3 Screen(Vec3 world) {
    Camera* cam = Camera::Main();
    return cam ? cam->WorldToScreenPoint(world) : Vec3{};
}
// The screen rectangle a ball of `radius` round `world` covers, [x, y, w, h].
ordered_json BallRect(Vec3 world, float radius) {
    // The bounds start inside out, so the first projected point sets all four of them.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    // Four points on the world's x and y axes stand for the whole outline. That suits a camera
    // looking mostly along z; from a steep angle the rectangle is only an approximation.
    for (Vec3 d : {Vec3{radius, 0, 0}, Vec3{-radius, 0, 0}, Vec3{0, radius, 0}, Vec3{0, -radius, 0}}) {
        const Vec3 p = Screen(world + d);
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return ordered_json::array({Round(x0, 0.1), Round(y0, 0.1), Round(x1 - x0, 0.1), Round(y1 - y0, 0.1)});
}
// The offset is in the stick's own space, so the point follows the stick as the plank tilts.
Vec3 GluePoint(const StickTrigger& s) { return s.GetTransform().TransformPoint(s._offset); }

// The plank slot under a sphere's stack, or -1 when it stands on no plank stick.
int SlotOf(const GameController& game, const SphereController& sphere) {
    // Climbs from the parent to the root, so a sphere resting on other spheres finds the stick at
    // the bottom: one on top of a sphere on slot 2 passes that sphere on the way up and returns 2.
    // Sticks are matched by the address of their transform.
    for (const Transform* t = sphere.GetTransform().Parent(); t; t = t->Parent())
        for (int slot = 0; slot < StickSlots::Count; ++slot)
            if (const StickTrigger* s = game.StickOfSlot(slot); s && &s->GetTransform() == t) return slot;
    return -1;
}

// The lever number hanging on a plank stick: where it stands on the screen and how tall its
// digits are there, in pixels; null for a stick without one.
ordered_json LeverMark(const StickTrigger& s) {
    for (const Transform* child : s.GetTransform().Children()) {
        // rfind with position 0 is a prefix test, so names with a suffix match too. A mark without
        // children has no digit to measure and is passed over.
        if (child->Owner().Name().rfind("LeverMark", 0) != 0 || child->ChildCount() == 0) continue;
        const auto* digit = child->GetChild(0)->Owner().GetComponent<TextMesh>();
        if (!digit) continue;
        // The place is that of the mark, while the size and text come from its first child.
        const Vec3 at = child->Position();
        const float half = 0.5f * digit->size;
        // Projects the top and bottom of the digit and takes the distance: size 0.4 gives points
        // 0.2 above and below. The offset is along the world's y, so a tilted plank doesn't change
        // the measured direction.
        const float height = std::fabs(Screen(at + Vec3{0, half, 0}).y - Screen(at - Vec3{0, half, 0}).y);
        return {{"screen", Xy(Screen(at))}, {"height", Round(height, 0.1)}, {"text", digit->text}};
    }
    return nullptr;
}

// Empty slots are left out, so a stick's position in the list is not its slot number; readers must
// use the slot field.
ordered_json Sticks(const GameController& game) {
    ordered_json list = ordered_json::array();
    for (int slot = 0; slot < StickSlots::Count; ++slot) {
        const StickTrigger* stick = game.StickOfSlot(slot);
        if (!stick) continue;
        const StickTrigger& s = *stick;
        list.push_back({{"slot", slot},
                        {"length", s.Length()},
                        {"active", s.Owner().ActiveInHierarchy()},
                        {"occupied", s.Occupied()},
                        {"mass", s.SphereMass()},
                        {"screen", Xy(Screen(GluePoint(s)))},
                        {"mark", LeverMark(s)}});
    }
    return list;
}

// The index counts only pieces that carry a SphereController: for a bomb followed by two spheres,
// the spheres get 0 and 1. StuckHintState counts by the same rule, and the two must change
// together or a hint would point at the wrong sphere.
ordered_json Spheres(const GameController& game) {
    ordered_json list = ordered_json::array();
    int index = 0;
    for (Pools::LevelDetail* piece : game.LevelDetails()) {
        auto* sphere = piece->Owner().GetComponent<SphereController>();
        if (!sphere) continue;
        const int slot = SlotOf(game, *sphere);
        const Vec3 world = sphere->GetTransform().Position();
        // A sphere on no plank stick gets a null stick rather than -1.
        ordered_json entry{{"index", index++},
                           {"mass", sphere->_mass},
                           {"draggable", sphere->Dragable()},
                           {"glued", sphere->Glued()},
                           {"stick", slot >= 0 ? ordered_json(slot) : ordered_json(nullptr)},
                           {"world", Xyz(world)},
                           {"screen", Xy(Screen(world))}};
        // The collider's radius is local, so it is scaled to world size first: 0.5 at scale 0.8
        // gives 0.4. A sphere without a collider has no rect key at all.
        if (auto* ball = piece->Owner().GetComponent<SphereCollider>())
            entry["rect"] = BallRect(world, ball->radius * std::fabs(sphere->GetTransform().LossyScale().x));
        // The top is the glue point of the stick the sphere carries, where the next one would
        // land; without a stick it falls back to the centre.
        entry["top"] = sphere->_stick ? Xy(Screen(GluePoint(*sphere->_stick))) : Xy(Screen(world));
        list.push_back(std::move(entry));
    }
    return list;
}

// The plank slot a release now would land on (the stick itself or the top of its stack), or null.
ordered_json DragTarget(const GameController& game) {
    const StickTrigger* target = LandingPreview::Target();
    if (!target) return nullptr;
    // Left triggers map to slots 0 to 2 and right ones to 4 to 6, so the second right trigger
    // gives 5 and this loop never gives 3. The size checks let a side hold fewer than three.
    for (int i = 0; i < 3; ++i) {
        if (i < static_cast<int>(game.LeftTriggers().size()) && game.LeftTriggers()[i] == target) return i;
        if (i < static_cast<int>(game.RightTriggers().size()) && game.RightTriggers()[i] == target) return i + 4;
    }
    // A target that is none of those may be the stick on top of a sphere. Its parent is then that
    // sphere, and the slot is the one under that sphere's stack.
    auto* below = target->GetTransform().Parent() ? target->GetTransform().Parent()->Owner().GetComponent<SphereController>()
                                                 : nullptr;
    const int slot = below ? SlotOf(game, *below) : -1;
    // Both arms are made JSON values because a conditional needs one common type.
    return slot >= 0 ? ordered_json(slot) : ordered_json(nullptr);
}

ordered_json Bombs(const GameController& game) {
    ordered_json list = ordered_json::array();
    for (auto* bomb : game.Bombs())
        list.push_back({{"world", Xyz(bomb->GetTransform().Position())},
                        {"live", bomb->Live()},
                        {"screen", Xy(Screen(bomb->GetTransform().Position()))}});
    return list;
}

ordered_json AnalyticsEvents() {
    ordered_json list = ordered_json::array();
    for (const auto& e : Analytics::SessionEvents()) {
        ordered_json params = ordered_json::object();
        // A key that occurs twice in one event keeps its last value, since params is an object.
        for (const auto& p : e.params) {
            // Whatever is not text is read as an int. A further value type would need its own
            // branch here, because std::get throws on a mismatch.
            if (const auto* text = std::get_if<std::string>(&p.value))
                params[p.key] = *text;
            else
                params[p.key] = std::get<int>(p.value);
        }
        list.push_back({{"name", e.name}, {"params", std::move(params)}});
    }
    return list;
}

// The stuck player's hint: what its button offers ("none", "hint", "restart") and the drag it
// shows (the sphere's index in `spheres`, the slot and the spheres already on it), or null.
ordered_json StuckHintState(const GameController& game) {
    // The lookup goes by the name that StuckHint::Build gives the holder; renaming it there makes
    // this entry null.
    GameObject* holder = Engine::Current().GetScene().Find("StuckHint");
    const StuckHint* hint = holder ? holder->GetComponent<StuckHint>() : nullptr;
    if (!hint) return nullptr;
    // Indexed by the number of the Offer enumerator, so the order must match None, Hint, Restart.
    const char* offers[] = {"none", "hint", "restart"};
    ordered_json doc{{"offer", offers[static_cast<int>(hint->Shown())]}, {"showing", nullptr}};
    const HintAdvice& advice = hint->Showing();
    if (advice.kind != HintAdvice::Kind::Drag || !advice.sphere) return doc;
    int index = 0;
    for (Pools::LevelDetail* piece : game.LevelDetails()) {
        auto* sphere = piece->Owner().GetComponent<SphereController>();
        if (!sphere) continue;
        // Taking back wins over the other two kinds and has no slot, so slot is null then. If the
        // advised sphere is no longer among the level's pieces, showing stays null.
        if (sphere == advice.sphere.Get())
            doc["showing"] = {{"sphere", index},
                              {"kind", advice.takeBack ? "takeBack" : (sphere->_defaultLocation ? "place" : "move")},
                              {"slot", advice.takeBack ? ordered_json(nullptr) : ordered_json(advice.slot)},
                              {"height", advice.height},
                              {"moves", advice.moves},
                              {"to", Xy(Screen(AdviceTarget(game, advice)))}};
        ++index;
    }
    return doc;
}

// Delivery times of the reminders still pending, in the order they were scheduled.
ordered_json PendingReminders() {
    ordered_json list = ordered_json::array();
    auto* push = ::Notifications::PushNotificationsManager::Instance();
    for (const PendingNotification& p : push->Facility().Pending()) list.push_back(p.notification.deliveryTime.ToIso());
    return list;
}
}  // namespace

ordered_json StateDocument(const Platform::LogTail& log) {
    ordered_json doc = ordered_json::object();
    GameController* game = GameController::Instance();
    if (game) {
        doc["level"] = {{"id", game->LevelId()}, {"fake", game->FakeLevel()}, {"count", game->_levels.size()}};
        Transform* plank = game->PlankTransform();
        // The angle is brought from 0 to 360 into a signed range, so a small tilt the other way
        // reads as -10 and not 350. Without a plank both the angle and x are 0.
        float angle = plank ? plank->LocalEulerAngles().z : 0;
        if (angle > 180) angle -= 360;
        doc["plank"] = {{"angle", Round(angle, 0.01)}, {"x", plank ? Round(plank->Position().x, 0.001) : 0.0}};
        const Controllers::BalanceSide side = game->Verdict();
        // Any verdict that is neither left nor right is reported as balance.
        doc["verdict"] = side == Controllers::BalanceSide::Left ? "left" : (side == Controllers::BalanceSide::Right ? "right" : "balance");
        doc["phase"] = Controllers::LevelPhases::Name(game->Phase());
        doc["debriefing"] = game->DebriefingIsOn();
        doc["readyToBoom"] = game->ReadyToBoom();
        doc["loseActivated"] = game->LoseActivated();
        doc["sticks"] = Sticks(*game);
        doc["spheres"] = Spheres(*game);
        doc["bombs"] = Bombs(*game);
        doc["dragTarget"] = DragTarget(*game);
        doc["stuckHint"] = StuckHintState(*game);
    }
    using Customization::CustomizationController;
    // The instance is tested before it is asked, so a scene without the customization controller
    // reports 0 coins.
    doc["coins"] = CustomizationController::HasInstance() ? CustomizationController::Instance()->Coins() : 0;
    doc["hud"] = HudState();
    doc["hudRects"] = HudRects();
    doc["hint"] = HintState();
    doc["windows"] = WindowsState();
    doc["buttons"] = ButtonsState();
    doc["analytics"] = AnalyticsEvents();
    auto* sound = SoundPool::SoundManager::Instance();
    doc["settings"] = {{"music", sound->MusicEnabled()},
                       {"sound", sound->SoundEnabled()},
                       {"vibration", Vibration::VibrationEnable.Get()},
                       {"push", ::Notifications::PushNotificationsManager::PushesEnable()},
                       {"language", game ? game->Localization() : std::string()}};
    doc["notifications"] = PendingReminders();
    doc["opened"] = OpenUrl::Opened();
    doc["vibrations"] = Vibrator::VibrateCount();
    // The Exists test must come first: it keeps Current from being asked when there is no engine.
    doc["reduceMotion"] = Engine::Exists() && Engine::Current().Screen().reduceMotion;
    doc["screenReader"] = {{"language", ScreenReader::Language()},
                           {"announced", ordered_json(ScreenReader::Announced())}};
    doc["sounds"] = SoundPool::SoundManager::Started();
    ordered_json lines = ordered_json::array();
    // Lines keep the order of the log, with the level written as its name.
    for (const auto& l : log) lines.push_back({{"level", Log::LevelName(l.level)}, {"text", l.text}});
    doc["log"] = std::move(lines);
    return doc;
}

}  // namespace Content
