#include "platform/render/FrameDamage.h"

#include <algorithm>

namespace Platform::Render {

namespace {

// Antialiased edges and rounding reach a little past a thing's own box.
constexpr int Margin = 2;
// Past this share of the screen a part costs about what the whole does.
constexpr double MostOfTheScreen = 0.6;

void Grow(FrameDamage::Box& into, const FrameDamage::Box& box) {
    if (box.Empty()) return;
    if (into.Empty()) {
        into = box;
        return;
    }
    into = {std::min(into.x0, box.x0), std::min(into.y0, box.y0), std::max(into.x1, box.x1), std::max(into.y1, box.y1)};
}

}  // namespace

void FrameDamage::Begin(std::uint64_t everywhere) {
    _everywhereNow = everywhere;
    for (auto& list : _now) list.clear();
}

void FrameDamage::Add(int list, std::uint64_t fingerprint, Box box) {
    _now[static_cast<std::size_t>(list)].push_back({fingerprint, box});
}

std::optional<FrameDamage::Box> FrameDamage::Damage(int width, int height) const {
    if (!_haveLast || _everywhereNow != _everywhereLast) return std::nullopt;
    Box damage;
    for (std::size_t l = 0; l < _now.size(); ++l) {
        const auto& now = _now[l];
        const auto& last = _last[l];
        if (now.size() != last.size()) return std::nullopt;
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (now[i].fingerprint == last[i].fingerprint) continue;
            Grow(damage, now[i].box);
            Grow(damage, last[i].box);
        }
    }
    if (damage.Empty()) return Box{};
    damage = {std::max(damage.x0 - Margin, 0), std::max(damage.y0 - Margin, 0), std::min(damage.x1 + Margin, width),
              std::min(damage.y1 + Margin, height)};
    if (damage.Empty()) return Box{};
    if (static_cast<double>(damage.Area()) > MostOfTheScreen * width * height) return std::nullopt;
    return damage;
}

void FrameDamage::Commit() {
    std::swap(_now, _last);  // both keep their storage
    _everywhereLast = _everywhereNow;
    _haveLast = true;
}

}  // namespace Platform::Render
