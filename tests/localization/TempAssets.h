#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/Resources.h"
#include "localization/LocalizationSystem.h"
#include "support/TempFolder.h"

// A throw-away assets folder that Platform::Resources reads from while it lives; the
// lookup starts afresh on both ends so no test sees another's table or language.
class TempAssets {
public:
    TempAssets() {
        _root = _folder.Path();
        std::filesystem::create_directories(_root / "Localization");
        Platform::Resources::SetRoot(_root.string());
        Localization::LocalizationSystem::Reset();
    }
    ~TempAssets() {
        Localization::LocalizationSystem::Reset();
        Platform::Resources::SetRoot("");
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    void WriteTable(const std::string& text) const {
        std::ofstream(_root / "Localization" / "Localization.csv", std::ios::binary) << text;
    }

private:
    TestSupport::TempFolder _folder{"loc"};
    std::filesystem::path _root;
};
