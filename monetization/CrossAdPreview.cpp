/*
 * Hops small coloured images inside the owner's rectangle by means of tweens. SetClip rebuilds the
 * pieces and plays them if enabled, while enabling and disabling only start and stop the pieces
 * already built. Play begins with Stop, which kills the sequences recorded in _sequences, so old
 * loops do not pull at a piece along with new ones.
 */
#include "monetization/CrossAdPreview.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace Platform;

namespace CrossAds {
namespace {
constexpr float Floor = 12;  // the pieces rest this far above the bottom edge
}

void CrossAdPreview::SetClip(const PreviewClip& clip) {
    Stop();
    _clip = clip;
    _hasClip = true;
    if (auto* backdrop = Owner().GetComponent<Image>()) backdrop->color = _clip.backdrop;
    BuildPieces();
    if (IsActiveAndEnabled()) Play();
}

std::vector<GameObject*> CrossAdPreview::Pieces() const {
    std::vector<GameObject*> out;
    for (const auto& p : _pieces)
        if (p) out.push_back(p.Get());
    return out;
}

// Start sequences that have run out stay in the list, so one active entry is enough.
bool CrossAdPreview::IsPlaying() const {
    return std::any_of(_sequences.begin(), _sequences.end(), [](const Sequence& s) { return s.IsActive(); });
}

void CrossAdPreview::OnEnable() {
    if (_hasClip) Play();
}

void CrossAdPreview::OnDisable() { Stop(); }

void CrossAdPreview::BuildPieces() {
    Scene& scene = Owner().GetScene();
    for (auto& p : _pieces)
        if (p) scene.Destroy(p.Get());
    _pieces.clear();
    const std::size_t count = _clip.pieces.size();
    if (count == 0) return;
    const Vec2 area = RectTransform::Of(Owner()).Size();
    // Each piece takes its slot's width divided by 1.7, which leaves a gap: 3 pieces in a width of
    // 204 get 204 / 5.1 = 40. One piece would get 120 and is held to 48.
    const float size = std::clamp(area.x / (static_cast<float>(count) * 1.7f), 12.0f, 48.0f);
    for (std::size_t i = 0; i < count; ++i) {
        GameObject* piece = scene.CreateObject("PreviewPiece", &GetTransform());
        RectTransform& rect = RectTransform::Of(*piece);
        // The middle of slot i as a fraction of the width: 1/6, 1/2 and 5/6 for three pieces.
        const float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        rect.SetAnchors({x, 1}, {x, 1});
        rect.pivot = {0.5f, 1};
        rect.anchoredPosition = {0, -Floor};
        rect.sizeDelta = {size, size};
        auto* image = piece->AddComponent<Image>(_clip.pieces[i]);
        image->shape = _clip.shape;
        image->cornerRadius = size * 0.25f;
        image->raycastTarget = false;  // presses belong to the button
        _pieces.emplace_back(piece);
    }
}

// Each piece hops in turn: the loops start a fraction of a period apart and then run freely.
void CrossAdPreview::Play() {
    Stop();
    // The lower bound keeps a zero period from giving tweens of no length.
    const float half = std::max(0.05f, _clip.period * 0.5f);
    const std::size_t count = _pieces.size();
    for (std::size_t i = 0; i < count; ++i) {
        GameObject* piece = _pieces[i].Get();
        if (!piece) continue;
        // The closures hold a Ref and test it, since a piece may be destroyed while its tween
        // runs.
        Ref<RectTransform> rect(&RectTransform::Of(*piece));
        auto get = [rect] { return rect ? rect->anchoredPosition.y : 0.0f; };
        auto set = [rect](float y) {
            if (rect) rect->anchoredPosition.y = y;
        };
        rect->anchoredPosition.y = -Floor;
        // Higher means more negative here: with a hop of 34 a piece moves between -12 and -46.
        const float top = -Floor - _clip.hop;
        Ref<GameObject> target(piece);
        Sequence start = Tweens().NewSequence();
        // With a period of 0.8 and four pieces the delays are 0, 0.2, 0.4 and 0.6 seconds. The
        // loop is a separate sequence, so the delay is not repeated on every round.
        start.AppendInterval(_clip.period * static_cast<float>(i) / static_cast<float>(count));
        start.AppendCallback([this, get, set, top, half, target] {
            Sequence loop = Tweens().NewSequence();
            loop.Append(Tweens().To(get, set, top, half, target).SetEase(Ease::OutQuad));
            loop.Append(Tweens().To(get, set, -Floor, half, target).SetEase(Ease::InQuad));
            loop.SetLoops(-1).SetLink(*this);
            // Recorded so that Stop can also reach a loop created after Play returned.
            _sequences.push_back(loop);
        });
        start.SetLink(*this);
        _sequences.push_back(start);
    }
}

void CrossAdPreview::Stop() {
    for (auto& s : _sequences) s.Kill();
    _sequences.clear();
    for (auto& p : _pieces)
        if (p) RectTransform::Of(*p).anchoredPosition.y = -Floor;
}

}  // namespace CrossAds
