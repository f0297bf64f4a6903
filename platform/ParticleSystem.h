#pragma once
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace Platform {

// A burst of simple particles, simulated in the frame update (deterministic: each system has
// its own seeded generator). The renderer draws them as billboards; on the interface canvas
// (screenSpace) positions are pixels relative to the object's rect centre.
class ParticleSystem : public Component {
public:
    enum class Shape { Square, Circle, Smile, Spark };
    struct Settings {
        int burst = 40;
        float lifetime = 1.2f;
        float speedMin = 2, speedMax = 5;
        float spreadDegrees = 360;   // around +y
        Vec3 gravity{0, -9.8f, 0};
        float sizeMin = 0.08f, sizeMax = 0.16f;
        float spin = 0;              // degrees per second
        std::vector<Color> colors{Color{1, 1, 1}};
        Shape shape = Shape::Square;
        bool screenSpace = false;
        bool fade = true;
    };
    struct Particle {
        Vec3 position, velocity;
        float age = 0, lifetime = 1, size = 0.1f, rotation = 0, spin = 0;
        Color color;
    };

    Settings settings;

    void Play();
    void Stop() { _particles.clear(); }
    bool IsPlaying() const { return !_particles.empty(); }
    int PlayCount() const { return _plays; }
    const std::vector<Particle>& Particles() const { return _particles; }

protected:
    void Update() override;
    unsigned UpdateNeeds() const override { return NeedsUpdate; }

private:
    float Next();  // uniform [0, 1)
    std::vector<Particle> _particles;
    std::uint32_t _seed = 0x9e3779b9u;
    int _plays = 0;
};

}  // namespace Platform
