#pragma once
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"

// A scene of N spheres built the way the game builds one: each a solid ball, a trigger volume
// and a top stick (a trigger on a child), a mesh and a label with its mass, standing in a
// square field where every top stick touches the sphere above it; a ground, a wide trigger
// drag surface and a camera that sees the whole field. Move() sweeps the rows sideways so
// contacts start and end every step.
struct SphereField {
    explicit SphereField(int spheres);

    void Move(int step);

    Platform::Engine engine;
    std::vector<Platform::GameObject*> spheres;
    int columns = 1;
};
