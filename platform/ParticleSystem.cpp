/*
 * Emits bursts of short-lived particles and moves them once a frame. Play adds a burst to whatever
 * is still in flight, drawing each value from the system's own generator, so the order of the
 * draws decides the look. Update then ages and moves the particles and drops the expired ones.
 */
#include "platform/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace Platform {

float ParticleSystem::Next() {
    // xorshift32: small, fast and the same on every platform.
    _seed ^= _seed << 13;
    _seed ^= _seed >> 17;
    _seed ^= _seed << 5;
    // The top 24 bits over 2^24 fit a float exactly, so the largest result, 16777215/16777216,
    // stays below 1.
    return static_cast<float>(_seed >> 8) / 16777216.0f;
}

void ParticleSystem::Play() {
    ++_plays;
    const Vec3 origin = settings.screenSpace ? Vec3{} : GetTransform().Position();
    // Less motion: a third of the burst, at half the speed, unspun.
    const bool calm = Engine::Exists() && Engine::Current().Screen().reduceMotion;
    // Rounds up, so 40 becomes 14 and a burst of 1 still shows one particle.
    const int burst = calm ? (settings.burst + 2) / 3 : settings.burst;
    const float pace = calm ? 0.5f : 1.0f;
    _particles.reserve(_particles.size() + static_cast<std::size_t>(burst));
    for (int i = 0; i < burst; ++i) {
        Particle p;
        float half = settings.spreadDegrees * 0.5f * Deg2Rad;
        float angle = (Next() * 2 - 1) * half;
        float speed = pace * (settings.speedMin + (settings.speedMax - settings.speedMin) * Next());
        float depth = (Next() * 2 - 1) * 0.3f;
        p.position = origin;
        p.velocity = Vec3{std::sin(angle), std::cos(angle), depth}.Normalized() * speed;
        p.lifetime = settings.lifetime * (0.7f + 0.3f * Next());
        p.size = settings.sizeMin + (settings.sizeMax - settings.sizeMin) * Next();
        p.spin = calm ? 0 : settings.spin * (Next() * 2 - 1);
        p.rotation = Next() * 360;
        p.color = settings.colors.empty() ? Color{} : settings.colors[i % settings.colors.size()];
        _particles.push_back(p);
    }
}

void ParticleSystem::Update() {
    if (_particles.empty()) return;
    const float dt = Time::DeltaTime();
    for (auto& p : _particles) {
        p.age += dt;
        p.velocity += settings.gravity * dt;
        // The cap keeps the factor at 0.1 or more, so a very long frame cannot reverse the
        // velocity.
        p.velocity = p.velocity * (1.0f - std::min(0.9f, 0.6f * dt));  // a little air drag
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

}  // namespace Platform
