#include "content/GameContent.h"

#include <memory>

#include "content/BuiltInLevel.h"

#include "content/PieceTemplates.h"
#include "content/SceneTemplates.h"
#include "content/SkinCatalog.h"
#include "content/SphereKinds.h"
#include "gameplay/LevelsFile.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/EngineValue.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/audio/AudioDevice.h"
#include "sound/GameSounds.h"
#include "sound/SoundPlayer.h"

namespace Content {
namespace {
// The object every sound player is copied from: an audio source and the player that drives it.
Platform::Template SoundPlayerTemplate() {
    return {"SoundPlayer", [](Platform::Scene& scene) {
                Platform::GameObject* object = scene.CreateObject("SoundPlayer");
                object->AddComponent<Platform::AudioSource>();
                object->AddComponent<SoundPool::SoundPlayer>();
                return object;
            }};
}
}  // namespace

GameContent& GameContent::Get() {
    // The current engine's own (its prototypes live in its scene); without an engine, the tools'.
    static Platform::EngineValue<std::unique_ptr<GameContent>> content;
    auto& made = content.Get();
    if (!made) made = std::make_unique<GameContent>(Key{});
    return *made;
}

GameContent::GameContent(Key) {
    _templates.push_back(GroundTemplate());
    _templates.push_back(PlankTemplate());
    _templates.push_back(BombTemplate());
    for (int i = 0; i < static_cast<int>(SphereKinds.size()); ++i) _templates.push_back(SphereTemplate(i));
    _templates.push_back(RunnerTemplate());
    _templates.push_back(CloudTemplate());
    _prototypes.resize(_templates.size());
}

// The pointer leads into _templates, which is filled in the constructor and not changed
// afterwards, so it stays valid.
const Platform::Template* GameContent::FindTemplate(const std::string& name) const {
    for (const auto& t : _templates)
        if (t.name == name) return &t;
    return nullptr;
}

// Finds the template by name, builds its prototype if the slot is still empty, and returns the
// same object on later calls while the slot holds it. An unknown name is logged and gives null,
// which callers have to check.
Platform::GameObject* GameContent::Prototype(const std::string& templateName) {
    for (std::size_t i = 0; i < _templates.size(); ++i) {
        if (_templates[i].name != templateName) continue;
        if (!_prototypes[i]) _prototypes[i].Reset(Platform::Engine::Current().GetScene().CreatePrototype(_templates[i]));
        return _prototypes[i].Get();
    }
    Platform::Log::Error("No template named \"" + templateName + "\"");
    return nullptr;
}

void GameContent::MakeSounds() {
    // With nothing to hear (no sound device, the headless driver) the clips are only their
    // lengths: the sounds still start and end on time, and no time goes on making them.
    // Otherwise each is made while the game starts (see PendingClip): the first frame waits
    // for none of them, and a sound asked for before its clip is done starts when it is.
    const bool silent = Platform::AudioDevice::IsSilent();
    const SoundPool::GameSounds::Set quiet = silent ? SoundPool::GameSounds::Silent() : SoundPool::GameSounds::Set{};
    auto made = [silent](SoundPool::GameSounds::Clip (*make)()) {
        return silent ? nullptr : Platform::PendingClip::Start(std::make_unique<SoundPool::EffectRecipe>(make));
    };
    struct Def {
        SoundPool::SoundConfig* config;
        const char* uid;
        SoundPool::GameSounds::Clip clip;
        std::shared_ptr<Platform::PendingClip> pending;
        float volume;
        bool loop;
        int cap;
    } defs[] = {
        {&_stack, "sound_stack", quiet.stack, made(&SoundPool::GameSounds::MakeStack), 0.9f, false, 3},
        {&_unstack, "sound_unstack", quiet.unstack, made(&SoundPool::GameSounds::MakeUnstack), 0.8f, false, 2},
        {&_explosion, "sound_explosion", quiet.explosion, made(&SoundPool::GameSounds::MakeExplosion), 1.0f, false, 2},
        {&_lose, "sound_lose", quiet.lose, made(&SoundPool::GameSounds::MakeLose), 0.9f, false, 1},
        {&_win, "sound_win", quiet.win, made(&SoundPool::GameSounds::MakeWin), 0.85f, false, 1},
        {&_click, "sound_click", quiet.click, made(&SoundPool::GameSounds::MakeClick), 0.6f, false, 2},
        {&_coins, "sound_coins", quiet.coins, made(&SoundPool::GameSounds::MakeCoins), 0.7f, false, 1},
        {&_flyBack, "sound_flyback", quiet.flyBack, made(&SoundPool::GameSounds::MakeFlyBack), 0.6f, false, 3},
        {&_refuse, "sound_refuse", quiet.refuse, made(&SoundPool::GameSounds::MakeRefuse), 0.8f, false, 1},
        {&_music, "music_background", quiet.music,
         silent ? nullptr : Platform::PendingClip::Start(std::make_unique<SoundPool::MusicRecipe>()), 0.7355f, true, 1},
    };
    for (auto& d : defs) {
        if (d.pending && d.pending->Clip()) d.clip = d.pending->Clip();  // made at once (tests, tools)
        d.config->_uid = d.uid;
        d.config->_clips.clear();
        if (d.clip) d.config->_clips = {d.clip};
        d.config->_pending = d.clip ? nullptr : d.pending;
        d.config->_volume = d.volume;
        d.config->_loop = d.loop;
        d.config->_maxClipsInBackground = d.cap;
        _library.AddConfig(d.uid, d.config);
    }
    _soundManager._uid = "sound_manager";
    _soundManager._commonSoundPlayer = SoundPlayerTemplate();
    _library.AddConfig(_soundManager.Uid(), &_soundManager);
}

bool GameContent::Load(std::string&) {
    if (_loaded) return true;
    std::vector<Configs::LevelData> levels;
    std::string text;
    if (!Platform::Resources::LoadText("levels", text)) {
        Platform::Log::Error("The level list " + Platform::Resources::Root() + "/levels.json cannot be read");
    } else {
        // Each refused level is logged with its reason; the levels that pass are played.
        std::vector<std::string> problems;
        Configs::LevelsFile::Parse(text, SphereTemplateNames(), levels, &problems, "levels.json");
    }
    if (levels.empty()) {
        Platform::Log::Error("No level of levels.json can be played; the built-in first level is played instead");
        levels.push_back(BuiltInFirstLevel());
    }
    auto resolver = [](const std::string& name) { return GameContent::Get().Prototype(name); };
    for (auto& data : levels) {
        _levels.push_back(std::make_unique<Configs::LevelConfig>(std::move(data), resolver));
        _levelPointers.push_back(_levels.back().get());
        _library.AddConfig(_levels.back()->Uid(), _levels.back().get());
    }
    MakeSounds();
    _skins = RegisterSkins(_library);
    _push._uid = "push_reminders";
    _library.AddConfig(_push.Uid(), &_push);
    _loaded = true;
    return true;
}

}  // namespace Content
