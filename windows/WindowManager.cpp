/*
 * Turns templates into windows and keeps two records: the stack, where only the front entry may be
 * shown and the rest wait, and the list of opened windows in order of opening, forced ones
 * included. Open either queues a template or copies it through Show; Close promotes the next
 * waiting template before it runs OnClose and destroys the object. Both records hold Refs, which
 * go empty when an object is destroyed elsewhere, so Open clears such entries before it decides.
 */
#include "windows/WindowManager.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Fail.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/TweenManager.h"
#include "platform/services/AdMediationOverlay.h"
#include "platform/ui/Canvas.h"
#include "windows/UiManager.h"
#include "windows/Window.h"

using namespace Platform;

namespace Windows {

void WindowManager::Init() {
    SingletonComponent::Init();
    _ui = UIManager::UiManager::Instance();
    SurviveSceneLoads();
}

Window* WindowManager::Open(Window* window, const OpenOptions& options) {
    FULCRUM_FAIL_IF(!window, "Cannot open a window: its template is missing", nullptr);
    // Has to precede the stack test. If A is lost from [A, B waiting], B is shown here and the new
    // request queues behind it; with nothing waiting, the request opens at once.
    DropDestroyed();
    if (!options.forced && !_stack.empty()) {
        // Only the template is remembered, not the options: when its turn comes it opens animated
        // under the main canvas.
        _stack.push_back({Ref<Window>(window), true});
        return nullptr;
    }
    if (Window* existing = FindUnique(*window)) return existing;
    Window* shown = Show(*window, options.animate, options.parentCanvas);
    if (shown && !options.forced) _stack.push_back({Ref<Window>(shown), false});
    return shown;
}

Window* WindowManager::FindUnique(const Window& window) const {
    if (!window.UniqueWindow()) return nullptr;
    for (const Entry& e : _stack)
        if (!e.waiting && e.window && e.window->UniqueWindowTemplate() == &window) return e.window.Get();
    return nullptr;
}

Window* WindowManager::Show(Window& window, bool animate, Transform* parentCanvas) {
    Transform* parent = parentCanvas;
    if (!parent) {
        Canvas* canvas = UIManager::UiManager::Instance()->MainCanvas();
        FULCRUM_FAIL_IF(!canvas,
                        "Cannot open window \"" + window.Owner().Name() + "\": there is no main canvas", nullptr);
        parent = &canvas->GetTransform();
    }
    Scene& scene = parent->Owner().GetScene();
    GameObject* object = scene.Instantiate(window.Owner(), parent);
    FULCRUM_FAIL_IF(!object,
                    "Cannot open window \"" + window.Owner().Name() + "\": its template built nothing", nullptr);
    Window* instance = object->GetComponent<Window>();
    if (!instance) {
        Log::Error("Template \"" + window.Owner().Name() + "\" carries no window");
        scene.Destroy(object);
        return nullptr;
    }
    if (instance->UniqueWindow()) instance->SetUniqueWindowTemplate(&window);
    if (animate) Animate(*instance);
    _opened.emplace_back(instance);
    return instance;
}

void WindowManager::Animate(Window& window) {
    window.GetTransform().SetLocalScale(Vec3::Zero());
    window.CreateBackground();
    Ref<Window> self(&window);
    Sequence seq = Tweens().NewSequence();
    // Growing takes 0.2 s and settling 0.1 s, so OnOpen comes about 0.3 s after the start. The end
    // scale is 1 whatever the template's own scale was.
    seq.Append(Tweens().Scale(window.Owner(), OvershootScale, GrowSeconds));
    seq.Append(Tweens().Scale(window.Owner(), 1.0f, SettleSeconds));
    seq.AppendCallback([self] {
        if (self && !self->IsClosing()) self->OnOpen();
    });
    seq.SetLink(window.Owner());
}

void WindowManager::Close(Window* window) {
    FULCRUM_REFUSE_IF(!window, "Cannot close a window that does not exist");
    if (!window->BeginClose()) return;
    const auto it = std::find_if(_stack.begin(), _stack.end(),
                                 [window](const Entry& e) { return !e.waiting && e.window == window; });
    if (it != _stack.end()) {
        // The entry must go first, because ShowNextWaiting stops at a shown front entry: [A, B
        // waiting] becomes [B waiting], then [B]. A forced window has no entry and promotes
        // nothing.
        _stack.erase(it);
        ShowNextWaiting();
    }
    window->OnClose();
    window->DestroyBackground();
    window->Owner().GetScene().Destroy(&window->Owner());
}

void WindowManager::ShowNextWaiting() {
    while (!_stack.empty() && _stack.front().waiting) {
        // Copied out because the erase destroys the entry. The loop ends at the first window shown
        // or at an empty stack.
        Ref<Window> next = _stack.front().window;
        _stack.erase(_stack.begin());
        if (!next) continue;
        if (Window* existing = FindUnique(*next)) {
            _stack.insert(_stack.begin(), {Ref<Window>(existing), false});
            return;
        }
        if (Window* shown = Show(*next, true, nullptr)) {
            _stack.insert(_stack.begin(), {Ref<Window>(shown), false});
            return;
        }
        // A template that cannot open gives its turn to the next one.
    }
}

void WindowManager::CloseAll() {
    for (const Entry& e : _stack) {
        Window* window = e.window.Get();
        // Waiting entries are templates and must not be destroyed. Close is not used here, as it
        // would open the next waiting one.
        if (e.waiting || !window || window->IsClosing()) continue;
        window->BeginClose();
        window->OnClose();
        window->DestroyBackground();
        window->Owner().GetScene().Destroy(&window->Owner());
    }
    _stack.clear();
}

bool WindowManager::CloseTop() {
    const std::vector<Window*> open = OpenWindows();
    if (open.empty()) return false;
    // ClosePanel may refuse, so true means that a window was on top, not that it closed.
    open.back()->ClosePanel();
    return true;
}

void WindowManager::Update() {
    // The video of an ad over everything answers the back itself (it closes).
    if (Engine::Current().GetInput().BackPressed() && !AdMediationOverlay::IsShowing(Owner().GetScene())) CloseTop();
}

Window* WindowManager::LastOpened() const { return _stack.empty() ? nullptr : _stack.back().window.Get(); }

std::vector<Window*> WindowManager::OpenWindows() const {
    std::vector<Window*> out;
    for (const auto& w : _opened)
        if (w && !w->IsClosing() && !w->Owner().IsDestroying()) out.push_back(w.Get());
    return out;
}

std::vector<Window*> WindowManager::Stack() const {
    std::vector<Window*> out;
    for (const Entry& e : _stack) out.push_back(e.window.Get());
    return out;
}

void WindowManager::DropDestroyed() {
    std::erase_if(_opened, [](const Ref<Window>& w) { return !w || w->IsClosing(); });
    // Noted before the erase removes the evidence. Losing only a waiting template promotes
    // nothing.
    const bool shownLost = !_stack.empty() && !_stack.front().waiting &&
                           (!_stack.front().window || _stack.front().window->Owner().IsDestroying());
    std::erase_if(_stack, [](const Entry& e) { return !e.window || (!e.waiting && e.window->Owner().IsDestroying()); });
    if (shownLost) ShowNextWaiting();
}

}  // namespace Windows
