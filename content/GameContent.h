#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "customization/SkinConfig.h"
#include "foundation/ConfigLibrary.h"
#include "gameplay/LevelConfig.h"
#include "platform/Ref.h"
#include "platform/Template.h"
#include "engagement/PushConfig.h"
#include "sound/SoundConfig.h"
#include "sound/SoundManagerConfig.h"

namespace Platform {
class GameObject;
}

namespace Content {

// The game's authored assets: the level list, the sound definitions, the config library and
// the templates of every scene piece. Each engine has its own (Get), loaded by its boot: the
// configs hold one run's state (the skins bought), the prototypes live in its scene, made there
// on first use.
class GameContent {
public:
    static GameContent& Get();

    // Reads the level list and makes the sounds. Levels the file's checks refuse are left out
    // with their reasons logged; when none is left (or the file cannot be read) the built-in
    // first level is played, so the game always starts. Loading again does nothing.
    bool Load(std::string& error);
    bool Loaded() const { return _loaded; }

    const std::vector<Configs::LevelConfig*>& Levels() const { return _levelPointers; }
    CoreConfigs::Configs::ConfigLibrary* Library() { return &_library; }
    SoundPool::SoundConfig* Stack() { return &_stack; }
    SoundPool::SoundConfig* Unstack() { return &_unstack; }
    SoundPool::SoundConfig* Explosion() { return &_explosion; }
    SoundPool::SoundConfig* Lose() { return &_lose; }
    SoundPool::SoundConfig* Music() { return &_music; }
    SoundPool::SoundConfig* Win() { return &_win; }
    SoundPool::SoundConfig* Click() { return &_click; }
    SoundPool::SoundConfig* Coins() { return &_coins; }
    SoundPool::SoundConfig* FlyBack() { return &_flyBack; }
    SoundPool::SoundConfig* Refuse() { return &_refuse; }
    ::Notifications::PushConfig* Push() { return &_push; }
    SoundPool::SoundManagerConfig* SoundManager() { return &_soundManager; }

    // Prototypes in the current engine's scene.
    Platform::GameObject* Prototype(const std::string& templateName);
    const Platform::Template* FindTemplate(const std::string& name) const;

private:
    struct Key {
        explicit Key() = default;
    };

public:
    // Made by Get only (its key is private): one per engine.
    explicit GameContent(Key);

private:
    void MakePrototypes();
    void MakeSounds();

    bool _loaded = false;
    std::vector<std::unique_ptr<Configs::LevelConfig>> _levels;
    std::vector<Configs::LevelConfig*> _levelPointers;
    CoreConfigs::Configs::ConfigLibrary _library;
    SoundPool::SoundConfig _stack, _unstack, _explosion, _lose, _music, _win;
    SoundPool::SoundConfig _click, _coins, _flyBack, _refuse;
    ::Notifications::PushConfig _push;  // the reminders' texts
    std::vector<std::unique_ptr<Customization::SkinConfig>> _skins;
    SoundPool::SoundManagerConfig _soundManager;
    std::vector<Platform::Template> _templates;
    std::vector<Platform::Ref<Platform::GameObject>> _prototypes;  // parallel to _templates
};

}  // namespace Content
