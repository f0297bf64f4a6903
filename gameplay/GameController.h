#pragma once
#include <string>
#include <vector>

#include "foundation/ConfigLibrary.h"
#include "gameplay/BalanceRule.h"
#include "gameplay/LevelConfig.h"
#include "gameplay/LevelPhase.h"
#include "persistence/GameRecordKeeper.h"
#include "persistence/PlayerSettings.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/ServiceSlot.h"
#include "platform/TweenSequence.h"

namespace Platform {
class Transform;
}
namespace Pools {
class LevelDetail;
}
namespace SoundPool {
class SoundConfig;
}

namespace Controllers {

class BombController;
class CameraController;
class HumanController;
class SphereController;
class StickTrigger;

// Runs the game while its scene lives: reads the saved record, hands the saved settings to
// their services, builds levels from pooled pieces one `_distance` apart along +x, runs the
// balance rule and the win, loss, restart and skip flows. It keeps the saved record: a save
// writes the progress and each setting as its service holds it then.
class GameController : public GameRecordKeeper {
public:
    // Authored.
    Platform::Transform* _map = nullptr;
    Platform::Transform* _spheresHolder = nullptr;
    std::vector<Configs::LevelConfig*> _levels;
    float _distance = 12;
    float _deltaAngle = 6, _minBorder = 4, _maxBorder = 9;
    float _cameraTimer = 2;
    float _spawnWidth = 1.1f;
    // A row longer than four wraps: each further row stands this much nearer the camera and
    // this much further left. The scene sets what keeps its rows clear of each other.
    float _rowDepth = 1.7f, _rowShift = 0.2f;
    Pools::LevelDetail* _plankTemplate = nullptr;
    Pools::LevelDetail* _groundTemplate = nullptr;
    Pools::LevelDetail* _bombTemplate = nullptr;
    HumanController* _character = nullptr;
    SoundPool::SoundConfig* _loseSound = nullptr;
    SoundPool::SoundConfig* _backgroundMusic = nullptr;
    SoundPool::SoundConfig* _stackSound = nullptr;
    SoundPool::SoundConfig* _unstackSound = nullptr;
    CoreConfigs::Configs::ConfigLibrary* _library = nullptr;

    // The level flow's news, for the parts that show it (feel, tips, prompts, the HUD): they
    // subscribe instead of reading the phase every frame.
    // Raised once a level's pieces are all in place, before its first frame of play.
    Platform::Event<> LevelBuilt;
    // Raised on every move to another phase, with the new phase (already current).
    Platform::Event<LevelPhase> PhaseChanged;
    // Raised when a level is won (true: by a watched skip video), before the next one is built.
    Platform::Event<bool> Won;
    // Raised when a bomb has lost the level.
    Platform::Event<> Lost;
    // Raised when the player takes a sphere in hand, and when it leaves the hand (released,
    // cancelled, or back in its pool), with that sphere.
    Platform::Event<SphereController*> DragStarted;
    Platform::Event<SphereController*> DragEnded;

    static GameController* Instance() { return _instance.Get(); }
    bool ReadyToBoom() const { return _readyToBoom; }
    // The player's music choice, where the sound manager keeps it (whatever a video holds).
    bool MusicEnabled() const;
    void SetMusicEnabled(bool enabled);
    // The player's language choice, kept here and saved with the game.
    const std::string& Localization() const override { return _localization; }
    void SetLocalization(const std::string& language) override { _localization = language; }
    Platform::Transform* PlankTransform() const { return _plankTransform; }
    // The reminder hour and switch as saved, handed to the reminder schedule when the game
    // starts; from then on the schedule holds them and a save reads them there.
    int HourForSendPush() const { return _hourForSendPush; }
    void SetHourForSendPush(int hour) { _hourForSendPush = hour; }
    bool PushEnabled() const { return _pushEnabled; }
    void SetPushEnabled(bool enabled) { _pushEnabled = enabled; }
    int FakeLevel() const { return _fakeLevel; }
    int LevelId() const { return _levelId; }
    // The level is over or changing: sphere input is refused. A read of the phase.
    bool DebriefingIsOn() const { return !LevelPhases::Accepts(_phase, LevelEntry::Placement); }
    // A bomb lost the level and no restart has come yet. A read of the phase.
    bool LoseActivated() const { return _phase == LevelPhase::Lost; }

    LevelPhase Phase() const { return _phase; }
    // Asks the phase whether an entry fits now; a refusal is a debug line naming both.
    bool Accepts(LevelEntry entry) const;
    BalanceSide Verdict() const { return _verdict; }
    const std::vector<StickTrigger*>& LeftTriggers() const { return _leftTriggers; }
    const std::vector<StickTrigger*>& RightTriggers() const { return _rightTriggers; }
    // The plank stick of a slot (see StickSlots), or null.
    StickTrigger* StickOfSlot(int slot) const;
    const std::vector<SphereController*>& Spheres() const { return _spheres; }
    const std::vector<BombController*>& Bombs() const { return _bombs; }
    // The pieces of the level in play, and those of the level before while it waits for recycling.
    const std::vector<Pools::LevelDetail*>& LevelDetails() const { return _levelDetails; }
    const std::vector<Pools::LevelDetail*>& LastLevelDetails() const { return _lastLevelDetails; }
    bool HasLastLevelDetails() const { return _hasLastLevelDetails; }
    // The number the player sees, for a save or a test that starts further on.
    void SetFakeLevel(int fake) { _fakeLevel = fake; }
    // The next level's place, one `_distance` to the right of the current one.
    void AdvanceLevelPosition() { _currentLevelPosition += Platform::Vec3{_distance, 0, 0}; }
    // Arms or disarms the bombs, as the first check after a build or a restart does.
    void SetReadyToBoom(bool ready) { _readyToBoom = ready; }

    void GenerateLevel(int levelId);
    void RecycleMap();
    void CheckBalance();

    void ActivateWinState(bool skipped);
    void ActivateLoseState();
    void RestartLevel();
    void SkipLevel();
    void ActivateSkipLvl();
    void ShowInterstitial();
    void InstanceOnInterstitialRewardComplete();
    void Save() override;
    // The player's settings as their services hold them now: what a save writes.
    PlayerSettings Settings() const;
    void PlayStack();
    void PlayUnstack();
    void PlayBackgroundMusic();
    void SendAnalyticsStartLevelEvent();
    void SendAnalyticsFinishLevelEvent(bool success, bool skipped);

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    unsigned UpdateNeeds() const override { return 0; }

private:
    void MoveTo(LevelPhase next);
    // Restart and skip shown as interactable exactly when the phase accepts their press.
    void ShowPhaseButtons();
    void Own(Platform::Sequence seq);
    void EndWinSequence(bool skipped);
    void PlacePlayerSpheres(const Configs::LevelConfig& config, Platform::Vec3 origin);
    void PlaceDisbalance(Configs::LevelConfig& config);
    void PlayPlankClip(const char* clip);

    Platform::Vec3 _currentLevelPosition{};
    CameraController* _cam = nullptr;
    std::vector<BombController*> _bombs;
    std::vector<Pools::LevelDetail*> _lastLevelDetails;
    bool _hasLastLevelDetails = false;
    std::vector<Pools::LevelDetail*> _levelDetails;
    Platform::Transform* _plankTransform = nullptr;
    std::vector<StickTrigger*> _leftTriggers, _rightTriggers;
    BalanceSide _verdict = BalanceSide::Balance;
    std::vector<SphereController*> _spheres;
    int _levelId = 0;
    int _fakeLevel = 0;
    bool _readyToBoom = false;
    std::string _localization;  // the chosen language's name; empty until one is chosen
    // As saved, until the game's start hands them to their services.
    bool _pushEnabled = true;
    int _hourForSendPush = -1;
    bool _vibrationEnable = true;

    static constexpr int NoSkipAsked = -1;
    int _skipAskedFor = NoSkipAsked;  // the level (as the player counts) a skip video was asked for
    LevelPhase _phase = LevelPhase::Building;
    // The timelines the current phase started; leaving the phase kills them.
    std::vector<Platform::Sequence> _phaseTimelines;

    static inline Platform::ServiceSlot<GameController> _instance;
};

}  // namespace Controllers
