#include "app/web/WebKeys.h"

#include <cctype>
#include <emscripten.h>
#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/Text.h"
#include "windows/Window.h"
#include "windows/WindowManager.h"

namespace {
App::Web::WebKeys* Current = nullptr;

// The words a button shows (its first text), else its object's name in words:
// "SettingsButton" reads "Settings".
std::string LabelOf(const Platform::GameObject& object) {
    if (const auto* text = object.GetComponentInChildren<Platform::Text>(); text && !text->text.empty())
        return text->text;
    std::string name = object.Name(), words;
    for (const char* suffix : {"Button", "Btn"})
        if (name.size() > std::string(suffix).size() && name.ends_with(suffix))
            name.resize(name.size() - std::string(suffix).size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (i > 0 && std::isupper(static_cast<unsigned char>(c))) words += ' ';
        words += i > 0 ? static_cast<char>(std::tolower(static_cast<unsigned char>(c))) : c;
    }
    return words;
}

const Platform::GameObject* TopWindow() {
    if (!Windows::WindowManager::HasInstance()) return nullptr;
    const auto open = Windows::WindowManager::Instance()->OpenWindows();
    return open.empty() ? nullptr : &open.back()->Owner();
}

bool Within(const Platform::GameObject& object, const Platform::GameObject& root) {
    for (const Platform::Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (&t->Owner() == &root) return true;
    return false;
}
// Nothing but its own window (or, with none open, the button itself) is drawn over its centre:
// the video of an ad covers the HUD. A window that still grows may be too small to hit; its own
// buttons count as reachable all the same.
bool Reachable(const Platform::CanvasSystem& ui, const Platform::UiButtonInfo& button, const Platform::GameObject* top,
               std::vector<Platform::GameObject*>& hits) {
    ui.RaycastAll(button.screen.Center(), hits);
    return hits.empty() || Within(*hits.front(), top ? *top : button.button->Owner());
}
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void fulcrum_key_press(int index) {
    if (Current) Current->Press(index);
}

extern "C" EMSCRIPTEN_KEEPALIVE void fulcrum_history_back() {
    if (Current) Current->Back();
}

// clang-format off
EM_JS(void, fulcrum_keys_install, (), {
    var page = window.fulcrum || (window.fulcrum = {});
    var layer = document.getElementById("keys");
    var canvas = Module.canvas;
    // The game's own history entries: `depth` of them above the page's entry; `leaving` counts
    // steps back the page took itself (a window closed by its button), whose popstate is no Back.
    var entries = page.history = { depth: 0, leaving: 0 };
    window.addEventListener("popstate", function() {
        if (entries.leaving > 0) { entries.leaving--; return; }
        if (entries.depth == 0) return;
        entries.depth--;
        _fulcrum_history_back();
    });
    page.syncHistory = function(windows) {
        if (entries.leaving > 0) return;  // a step back is on its way
        while (entries.depth < windows) { entries.depth++; history.pushState({ fulcrumWindow: entries.depth }, ""); }
        if (entries.depth > windows) {
            entries.leaving++;
            history.go(windows - entries.depth);
            entries.depth = windows;
        }
    };
    page.showKeys = function(json) {
        var keys = JSON.parse(json);
        var focused = layer.contains(document.activeElement);
        var box = canvas.getBoundingClientRect();
        var scale = canvas.width > 0 ? box.width / canvas.width : 1;
        while (layer.children.length > keys.length) layer.lastChild.remove();
        keys.forEach(function(key, index) {
            var button = layer.children[index];
            if (!button) {
                button = document.createElement("button");
                button.type = "button";
                button.addEventListener("click", function() { _fulcrum_key_press(index); });
                layer.appendChild(button);
            }
            if (button.getAttribute("aria-label") != key.label) button.setAttribute("aria-label", key.label);
            button.disabled = !key.interactable;
            button.style.left = (box.left + key.rect[0] * scale) + "px";
            button.style.top = (box.top + key.rect[1] * scale) + "px";
            button.style.width = (key.rect[2] * scale) + "px";
            button.style.height = (key.rect[3] * scale) + "px";
        });
        // The focus was on a button that went (its window closed, another opened): it moves to
        // the first button the player can press now, so Tab goes on from there.
        if (focused && !layer.contains(document.activeElement)) {
            var first = layer.querySelector("button:not([disabled])");
            if (first) first.focus();
        }
    };
});
EM_JS(void, fulcrum_keys_show, (const char* json), { window.fulcrum.showKeys(UTF8ToString(json)); });
EM_JS(void, fulcrum_history_sync, (int windows), { window.fulcrum.syncHistory(windows); });
// clang-format on

namespace App::Web {

WebKeys::WebKeys(Platform::Engine& engine) : _engine(engine) {}

WebKeys::~WebKeys() {
    if (Current == this) Current = nullptr;
}

void WebKeys::Install() {
    Current = this;
    fulcrum_keys_install();
}

std::vector<WebKeys::Key> WebKeys::Collect() const {
    std::vector<Key> keys;
    std::vector<Platform::UiButtonInfo> buttons;
    const Platform::CanvasSystem& ui = Platform::CanvasSystem::Current();
    ui.CollectButtons(buttons);
    const Platform::GameObject* top = TopWindow();
    std::vector<Platform::GameObject*> hits;
    for (const Platform::UiButtonInfo& b : buttons) {
        const Platform::GameObject& object = b.button->Owner();
        if (top && !Within(object, *top)) continue;  // under the window on top: out of reach
        if (!Reachable(ui, b, top, hits)) continue;  // under the video of an ad
        // The dimmed ground round a window closes it when tapped: Esc says that on a keyboard.
        if (object.Name().ends_with(Windows::Window::BackgroundSuffix)) continue;
        keys.push_back({LabelOf(object), Platform::Ref<Platform::Button>(b.button), b.screen, b.interactable});
    }
    return keys;
}

void WebKeys::Update() {
    const int windows = Windows::WindowManager::HasInstance()
                            ? static_cast<int>(Windows::WindowManager::Instance()->OpenWindows().size())
                            : 0;
    fulcrum_history_sync(windows);
    _keys = Collect();
    nlohmann::json list = nlohmann::json::array();
    for (const Key& k : _keys)
        list.push_back({{"label", k.label},
                        {"rect", {k.screen.x, k.screen.y, k.screen.width, k.screen.height}},
                        {"interactable", k.interactable}});
    std::string json = list.dump();
    if (json == _shown) return;
    _shown = std::move(json);
    fulcrum_keys_show(_shown.c_str());
}

// Between frames, as a tap's click would come, and only if a tap could still reach it (Click
// checks that it can act).
void WebKeys::Press(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= _keys.size()) return;
    Platform::Button* button = _keys[static_cast<std::size_t>(index)].button.Get();
    if (!button) return;
    const Platform::CanvasSystem& ui = Platform::CanvasSystem::Current();
    std::vector<Platform::UiButtonInfo> buttons;
    ui.CollectButtons(buttons);
    const Platform::GameObject* top = TopWindow();
    for (const Platform::UiButtonInfo& b : buttons)
        if (b.button == button) {
            std::vector<Platform::GameObject*> hits;
            if (Reachable(ui, b, top, hits)) button->Click();
            return;
        }
}

// Between frames: the next frame closes the window (or it refuses, and the entry comes back).
void WebKeys::Back() { _engine.GetInput().QueueBack(); }

}  // namespace App::Web
