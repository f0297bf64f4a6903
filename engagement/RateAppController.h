#pragma once
#include "platform/Clock.h"
#include "platform/Component.h"
#include "platform/EngineValue.h"
#include "platform/Ref.h"
#include "platform/ServiceSlot.h"

namespace Windows {
class Window;
}

// Counts the levels won in a row during one run and offers the rate window once there are
// enough. The prompting state lives in the tamper-checked entry "offered_at":
//   NeverPostponed()   (also when nothing valid is stored)  - prompt as usual;
//   a date at midnight                                        - "later" was chosen that day;
//   NeverPromptAgain()                                        - answered, or "later" twice.
// The counter itself is written to "lvl_passed" but never read back: every run counts from 0.
// Kept across scene loads; a second copy placed by a reloaded scene removes itself.
class RateAppController : public Platform::Component {
public:
    static constexpr const char* OfferedAtKey = "offered_at";
    static constexpr const char* LvlPassedKey = "lvl_passed";

    // Authored.
    Platform::Ref<Windows::Window> _rateAppWindow;  // the window template
    int _lvlAfterWhich = 3;

    static RateAppController* Instance() { return _instance.Get(); }

    static int LvlPassed() { return _lvlPassed; }
    // Set by the win flow after every win (0 while prompting is postponed for today): stores
    // the count and opens the window once it reaches _lvlAfterWhich.
    static void SetLvlPassed(int value);

    static Platform::DateTime OfferedAtDate() { return _offeredAt; }
    // Changes the prompting state and writes it to the store.
    static void SetOfferedAtDate(const Platform::DateTime& value);
    static Platform::DateTime NeverPostponed() { return Platform::DateTime::MinValue(); }
    // The last tick a date can name. Older saves hold the last whole second instead, which
    // every test of the state (a later day, the next "later") reads the same way.
    static Platform::DateTime NeverPromptAgain() { return Platform::DateTime::MaxValue(); }

    // Opens the window (forced, animated, on the main canvas) when enough levels were won and
    // it is not already showing.
    void ShowRateAppWindow();
    // The copy opened last, while it is open.
    Windows::Window* ShownWindow() const;

    // A fresh run: counter 0, prompting state as never postponed, no instance.
    static void ResetForTests();

protected:
    void Awake() override;
    // Reads the prompting state from the store.
    void OnEnable() override;
    unsigned UpdateNeeds() const override { return 0; }

private:
    static void LoadOfferedAt();

    // The current engine's: every run (and every test's engine) counts from 0.
    static inline Platform::EngineValue<int> _lvlPassed{0};
    static inline Platform::EngineValue<Platform::DateTime> _offeredAt{};
    static inline Platform::ServiceSlot<RateAppController> _instance;
    Platform::Ref<Windows::Window> _shown;
    bool _duplicate = false;
};
