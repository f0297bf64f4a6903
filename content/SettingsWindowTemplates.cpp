// The settings and about windows. For now each shows its title and a close button; the
// settings window's switches and language list come with the settings screen itself.
#include "content/UiKit.h"
#include "content/WindowTemplates.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "windows/Window.h"

using namespace Platform;
using namespace Content::UiKit;

namespace Content {
namespace {

// A titled card with a close button at the bottom.
GameObject* TitledWindow(Scene& s, const char* name, const char* titleKey, Vec2 size, Windows::Window*& window) {
    GameObject* root = Node(s, nullptr, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    window = root->AddComponent<Windows::Window>();
    window->_useDarkBackground = true;
    window->_closePanel = true;
    window->_backgroundColor = Palette::Shade;
    Transform* t = &root->GetTransform();
    WindowPanel(s, t);
    GameObject* title = Node(s, t, "Title", {0.5f, 0}, {0.5f, 0}, {0, 70}, {size.x - 100, 120});
    LocalizedLabel(s, *title, titleKey, 80, Palette::Ink, true);
    GameObject* close = Node(s, t, "CloseButton", {0.5f, 1}, {0.5f, 1}, {0, -80}, {460, 160});
    Button* button = CaptionButton(s, *close, "window_close", 58, Palette::Teal, Palette::TealDeep);
    Ref<Windows::Window> self(window);
    button->OnClick.Subscribe([self] {
        if (self && !self->IsClosing()) self->Close();
    });
    return root;
}

}  // namespace

Template SettingsWindowTemplate() {
    return {WindowTemplates::Settings, [](Scene& s) {
                Windows::Window* window = nullptr;
                return TitledWindow(s, WindowTemplates::Settings, "settings_title", {900, 1100}, window);
            }};
}

Template AboutWindowTemplate() {
    return {WindowTemplates::About, [](Scene& s) {
                Windows::Window* window = nullptr;
                GameObject* root = TitledWindow(s, WindowTemplates::About, "about_title", {900, 1100}, window);
                GameObject* body = Node(s, &root->GetTransform(), "AboutText", {0.5f, 0}, {0.5f, 0}, {0, 230},
                                        {780, 560});
                LocalizedLabel(s, *body, "about_text", 46, Palette::Ink, false);
                return root;
            }};
}

}  // namespace Content
