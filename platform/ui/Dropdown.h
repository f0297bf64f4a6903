#pragma once
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"

namespace Platform {

class GameObject;
class Text;

// A drop-down list: a button showing the chosen option that, when clicked, opens the options
// as child items under it (above it when there is no room below). Clicking an item chooses it
// and closes the list; a press anywhere else closes it and is taken, so nothing underneath sees
// it. The open list draws above every canvas (its own sorting override), as does the invisible
// full-screen blocker just below it.
class Dropdown : public Button {
public:
    static constexpr int ListSortOrder = 30000;

    Ref<Text> captionText;  // shows the chosen option
    float itemHeight = 100;  // canvas units
    float itemFontSize = 40;
    Color listColor{0.95f, 0.95f, 0.95f, 1};
    Color itemColor{1, 1, 1, 1};
    Color selectedItemColor{0.82f, 0.9f, 1, 1};
    Color itemTextColor{0.1f, 0.1f, 0.1f, 1};

    Event<int> OnValueChanged;  // the new index, only when it changes

    void SetOptions(std::vector<std::string> options);  // keeps the value if still in range
    const std::vector<std::string>& Options() const { return _options; }
    int Value() const { return _value; }
    // An index outside the options is refused with a warning: a stale saved index must not
    // quietly choose some other option.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void RefreshShownValue();

    bool IsOpen() const;
    void Show();
    void Hide();
    GameObject* List() const { return _list.Get(); }  // while open

protected:
    void OnClicked() override;
    void Start() override { RefreshShownValue(); }
    void OnDisable() override;

private:
    bool Accept(int index) const;
    void Select(int index);
    GameObject* BuildBlocker(Ref<Dropdown> self);
    GameObject* BuildList(Ref<Dropdown> self);
    void BuildItem(GameObject& list, int index, const Ref<Dropdown>& self);

    std::vector<std::string> _options;
    int _value = 0;
    Ref<GameObject> _list;
    Ref<GameObject> _blocker;
};

}  // namespace Platform
