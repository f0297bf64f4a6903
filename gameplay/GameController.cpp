/*
 * Runs the level loop as a phase machine: it builds a level from pooled pieces, judges the plank's
 * balance and carries a win, loss, restart or skip through a timed sequence. Those entries first
 * ask Accepts whether the phase allows them, and MoveTo kills the timelines of the phase being
 * left. A win builds the next level while the old pieces wait in _lastLevelDetails; RecycleMap
 * pools them once the camera has moved. Awake restores the saved progress and settings that Start
 * builds on.
 */
#include "gameplay/GameController.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "foundation/ObjectPool.h"
#include "foundation/Vibration.h"
#include "gameplay/BombController.h"
#include "gameplay/CameraController.h"
#include "gameplay/HumanController.h"
#include "gameplay/LevelFlowServices.h"
#include "gameplay/PlankSystem.h"
#include "gameplay/SphereController.h"
#include "gameplay/StickSlots.h"
#include "gameplay/StickTrigger.h"
#include "persistence/LevelNumbers.h"
#include "persistence/DataController.h"
#include "platform/Animation.h"
#include "platform/Camera.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Fail.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TweenManager.h"
#include "platform/services/Analytics.h"
#include "sound/SoundManager.h"

using namespace Platform;

namespace Controllers {
namespace {
// The parts above the level flow, when the scene has them.
LevelFlowServices* Flow() { return LevelFlowServices::Instance(); }
constexpr float PlankOffsetX = 0.065f;
constexpr float DisbalanceDepth = -0.264f;
// Player spheres per row; a fifth sphere opens the second row.
constexpr int RowLength = 4;
constexpr float RestartMusicVolume = 0.7355f;
const char* TrueText(bool value) { return value ? "True" : "False"; }
}  // namespace

void GameController::Awake() {
    // The newest controller wins: an earlier one still registered loses its whole object before
    // this one takes its place.
    if (GameController* other = _instance.Get(); other && other != this) Owner().GetScene().Destroy(&other->Owner());
    _instance.Reset(this);
    BecomeTheKeeper();
    // LoadLibrary logs an error on a second call, so a controller created later under the same
    // engine has to ask first.
    if (!CoreConfigs::Configs::ConfigLibrary::IsLoaded()) CoreConfigs::Configs::ConfigLibrary::LoadLibrary(_library);
    if (Camera* main = Camera::Main()) _cam = main->Owner().GetComponent<CameraController>();

    const GameData data = DataController::LoadGame();
    const PlayerSettings saved = PlayerSettings::Of(data);
    _localization = saved.language;
    _pushEnabled = saved.pushEnabled;
    _hourForSendPush = saved.pushHour;
    _vibrationEnable = saved.vibrationOn;
    // The level number is never taken below the saved list index: currentLevel 7 with fakeLevel 3
    // gives 7, before the clamp.
    _fakeLevel = LevelNumbers::Clamped(std::max(data.currentLevel, data.fakeLevel), "level number");
    // _levelId indexes the level list and wraps at its end; _fakeLevel is the number shown to the
    // player and keeps growing.
    _levelId = data.currentLevel;
    _currentLevelPosition = {};
    // A level list that became shorter than the saved progress: start over at the first
    // level, keeping the number the player has reached.
    if (_levelId < 0 || _levelId >= static_cast<int>(_levels.size())) {
        // An empty list gets no warning here. Index 0 is out of range for it too, so
        // GenerateLevel's own check stops the build.
        if (!_levels.empty())
            Log::Warning("Saved level " + std::to_string(_levelId) + " is not in the level list of " +
                         std::to_string(_levels.size()) + "; starting at the first level");
        _levelId = 0;
    }

    // Set here rather than in Start because PlayBackgroundMusic, called from Start, reads the
    // music switch.
    SoundPool::SoundManager* sound = SoundPool::SoundManager::Instance();
    sound->SetMusicEnabled(saved.musicOn);
    sound->SetSoundEnabled(saved.soundOn);
}

void GameController::Start() {
    Vibration::VibrationEnable = _vibrationEnable;
    if (auto* flow = Flow()) flow->GameStarted(*this);

    GenerateLevel(_levelId);
    MoveTo(LevelPhase::Playing);
    PlayBackgroundMusic();
}

void GameController::OnDisable() {
    if (auto* flow = Flow()) flow->GameStopped();
}

// Picks the arm by the slot's side, then the stick by its place on that arm. Callers must expect
// null, which is the answer for a slot beyond the sticks the current plank offers.
StickTrigger* GameController::StickOfSlot(int slot) const {
    const int index = StickSlots::ArmIndex(slot);
    const auto& list = StickSlots::IsRight(slot) ? _rightTriggers : _leftTriggers;
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(index)];
}

// Logs each refusal. ShowPhaseButtons asks LevelPhases directly instead, so refreshing the buttons
// writes no refusals to the log.
bool GameController::Accepts(LevelEntry entry) const {
    if (LevelPhases::Accepts(_phase, entry)) return true;
    Log::Info(std::string("Refused while ") + LevelPhases::Name(_phase) + ": " + LevelPhases::Name(entry));
    return false;
}

void GameController::MoveTo(LevelPhase next) {
    // A move to the current phase changes nothing: a restart during play kills no timeline and
    // raises no event.
    if (next == _phase) return;
    // A timeline belongs to the phase that started it: what it has not done yet must not reach
    // the phase that follows (a pending win after a restart, a loss's debriefing over a new try).
    for (Sequence& seq : _phaseTimelines) seq.Kill();
    // The sequence whose callback led here may be among those killed. The win and skip paths make
    // such a call their last step, so they lose nothing by it.
    _phaseTimelines.clear();
    // Set before the buttons and the event, so that listeners asking Accepts already get the
    // answers of the new phase.
    _phase = next;
    ShowPhaseButtons();
    PhaseChanged.Raise(next);
}

void GameController::ShowPhaseButtons() {
    // A button shows as pressable exactly when the phase would take its press.
    if (auto* flow = Flow())
        flow->SetButtonsInteractable(LevelPhases::Accepts(_phase, LevelEntry::Restart),
                                     LevelPhases::Accepts(_phase, LevelEntry::SkipPress));
}

// Hands a timeline to the current phase. Call it after MoveTo; a timeline owned before would be
// killed by the very phase change it belongs to.
void GameController::Own(Sequence seq) {
    // Restarts in play add one each: those already over are dropped.
    std::erase_if(_phaseTimelines, [](const Sequence& s) { return !s.IsActive(); });
    _phaseTimelines.push_back(std::move(seq));
}

// Builds the level at _currentLevelPosition. Every piece taken from the pool is recorded in
// _levelDetails, because that list becomes _lastLevelDetails at the next build and is what
// RecycleMap gives back; a piece left out of it would stay in the scene.
void GameController::GenerateLevel(int levelId) {
    if (auto* flow = Flow()) flow->LevelBuilding();
    if (_hasLastLevelDetails && !_lastLevelDetails.empty()) {
        // The level before this one has not been recycled yet: keep its pieces with it, so
        // none of them is lost from the pool.
        Log::Warning("A level was built before the one it replaces was recycled");
        _lastLevelDetails.insert(_lastLevelDetails.end(), _levelDetails.begin(), _levelDetails.end());
    } else {
        _lastLevelDetails = _levelDetails;
    }
    _hasLastLevelDetails = true;
    _levelDetails.clear();
    FULCRUM_FAIL_IF(levelId < 0 || levelId >= static_cast<int>(_levels.size()),
                    "No level " + std::to_string(levelId) + " to build");
    Configs::LevelConfig& config = *_levels[static_cast<std::size_t>(levelId)];
    const Vec3 origin = _currentLevelPosition;
    config.CheckForErrors();
    auto* pool = Pools::ObjectPool::Instance();

    // Two grounds, half a distance to either side of the origin: with a distance of 10 they stand
    // at +5 and -5. Only x is set; height and depth stay as the piece has them.
    for (float side : {0.5f, -0.5f}) {
        if (Pools::LevelDetail* ground = pool->Pop(_groundTemplate)) {
            Vec3 p = ground->GetTransform().Position();
            ground->GetTransform().SetPosition({origin.x + side * _distance, p.y, p.z});
            _levelDetails.push_back(ground);
        }
    }

    Pools::LevelDetail* plank = pool->Pop(_plankTemplate);
    FULCRUM_FAIL_IF_NULL(plank, "The plank template is missing; the level cannot be built");
    _levelDetails.push_back(plank);
    _plankTransform = &plank->GetTransform();
    Vec3 pp = _plankTransform->Position();
    _plankTransform->SetPosition({origin.x + PlankOffsetX, pp.y, pp.z});
    // StickOfSlot reads these lists, so they must be the new plank's before the sticks are hidden
    // and the disbalance spheres placed below.
    if (auto* system = plank->Owner().GetComponent<PlankSystem>()) {
        _leftTriggers = system->LeftTriggers();
        _rightTriggers = system->RightTriggers();
    }

    const auto& sticks = config.Sticks();
    for (int i = 0; i < static_cast<int>(sticks.size()) && i < StickSlots::Count; ++i) {
        // A false entry in the config hides its stick; slots that are no stick are passed over.
        if (!StickSlots::IsStick(i) || sticks[static_cast<std::size_t>(i)]) continue;
        if (StickTrigger* stick = StickOfSlot(i)) stick->Owner().SetActive(false);
    }

    if (config.Disbalanced()) PlaceDisbalance(config);

    // Spheres of the level just played leave the holder before it moves, otherwise they would
    // travel with it to the new level. Re-parenting shrinks the child count, which ends the loop.
    if (_spheresHolder) {
        while (_spheresHolder->ChildCount() > 0) _spheresHolder->GetChild(0)->SetParent(_map);
        Vec3 h = _spheresHolder->Position();
        _spheresHolder->SetPosition({origin.x, h.y, h.z});
    }
    // Holds the player's spheres only. Disbalance spheres are not added, so a restart does not
    // send them to a start position.
    _spheres.clear();
    PlacePlayerSpheres(config, origin);

    _bombs.clear();
    if (auto bombs = config.Bombs()) {
        for (const Vec3& b : *bombs) {
            Pools::LevelDetail* piece = pool->Pop(_bombTemplate);
            if (!piece) continue;
            // Recorded before the component check, so a piece without a BombController still
            // returns to the pool.
            _levelDetails.push_back(piece);
            auto* bomb = piece->Owner().GetComponent<BombController>();
            if (!bomb) continue;
            bomb->SetParameters(b);
            // SetParameters put the bomb at its config position, which is relative to the level. A
            // bomb at x 2 in a level at x 10 ends at 12.
            piece->GetTransform().SetPosition(piece->GetTransform().Position() + origin);
            _bombs.push_back(bomb);
        }
    }

    if (auto* flow = Flow()) flow->ShowLevelNumber(_fakeLevel);
    SendAnalyticsStartLevelEvent();
    // Raised last, when the lists of pieces, spheres and bombs are complete.
    LevelBuilt.Raise();
}

void GameController::PlaceDisbalance(Configs::LevelConfig& config) {
    if (config.RandomDisbalance()) config.RandomizeDisbalance();
    auto* pool = Pools::ObjectPool::Instance();
    std::map<int, int> perSlot;
    for (const Configs::BallOnLevel& entry : config.DisBalls()) {
        // In a disbalance entry ballAmount holds the slot number, not a count; each entry places
        // one sphere.
        const int slot = entry.ballAmount;
        StickTrigger* stick = StickOfSlot(slot);
        if (!stick) {
            Log::Error("Disbalance sphere on slot " + std::to_string(slot) + " names no stick; it is left out");
            continue;
        }
        auto* detail = entry.ballTemplate ? entry.ballTemplate->GetComponent<Pools::LevelDetail>() : nullptr;
        Pools::LevelDetail* piece = detail ? pool->Pop(detail) : nullptr;
        if (!piece) {
            Log::Error("Disbalance sphere without a sphere template; it is left out");
            continue;
        }
        // Counts only spheres really placed, so an entry left out leaves no gap. The first sphere
        // of a slot starts 1 unit above the stick, the second 2.
        const int n = ++perSlot[slot];
        _levelDetails.push_back(piece);
        Vec3 s = stick->GetTransform().Position();
        piece->GetTransform().SetPosition({s.x, s.y + static_cast<float>(n), DisbalanceDepth});
        if (auto* sphere = piece->Owner().GetComponent<SphereController>()) {
            sphere->SetDragable(false);
            sphere->StartMovingDown();
        }
    }
}

void GameController::PlacePlayerSpheres(const Configs::LevelConfig& config, Vec3 /*origin*/) {
    auto* pool = Pools::ObjectPool::Instance();
    const int m = std::min(config.GetFullAmount(), RowLength);
    // The first row's length fixes the left edge for all rows. Six spheres at a spawn width of 1
    // give m = 4 and x0 = -2, so the first row stands at -2, -1, 0 and 1.
    const float x0 = -0.5f * _spawnWidth * static_cast<float>(m);
    int c = 0, r = 0;
    for (const Configs::BallOnLevel& entry : config.Spheres()) {
        auto* detail = entry.ballTemplate ? entry.ballTemplate->GetComponent<Pools::LevelDetail>() : nullptr;
        for (int i = 0; i < entry.ballAmount; ++i) {
            // The fifth sphere gets c = 0 and r = 1: it starts again at x0, moved left by one row
            // shift and back by one row depth.
            if (c == RowLength) {
                ++r;
                c = 0;
            }
            Pools::LevelDetail* piece = detail ? pool->Pop(detail) : nullptr;
            if (!piece) {
                Log::Error("A sphere of the level has no template; it is left out");
                // The rest of the entry shares the same template, so it is dropped as well. The
                // column has not advanced, and the next entry fills the place.
                break;
            }
            _levelDetails.push_back(piece);
            // The parent comes first because the position below is local to the holder, which
            // GenerateLevel has already moved to the level's origin.
            piece->GetTransform().SetParent(_spheresHolder);
            piece->GetTransform().SetLocalPosition(
                {x0 + _spawnWidth * static_cast<float>(c) - _rowShift * static_cast<float>(r), 0,
                 -_rowDepth * static_cast<float>(r)});
            if (auto* sphere = piece->Owner().GetComponent<SphereController>()) {
                // A pooled sphere may have served as a disbalance sphere, which cannot be dragged.
                sphere->SetDragable(true);
                // Has to follow the placement, since a restart sends the sphere back through
                // GoToStart.
                sphere->SetStartPosition();
                _spheres.push_back(sphere);
            }
            ++c;
        }
    }
}

// Pushing a piece deactivates it, so this waits until the camera has left the old level; earlier,
// that level would vanish in view.
void GameController::RecycleMap() {
    auto* pool = Pools::ObjectPool::Instance();
    for (Pools::LevelDetail* piece : _lastLevelDetails) pool->Push(piece);
    _lastLevelDetails.clear();
    _hasLastLevelDetails = false;
    Engine::Current().ReleaseUnusedAssets();
}

void GameController::CheckBalance() {
    if (!Accepts(LevelEntry::BalanceCheck)) return;
    // Left lengths are negative, so subtracting makes both sums positive: length -2 with mass 3
    // gives 6 on the left, and length 3 with mass 2 gives 6 on the right, which balances.
    float left = 0, right = 0;
    for (StickTrigger* s : _leftTriggers)
        if (s->Occupied()) left -= static_cast<float>(BalanceRule::Moment(s->_length, s->SphereMass()));
    for (StickTrigger* s : _rightTriggers)
        if (s->Occupied()) right += static_cast<float>(BalanceRule::Moment(s->_length, s->SphereMass()));
    Log::Info(std::to_string(static_cast<int>(left)) + "/" + std::to_string(static_cast<int>(right)));

    const BalanceVerdict verdict = BalanceRule::Judge(left, right, {_deltaAngle, _minBorder, _maxBorder});
    _verdict = verdict.side;
    const float z = verdict.angle;

    Sequence seq = Tweens().NewSequence();
    seq.SetLink(*this);  // a destroyed controller hears none of its callbacks
    // Float noise of a level plank must not read as a new target; a right-heavy target (negative)
    // never equals an angle read in [0, 360) and so always gets its rotation.
    if (_plankTransform && std::fabs(_plankTransform->LocalEulerAngles().z - z) > 1e-3f)
        seq.Append(Tweens().RotateLocal(_plankTransform->Owner(), {0, 0, z}, 1.0f).SetEase(Ease::OutSine));
    // Appended behind the rotation, so bombs arm only once the plank has finished turning.
    if (!_readyToBoom)
        seq.AppendCallback([this] {
            _readyToBoom = true;
        });
    if (verdict.win && Accepts(LevelEntry::CheckWin)) {
        MoveTo(LevelPhase::Winning);
        // Also behind the rotation: the win is declared when the plank has come to rest, and a
        // restart in between cancels it.
        seq.AppendCallback([this] {
            ActivateWinState(false);
        });
        // Only the winning sequence is owned. A plain tilt is not, so a phase change lets the
        // plank finish its turn.
        Own(seq);
    }
}

// Common end of a balanced plank and of a skip. The steps up to Save run at once; the sequence
// after them only plays the passage to the new level.
void GameController::ActivateWinState(bool skipped) {
    if (!Accepts(LevelEntry::Win)) return;
    // Sent before the counters advance, so the event carries the number of the level just
    // finished.
    SendAnalyticsFinishLevelEvent(true, skipped);
    MoveTo(LevelPhase::Transition);  // the restart and skip buttons go inactive
    Won.Raise(skipped);
    // In a list of 50 levels, _levelId goes from 49 back to 0 while _fakeLevel goes on from 49 to
    // 50.
    ++_levelId;
    if (_fakeLevel < LevelNumbers::MaxLevel) ++_fakeLevel;
    if (_levelId >= static_cast<int>(_levels.size())) _levelId = 0;
    // GenerateLevel reads the position, so it must advance first or the new level would be built
    // over the old one.
    AdvanceLevelPosition();
    if (auto* flow = Flow()) flow->LevelPassed();
    GenerateLevel(_levelId);
    // Saved before the celebration starts, so quitting during it keeps the progress.
    Save();
    // Coins are earned by play: a level skipped by a video earns none.
    if (!skipped)
        if (auto* flow = Flow()) flow->EarnWinCoins();

    // Times count from the start of the sequence. With _cameraTimer at 2, the run starts at 0.5
    // and is given 3, the camera starts at 1.5 and is given 2, and EndWinSequence comes at 3.5,
    // when both are due to end.
    Sequence seq = Tweens().NewSequence();
    seq.SetLink(*this);
    seq.InsertCallback(0, [] {
        if (auto* flow = Flow()) flow->Confetti();
    });
    seq.InsertCallback(0.5f, [this] {
        if (_character) _character->StartRun(_distance, _cameraTimer + 1);
    });
    seq.InsertCallback(1.0f, [] {
        if (auto* flow = Flow()) flow->Smiles();
    });
    seq.InsertCallback(1.5f, [this] {
        if (_cam) _cam->MoveToNextLevel(_distance, _cameraTimer);
    });
    seq.InsertCallback(_cameraTimer + 1.5f, [this, skipped] {
        EndWinSequence(skipped);
    });
    Own(seq);
}

void GameController::EndWinSequence(bool skipped) {
    // Recycled before play opens, so the next build finds the previous level already handed back.
    RecycleMap();
    MoveTo(LevelPhase::Playing);
    if (skipped)
        InstanceOnInterstitialRewardComplete();
    else
        ShowInterstitial();
}

// The Animation may sit on the plank or on a parent. Without a plank or an Animation, nothing is
// played.
void GameController::PlayPlankClip(const char* clip) {
    if (!_plankTransform) return;
    if (auto* anim = _plankTransform->Owner().GetComponentInParent<Animation>()) anim->Play(clip);
}

void GameController::ActivateLoseState() {
    if (!Accepts(LevelEntry::Loss)) return;
    MoveTo(LevelPhase::Lost);
    Sequence seq = Tweens().NewSequence();
    seq.SetLink(*this);
    seq.AppendInterval(0.5f);
    seq.AppendCallback([this] {
        PlayPlankClip("PlankFall");
    });
    seq.AppendInterval(1.25f);
    seq.AppendCallback([this] {
        auto* sound = SoundPool::SoundManager::Instance();
        sound->PlayEffect(_loseSound);
        sound->ChangeVolume(_backgroundMusic, 0, 0.3f);
    });
    // Inserted at an absolute time: the debriefing opens at 1.0, between the plank's fall at 0.5
    // and the losing sound at 1.75, though it is written last.
    seq.InsertCallback(1.0f, [this] {
        if (auto* flow = Flow()) flow->ShowDebriefing(_fakeLevel + 1);
    });
    Own(seq);
    // Disarms the bombs, so the falling plank sets off no second one; a restart arms them again.
    _readyToBoom = false;
    SendAnalyticsFinishLevelEvent(false, false);
    Lost.Raise();
}

void GameController::RestartLevel() {
    if (!Accepts(LevelEntry::Restart)) return;
    // Taken before MoveTo, because afterwards the phase is Playing and the loss can no longer be
    // told.
    const bool afterLoss = LoseActivated();
    // From a loss or a pending win: what those timelines have not done yet is dropped.
    MoveTo(LevelPhase::Playing);
    SendAnalyticsFinishLevelEvent(false, false);
    SendAnalyticsStartLevelEvent();
    if (auto* flow = Flow()) flow->ShowLevelNumber(_fakeLevel);

    Sequence seq = Tweens().NewSequence();
    seq.SetLink(*this);
    seq.AppendCallback([this] {
        SoundPool::SoundManager::Instance()->ChangeVolume(_backgroundMusic, RestartMusicVolume, 0.3f);
    });
    if (afterLoss)
        seq.AppendCallback([this] {
            PlayPlankClip("PlankBack");
        });
    // Bombs that went off are made whole before arming; ResetBomb leaves those still standing
    // alone.
    seq.AppendCallback([this] {
        for (BombController* bomb : _bombs) bomb->ResetBomb();
        _readyToBoom = true;
    });

    for (SphereController* sphere : _spheres) sphere->GoToStart(true);
    for (StickTrigger* s : _leftTriggers) s->ResetOccupationState(true);
    for (StickTrigger* s : _rightTriggers) s->ResetOccupationState(true);

    // Gives the spheres a second to travel back. The check then turns the plank to the tilt that
    // the reset sticks call for.
    seq.AppendInterval(1.0f);
    seq.AppendCallback([this] {
        CheckBalance();
    });
    Own(seq);
}

void GameController::SkipLevel() {
    // A level already ending is not offered a video whose reward would then be refused.
    if (!Accepts(LevelEntry::SkipPress)) return;
    // Remembers the level on screen, since the reward arrives later through ActivateSkipLvl and
    // the level may have changed by then.
    _skipAskedFor = _fakeLevel;
    if (auto* flow = Flow()) flow->ShowSkipVideo();
}

void GameController::ActivateSkipLvl() {
    if (!_plankTransform || !Accepts(LevelEntry::SkipReward)) return;
    // A video asked for on a level that was won while it played skips no other level.
    const int askedFor = std::exchange(_skipAskedFor, NoSkipAsked);
    // Asked for at _fakeLevel 4 and won during the video, the level is now 5 and the reward is
    // refused. A reward with no recorded request skips the current level.
    if (askedFor != NoSkipAsked && askedFor != _fakeLevel) {
        Log::Info("Level skip refused: the video was asked for on level " + std::to_string(askedFor + 1));
        return;
    }
    MoveTo(LevelPhase::Skipping);
    Sequence seq = Tweens().NewSequence();
    seq.SetLink(*this);
    // The plank is levelled first; the skip then takes the ordinary win path, but with the flag
    // that withholds the coins.
    seq.Append(Tweens().RotateLocal(_plankTransform->Owner(), {0, 0, 0}, 1.0f).SetEase(Ease::OutSine));
    seq.OnComplete([this] {
        ActivateWinState(true);
    });
    Own(seq);
}

void GameController::ShowInterstitial() { InstanceOnInterstitialRewardComplete(); }

void GameController::InstanceOnInterstitialRewardComplete() {
    if (!Accepts(LevelEntry::InterstitialPoint)) return;
    ShowPhaseButtons();  // back on the new level
}

// Gathers the settings afresh and joins them with the progress, so a save made at a win also keeps
// a sound or vibration switch changed during play.
void GameController::Save() { DataController::SaveGame(Settings().WithProgress(_levelId, _fakeLevel)); }

PlayerSettings GameController::Settings() const {
    const auto* sound = SoundPool::SoundManager::Instance();
    PlayerSettings settings;
    // The player's own music choice, not the switch a rewarded video may hold off: saving that
    // would turn the player's music off for good.
    settings.musicOn = sound->PlayerMusicChoice();
    settings.soundOn = sound->SoundEnabled();
    settings.vibrationOn = Vibration::VibrationEnable;
    // The reminder schedule stands above the level flow: the flow's wiring reads it. Without
    // one, the saved switch and hour stay as they were.
    settings.pushEnabled = _pushEnabled;
    settings.pushHour = _hourForSendPush;
    // Comes after the two saved values, so that a schedule present in the flow overrides them.
    if (const LevelFlowServices* flow = Flow()) flow->ReadReminders(settings);
    settings.language = _localization;
    return settings;
}

bool GameController::MusicEnabled() const { return SoundPool::SoundManager::Instance()->PlayerMusicChoice(); }

void GameController::SetMusicEnabled(bool enabled) { SoundPool::SoundManager::Instance()->SetMusicEnabled(enabled); }

void GameController::PlayStack() { SoundPool::SoundManager::Instance()->PlayEffect(_stackSound); }

void GameController::PlayUnstack() {
    SoundPool::SoundManager::Instance()->PlayEffect(_unstackSound);
}

void GameController::PlayBackgroundMusic() {
    auto* sound = SoundPool::SoundManager::Instance();
    // Asks the effective switch, not the player's choice that Settings saves, so music held off by
    // a video does not start here.
    if (sound->MusicEnabled()) sound->PlayMusic(_backgroundMusic);
}

void GameController::SendAnalyticsStartLevelEvent() {
    Analytics::CustomEvent("start_level", {{"success", std::string("true")}, {"level_number", _fakeLevel + 1}});
}

// A skip is reported as a success with the skipped flag; a loss and a restart both report failure.
// The level number counts from 1, so _fakeLevel 4 is sent as 5.
void GameController::SendAnalyticsFinishLevelEvent(bool success, bool skipped) {
    Analytics::CustomEvent("end_level", {{"level_number", _fakeLevel + 1},
                                         {"success", std::string(TrueText(success))},
                                         {"skipped", std::string(TrueText(skipped))}});
}

}  // namespace Controllers
