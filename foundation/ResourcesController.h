#pragma once
#include "foundation/ConfigLibrary.h"
#include "platform/Component.h"

// Entry point of the game's configuration: installs the library once and sets the frame rate.
class ResourcesController : public Platform::Component {
public:
    CoreConfigs::Configs::ConfigLibrary* _library = nullptr;

protected:
    void Awake() override;
    unsigned UpdateNeeds() const override { return 0; }
};
