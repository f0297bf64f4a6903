#include "content/SphereRowFit.h"

#include <cmath>

#include "gameplay/GameController.h"
#include "gameplay/SphereController.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

using namespace Platform;
using Controllers::SphereController;

namespace Content {
namespace {
// Resting where it was last put: not held, not on a stick, not on its way anywhere.
bool Resting(const SphereController& s) {
    const Transform& t = s.GetTransform();
    return s.Dragable() && !s.Glued() && !s.Dragging() && t.Parent() == s._startParent &&
           Vec3::Distance(t.Position(), s._startPos) < 1e-3f;
}
}  // namespace

void SphereRowFit::Start() {
    if (Controllers::GameController* game = _game.Get())
        _built = game->LevelBuilt.Connect([this] { Remember(); });
    Remember();
}

void SphereRowFit::Remember() {
    _homes.clear();
    if (Controllers::GameController* game = _game.Get())
        for (SphereController* s : game->Spheres())
            if (s) _homes.push_back({Ref<SphereController>(s), s->_startPos});
    _laidOut = -1;
}

bool SphereRowFit::OneRowFits(int count) const {
    const Camera* cam = Camera::Main();
    if (!cam || _homes.empty()) return false;
    const SphereController* first = _homes.front().sphere.Get();
    if (!first) return false;
    // The camera looks along +z; the row stands this far in front of it.
    const float depth = first->_startPos.z - cam->GetTransform().Position().z;
    const float tanHalf = std::tan(cam->fieldOfView * 0.5f * 0.017453292f);
    const float halfWidth = depth * tanHalf * cam->Aspect() * (1 - 2 * _sideRoom);
    const float rowHalf = 0.5f * static_cast<float>(count - 1) * _spawnWidth + _radius;
    return depth > 0 && rowHalf <= halfWidth;
}

void SphereRowFit::LateUpdate() {
    // Four or fewer already stand in one row.
    const int count = static_cast<int>(_homes.size());
    const int oneRow = count > 4 && OneRowFits(count) ? 1 : 0;
    if (oneRow != _laidOut) Lay(oneRow == 1);
}

void SphereRowFit::Lay(bool oneRow) {
    _laidOut = oneRow ? 1 : 0;
    const int count = static_cast<int>(_homes.size());
    // One row stands centred on the row's holder (under the pivot), where the first row stood.
    float centre = 0, z = 0;
    if (const SphereController* first = count > 0 ? _homes.front().sphere.Get() : nullptr) {
        centre = first->_startParent ? first->_startParent->Position().x : first->_startPos.x;
        z = _homes.front().wrapped.z;
    }
    for (int i = 0; i < count; ++i) {
        SphereController* s = _homes[static_cast<std::size_t>(i)].sphere.Get();
        if (!s || !Resting(*s)) continue;
        const Vec3 wrapped = _homes[static_cast<std::size_t>(i)].wrapped;
        const Vec3 home = oneRow ? Vec3{centre + (static_cast<float>(i) - 0.5f * static_cast<float>(count - 1)) * _spawnWidth,
                                        wrapped.y, z}
                                 : wrapped;
        s->GetTransform().SetPosition(home);
        s->_startPos = home;
    }
}

}  // namespace Content
