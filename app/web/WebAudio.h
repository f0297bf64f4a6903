#pragma once

namespace App::Web {

// The browser's audio contexts under the game's OpenAL. A hidden page is a phone app sent
// away: its sound stops (the context is suspended, which also spares the battery) and comes
// back with the page. Only contexts that were playing are resumed: one still waiting for the
// player's first touch stays waiting. window.fulcrum.audio() tells the contexts' states.
class WebAudio {
public:
    static void Install();  // the page's audio() hook
    static void SetSuspended(bool suspended);
};

}  // namespace App::Web
