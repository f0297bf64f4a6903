#pragma once

namespace Pools {

// What every pooled object offers its pool: where it came from, how to make another one,
// and the hooks run when it leaves and enters the pool.
class IPoolObject {
public:
    virtual ~IPoolObject() = default;
    virtual IPoolObject* Origin() const = 0;
    virtual IPoolObject* LoadObject(IPoolObject* origin) = 0;
    virtual int PreloadCount() const = 0;
    virtual void OnPop() = 0;
    virtual void OnPush() = 0;
};

}  // namespace Pools
