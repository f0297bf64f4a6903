#pragma once
#include <cmath>

#include "gameplay/CameraScaler.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace Controllers {
class GameController;
}  // namespace Controllers
namespace Platform {
class Camera;
class RectTransform;
class Transform;
}  // namespace Platform

namespace Content {

// Portrait screens narrower than the reference keep the level's width in view. Wider screens
// (tablets, landscape windows) frame a band of the level's plane instead: from a little below
// the ground (hidden behind the bottom buttons) up to the top of a tall stack, and never wider
// than about twice the plank, so plank and sphere row fill at least half the screen's width.
// The camera is raised or lowered to centre that band; it travels between levels along x only.
// A stack taller than the band (six spheres on a raised arm) widens the view, smoothly, until
// its top sphere stands clear under the level's label; the view narrows again as it falls.
// Placed before the camera's scaler so the scaler reads the choice in the same frame.
class WideScreenFit : public Platform::Component {
public:
    Controllers::CameraScaler* scaler = nullptr;
    float bandBottom = -2.6f;     // world y at the level's plane, the band's lower edge
    float bandHeight = 8.2f;      // the band's height where the screen is not very wide
    float widestView = 14.0f;     // the widest view of the plane: about twice the plank
    float pitchDegrees = 7.5f;    // the camera's authored downward turn
    float planeDistance = 13.0f;  // from the camera to the level's plane, along z
    Platform::Ref<Controllers::GameController> game;  // whose standing spheres stay in view
    float headroom = 0.2f;   // the share of the view above the highest standing sphere, when no
                             // label is found; else down to the level label's bottom and a bit
    const char* labelName = "LevelPanel";
    float followRate = 5.0f; // how fast the view follows a stack that grows or falls, per s

protected:
    void Update() override;
    unsigned UpdateNeeds() const override { return NeedsUpdate; }

private:
    // Without a tall stack: the band from bandBottom up. A stack whose top would come within the
    // headroom of the screen's top widens the view just enough, from the same height.
    void Frame(Platform::Camera& cam, Platform::Transform& t);
    // The share of the screen's height the level's label covers from the top, and a little more.
    float Headroom(const Platform::Camera& cam);
    float PitchAngle() const { return pitchDegrees * 0.017453292f; }
    float PitchTan() const { return std::tan(PitchAngle()); }
    // Where a point at height y, `distance` ahead of a camera at height `camera` looking down by
    // the pitch, shows on the screen: in half-screens from the middle, up positive.
    float ScreenAt(float y, float distance, float camera, float tanHalfView) const;
    // The top of the highest sphere on a stick (not one in the hand); the band's bottom if none.
    float HighestStanding() const;
    // The bottom of the waiting sphere lowest on the screen (the nearer row shows lower) and its
    // distance from the camera along z; the band's bottom in the level's plane when none waits.
    struct Low {
        float y, distance;
    };
    Low LowestWaiting(float cameraZ, float camera, float tanHalfView) const;
    void Aim(Platform::Camera& cam, Platform::Transform& t, float height, float centre);
    static void SetY(Platform::Transform& t, float y);

    bool _overriding = false;
    float _height = 0;       // the band's height in view now (0: not framed yet)
    float _centre = 0;       // and its centre's height
    Platform::Ref<Platform::RectTransform> _label;
    float _authored = 0;     // the scaler's own value, back on a narrow screen
    float _authoredY = 0;    // the camera's own height, back on a narrow screen
};

}  // namespace Content
