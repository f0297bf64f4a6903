#pragma once
#include "foundation/LevelDetail.h"
#include "foundation/TransformPool.h"

namespace Pools {

// The pool of level pieces. It lives with the scene: a scene load destroys it with its idle pieces.
class ObjectPool : public TransformPool<LevelDetail, ObjectPool> {};

}  // namespace Pools
