#include "gameplay/LevelPhase.h"

namespace Controllers {

bool LevelPhases::Accepts(LevelPhase phase, LevelEntry entry) {
    using E = LevelEntry;
    switch (phase) {
        case LevelPhase::Building:
            return false;
        case LevelPhase::Playing:
            return true;
        case LevelPhase::Winning:
            // The plank is level and the win is due; a restart still takes the level back.
            return entry == E::BalanceCheck || entry == E::Win || entry == E::Restart;
        case LevelPhase::Skipping:
            // The levelling plank belongs to the skip: no check tilts it, nothing else ends it.
            return entry == E::Win;
        case LevelPhase::Lost:
            return entry == E::Restart || entry == E::InterstitialPoint;
        case LevelPhase::Transition:
            // The next level's own disbalance spheres land and tilt its plank meanwhile.
            return entry == E::BalanceCheck;
    }
    return false;
}

const char* LevelPhases::Name(LevelPhase phase) {
    switch (phase) {
        case LevelPhase::Building: return "building";
        case LevelPhase::Playing: return "playing";
        case LevelPhase::Winning: return "winning";
        case LevelPhase::Skipping: return "skipping";
        case LevelPhase::Lost: return "lost";
        case LevelPhase::Transition: return "transition";
    }
    return "?";
}

const char* LevelPhases::Name(LevelEntry entry) {
    switch (entry) {
        case LevelEntry::BalanceCheck: return "balance check";
        case LevelEntry::CheckWin: return "winning check";
        case LevelEntry::Win: return "win";
        case LevelEntry::Loss: return "loss";
        case LevelEntry::SkipPress: return "skip";
        case LevelEntry::SkipReward: return "skip reward";
        case LevelEntry::Restart: return "restart";
        case LevelEntry::InterstitialPoint: return "interstitial point";
        case LevelEntry::Placement: return "placement";
    }
    return "?";
}

}  // namespace Controllers
