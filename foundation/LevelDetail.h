#pragma once
#include "foundation/IPoolObject.h"
#include "platform/Component.h"

namespace Pools {

// A pooled level piece (ground, plank, sphere, bomb); the template's LevelDetail is the pool key.
class LevelDetail : public Platform::Component, public IPoolObject {
public:
    int _preloadAmount = 0;

    IPoolObject* Origin() const override { return _origin; }
    void SetOrigin(LevelDetail* origin) { _origin = origin; }
    IPoolObject* LoadObject(IPoolObject* origin) override;
    int PreloadCount() const override { return _preloadAmount; }
    void OnPop() override;
    void OnPush() override;

protected:
    unsigned UpdateNeeds() const override { return 0; }

private:
    LevelDetail* _origin = nullptr;
};

}  // namespace Pools
