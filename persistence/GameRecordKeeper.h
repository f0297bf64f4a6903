#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/ServiceSlot.h"

// Who writes the saved game record: the game controller, which reads each setting from the
// service that holds it at the moment of saving and holds the player's language choice itself.
// The parts below the game that change a setting (the language choice, the rate prompt) ask for
// the save here; without a keeper (a tool, a test of one part alone) there is nothing to save.
class GameRecordKeeper : public Platform::Component {
public:
    // The current engine's keeper, or null.
    static GameRecordKeeper* Instance() { return _instance.Get(); }

    // Writes the record: the progress and every setting as its service holds it now.
    virtual void Save() = 0;
    // The chosen language's name ("English", ...); empty while no choice has been made.
    virtual const std::string& Localization() const = 0;
    virtual void SetLocalization(const std::string& language) = 0;

protected:
    // The keeper that woke last is the one asked.
    void BecomeTheKeeper() { _instance.Reset(this); }

private:
    static inline Platform::ServiceSlot<GameRecordKeeper> _instance;
};
