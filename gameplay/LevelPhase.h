#pragma once

namespace Controllers {

// Where the level flow stands. Every way into the flow (a balance check, a win, a bomb, the skip
// button and its reward, a restart, the interstitial point, a sphere placement) asks the phase
// first; what does not fit the phase is refused whole, never half run.
//
//   Building -> Playing -> Winning  -> Transition -> Playing (the next level)
//                       -> Skipping -> Transition
//                       -> Lost     -> Playing (restart)
//   Winning -> Playing (a restart overtakes the pending win)
enum class LevelPhase {
    Building,    // the first level is being put together
    Playing,     // the level is in play
    Winning,     // a check found the plank balanced; the win waits for its tilt to end
    Skipping,    // a watched skip video: the plank levels out before the win
    Lost,        // a bomb went off; only a restart leads on
    Transition,  // the win sequence: runner and camera move to the next level
};

enum class LevelEntry {
    BalanceCheck,       // a check's tilt of the plank
    CheckWin,           // a check that found both arms loaded and equal starts the win
    Win,                // ActivateWinState
    Loss,               // an exploding bomb
    SkipPress,          // the skip button asks for a video
    SkipReward,         // the watched video's reward levels the plank
    Restart,            // the restart buttons
    InterstitialPoint,  // the HUD buttons come back (end of the win, an interstitial's answer)
    Placement,          // a sphere picked up or released by the player
};

class LevelPhases {
public:
    static bool Accepts(LevelPhase phase, LevelEntry entry);
    static const char* Name(LevelPhase phase);
    static const char* Name(LevelEntry entry);
};

}  // namespace Controllers
