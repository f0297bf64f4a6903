#pragma once
#include <vector>

#include "monetization/PreviewClip.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TweenSequence.h"

namespace Platform {
class GameObject;
}

namespace CrossAds {

// The promotion button's "video player": plays a PreviewClip in its own rectangle, looping for
// as long as it is enabled. Its pieces are built as children of its object when a clip is given.
class CrossAdPreview : public Platform::Component {
public:
    // Replaces the clip being shown and starts it (when enabled).
    void SetClip(const PreviewClip& clip);
    const PreviewClip& Clip() const { return _clip; }
    bool HasClip() const { return _hasClip; }
    // The pieces of the clip, in order; fewer once some were destroyed.
    std::vector<Platform::GameObject*> Pieces() const;
    bool IsPlaying() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    unsigned UpdateNeeds() const override { return 0; }

private:
    void BuildPieces();
    void Play();
    void Stop();

    PreviewClip _clip;
    bool _hasClip = false;
    std::vector<Platform::Ref<Platform::GameObject>> _pieces;
    std::vector<Platform::Sequence> _sequences;
};

}  // namespace CrossAds
