#include "engagement/RateAppController.h"

#include "persistence/SaveManagerSafe.h"
#include "platform/Fail.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "windows/Window.h"
#include "windows/WindowManager.h"

using namespace Platform;

void RateAppController::Awake() {
    if (RateAppController* live = _instance.Get(); live && live != this) {
        // Makes OnEnable skip its load, so a copy being removed does not overwrite the shared
        // date.
        _duplicate = true;
        Owner().GetScene().Destroy(&Owner());
        return;
    }
    _instance.Reset(this);
    Owner().GetScene().DontDestroyOnLoad(&Owner());
}

void RateAppController::OnEnable() {
    if (!_duplicate) LoadOfferedAt();
}

void RateAppController::LoadOfferedAt() {
    // Reading an entry that is not there would create it: look first.
    _offeredAt = SaveManagerSafe::HasKey(OfferedAtKey)
                     ? SaveManagerSafe::GetValue<DateTime>(OfferedAtKey, NeverPostponed())
                     : NeverPostponed();
}

void RateAppController::SetLvlPassed(int value) {
    _lvlPassed = value;
    SaveManagerSafe::Add(LvlPassedKey, SaveManagerSafe::Json(value));
    // A count of 0 is stored but never prompts, and without a live instance the count is still
    // kept.
    if (value != 0 && _instance) _instance->ShowRateAppWindow();
}

void RateAppController::SetOfferedAtDate(const DateTime& value) {
    _offeredAt = value;
    SaveManagerSafe::Add(OfferedAtKey, value);
}

void RateAppController::ShowRateAppWindow() {
    if (_lvlPassed < _lvlAfterWhich) return;
    FULCRUM_FAIL_IF(!_rateAppWindow, "Rate prompt: the window template is missing");
    // One prompt on the screen at a time, however many wins come while it shows.
    if (Windows::Window* shown = ShownWindow(); shown) return;
    // At once, at the counted win: the window opens over the celebration.
    _shown.Reset(Windows::WindowManager::Instance()->Open(_rateAppWindow.Get(), {.forced = true}));
}

Windows::Window* RateAppController::ShownWindow() const {
    Windows::Window* shown = _shown.Get();
    // A window that is closing no longer counts as shown, so it does not block a new prompt.
    return shown && !shown->IsClosing() ? shown : nullptr;
}

void RateAppController::ResetForTests() {
    _lvlPassed = 0;
    _offeredAt = NeverPostponed();
    _instance.Reset();
}
