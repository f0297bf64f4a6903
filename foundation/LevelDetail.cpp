/*
 * Clones level pieces from a template and switches them on and off as they leave and enter the
 * pool. Each clone remembers its template, which is how the pool finds the queue it returns to.
 */
#include "foundation/LevelDetail.h"

#include "platform/Fail.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace Pools {

IPoolObject* LevelDetail::LoadObject(IPoolObject* origin) {
    auto* template_ = dynamic_cast<LevelDetail*>(origin);
    FULCRUM_FAIL_IF(!template_, "A level piece can only be cloned from a level piece template", nullptr);
    Platform::GameObject& source = template_->Owner();
    Platform::GameObject* clone = source.GetScene().Instantiate(source);
    if (!clone) return nullptr;
    clone->GetTransform().SetPosition(source.GetTransform().Position());
    clone->GetTransform().SetRotation(source.GetTransform().Rotation());
    auto* detail = clone->GetComponent<LevelDetail>();
    if (!detail) {
        Platform::Log::Error("Template \"" + source.Name() + "\" has no LevelDetail");
        // A clone without the component has no origin and could not go back to a pool, so it is
        // not left in the scene.
        source.GetScene().Destroy(clone);
        return nullptr;
    }
    detail->_origin = template_;
    return detail;
}

void LevelDetail::OnPop() { Owner().SetActive(true); }
void LevelDetail::OnPush() { Owner().SetActive(false); }

}  // namespace Pools
