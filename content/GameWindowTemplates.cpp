// The windows of play: the debriefing after a loss and the notification pop-up.
#include "content/InterfaceLook.h"
#include "content/WindowFit.h"
#include "content/WindowTemplates.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/DebriefingWindow.h"
#include "windows/PopUpNotifyWindow.h"

using namespace Platform;
using namespace Content::InterfaceLook;

namespace Content {

// Pairs the window's name with a builder that makes the root, adds the window component to it and
// hangs the panel, labels and button under the fitted frame. The anchors are the frame's top edge
// for labels and its bottom edge for the button. The labels end at 230 + 110 = 340 from the top
// and the button reaches 80 + 170 = 250 from the bottom, so a frame lower than 590 units would
// make them overlap.
Template DebriefingWindowTemplate() {
    return {WindowTemplates::Debriefing, [](Scene& s) {
                GameObject* root = Node(s, nullptr, WindowTemplates::Debriefing, {0.5f, 0.5f}, {0.5f, 0.5f},
                                        {0, 0}, {860, 720});
                auto* window = root->AddComponent<UI::DebriefingWindow>();
                window->_useDarkBackground = true;
                window->_closePanel = false;  // a lost level is left only by its restart
                window->_backgroundColor = Palette::Shade;
                Transform* t = WindowFit::Frame(s, *root);
                WindowPanel(s, t);

                GameObject* level = Node(s, t, "LevelLabel", {0.5f, 0}, {0.5f, 0}, {0, 80}, {760, 130});
                // Starts with no text; the window keeps the reference, so the wording can be set
                // after building.
                window->_level.Reset(Label(s, *level, "", 88, Palette::Ink, true));
                GameObject* state = Node(s, t, "StateLabel", {0.5f, 0}, {0.5f, 0}, {0, 230}, {760, 110});
                window->_state.Reset(Label(s, *state, "", 68, Palette::Coral, true));

                GameObject* restart =
                    Node(s, t, "DebriefingRestartButton", {0.5f, 1}, {0.5f, 1}, {0, -80}, {680, 170});
                Button* button = CaptionButton(s, *restart, "debriefing_restart", 54, Palette::Teal, Palette::TealDeep);
                // The press handler holds a Ref instead of the raw pointer, so a press after the
                // window is gone does nothing.
                Ref<UI::DebriefingWindow> self(window);
                button->OnClick.Subscribe([self] {
                    if (self) self->RestartLevel();
                });
                return root;
            }};
}

// Follows the debriefing's build order, with a single text and a button that goes back instead of
// restarting. The text ends 50 + 230 = 280 from the top and the button reaches 50 + 140 = 190 from
// the bottom, so the frame needs at least 470 units of height.
Template PopUpNotifyWindowTemplate() {
    return {WindowTemplates::PopUp, [](Scene& s) {
                GameObject* root = Node(s, nullptr, WindowTemplates::PopUp, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                        {880, 480});
                auto* window = root->AddComponent<Windows::PopUpNotifyWindow>();
                window->_useDarkBackground = true;
                window->_closePanel = true;
                window->_backgroundColor = Palette::Shade;
                Transform* t = WindowFit::Frame(s, *root);
                WindowPanel(s, t);

                GameObject* text = Node(s, t, "NotifyText", {0.5f, 0}, {0.5f, 0}, {0, 50}, {780, 230});
                window->_notifyTmp.Reset(Label(s, *text, "", 50, Palette::Ink, false));

                GameObject* ok = Node(s, t, "OkButton", {0.5f, 1}, {0.5f, 1}, {0, -50}, {340, 140});
                Button* button = CaptionButton(s, *ok, "popup_ok", 56, Palette::Blue, Palette::BlueDeep);
                // As in the debriefing, the handler must not keep a bare pointer to the window.
                Ref<Windows::PopUpNotifyWindow> self(window);
                button->OnClick.Subscribe([self] {
                    if (self) self->Back();
                });
                return root;
            }};
}

}  // namespace Content
