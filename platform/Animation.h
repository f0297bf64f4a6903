#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace Platform {

// Named animation clips on an object. A clip is a sampler that poses the object's subtree
// for a time into the clip; clips are authored in code by the content.
class Animation : public Component {
public:
    struct Clip {
        std::string name;
        float length = 1;  // seconds
        bool loop = false;
        std::function<void(GameObject& root, float time)> sample;
    };

    void AddClip(Clip clip) { _clips.push_back(std::move(clip)); }
    // Starts a clip from its beginning; false (and a warning) when there is no such clip.
    bool Play(const std::string& name);
    void Stop() { _playing = nullptr; }
    bool IsPlaying() const { return _playing != nullptr; }
    bool IsPlaying(const std::string& name) const { return _playing && _playing->name == name; }
    const std::string& CurrentClip() const { return _current; }  // last clip played
    float ClipTime() const { return _time; }
    bool HasClip(const std::string& name) const;

protected:
    void Update() override;
    unsigned UpdateNeeds() const override { return NeedsUpdate; }

private:
    std::vector<Clip> _clips;
    const Clip* _playing = nullptr;
    std::string _current;
    float _time = 0;
};

}  // namespace Platform
