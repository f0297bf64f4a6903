/*
 * Reads the live interface into JSON for the state document and changes nothing in it. The HUD and
 * hint readers start from the UIController instance, the window list from the WindowManager and
 * the button list from the canvas system. When its source doesn't exist, a reader returns null or
 * an empty container, so the document can be asked for at any time. Rectangles come from
 * ScreenRect or the collected buttons and are rounded by Round.
 */
#include "content/InterfaceState.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/InterfaceLook.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/RectTransform.h"
#include "screens/TutorialPopup.h"
#include "screens/UIController.h"
#include "windows/Window.h"
#include "windows/WindowManager.h"

using nlohmann::ordered_json;
using namespace Platform;

namespace Content {
namespace {
// Keeps one decimal, halves going away from zero: 12.34 gives 12.3 and 0.25 gives 0.3. The step to
// double comes first, so the result isn't a float's nearest value widened afterwards.
double Round(float v) { return std::round(static_cast<double>(v) * 10) / 10; }

ordered_json RectOf(const RectTransform& r) {
    const Rect s = r.ScreenRect();
    return ordered_json::array({Round(s.x), Round(s.y), Round(s.width), Round(s.height)});
}
}  // namespace

// A missing button counts as not interactable, and buttonsInteractable needs both. The braces of
// name and value pairs become a JSON object, its keys in the order written.
ordered_json HudState() {
    auto* ui = Controllers::UIController::Instance();
    if (!ui) return nullptr;
    const Button* restart = ui->_restartButton.Get();
    const Button* skip = ui->_skipLvlBtn.Get();
    const bool restartOn = restart && restart->interactable;
    const bool skipOn = skip && skip->interactable;
    return {{"levelText", ui->_levelText ? ui->_levelText->text : ""},
            {"buttonsInteractable", restartOn && skipOn},
            {"restartInteractable", restartOn},
            {"skipInteractable", skipOn}};
}

ordered_json HudRects() {
    ordered_json rects = ordered_json::object();
    auto* ui = Controllers::UIController::Instance();
    if (!ui) return rects;
    // A piece that is missing or inactive, itself or through a parent, gets no key at all, so a
    // reader must test for the key.
    for (const char* name : {"LevelPanel", "CoinCounter", "BombTipLine"})
        if (const Transform* t = InterfaceLook::FindBelow(ui->GetTransform(), name); t && t->Owner().ActiveInHierarchy())
            rects[name] = RectOf(RectTransform::Of(t->Owner()));
    return rects;
}

ordered_json HintState() {
    auto* ui = Controllers::UIController::Instance();
    ordered_json hint = ordered_json::array();
    if (!ui) return hint;
    // The hint's lines on screen: their rectangles, while they show.
    if (GameObject* tutorial = ui->_tutorial.Get(); tutorial && tutorial->ActiveInHierarchy())
        if (auto* popup = tutorial->GetComponent<UI::TutorialPopup>())
            for (const auto& text : popup->_texts)
                if (const Text* t = text.Get(); t && t->Owner().ActiveInHierarchy() && t->fontSize > 0) {
                    const Rect r = RectTransform::Of(t->Owner()).ScreenRect();
                    hint.push_back({{"name", t->Owner().Name()},
                                    {"rect", ordered_json::array({Round(r.x), Round(r.y), Round(r.width), Round(r.height)})}});
                }
    return hint;
}

ordered_json WindowsState() {
    ordered_json list = ordered_json::array();
    // Asked before Instance(), so with no manager the list is just empty.
    if (!Windows::WindowManager::HasInstance()) return list;
    for (Windows::Window* w : Windows::WindowManager::Instance()->OpenWindows()) list.push_back(w->Owner().Name());
    return list;
}

ordered_json ButtonsState() {
    ordered_json list = ordered_json::array();
    // The canvas system is reached only once an engine exists.
    if (!Engine::Exists()) return list;
    std::vector<UiButtonInfo> buttons;
    CanvasSystem::Current().CollectButtons(buttons);
    for (const UiButtonInfo& b : buttons) {
        // The centre is the point to press: a button at x 100 and 50 wide gives 125. It is taken
        // before rounding, so it can differ slightly from the centre of the rounded rect.
        const Vec2 c = b.screen.Center();
        list.push_back({{"name", b.button->Owner().Name()},
                        {"screen", ordered_json::array({Round(c.x), Round(c.y)})},
                        {"interactable", b.interactable},
                        {"rect", ordered_json::array({Round(b.screen.x), Round(b.screen.y), Round(b.screen.width),
                                                      Round(b.screen.height)})}});
    }
    return list;
}

}  // namespace Content
