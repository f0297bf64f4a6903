#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "customization/CustomizationController.h"
#include "customization/SkinConfig.h"
#include "foundation/ConfigLibrary.h"
#include "localization/LocalizationSystem.h"
#include "persistence/DataController.h"
#include "persistence/SaveManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Storage.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "support/TempFolder.h"

// A bare engine with a main canvas, a data folder of its own and a config library holding
// skins made to order (price i * 10 unless told). The controller is made on first use, as in
// the game; Restart() plays a new run of the game over the same save file.
class SkinsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder.emplace("skins");
        dir = folder->Path();
        MakeEngine();
    }

    // The store, the config library and the texts are the engine's: they go with it.
    void TearDown() override {
        engine.reset();
        folder.reset();
    }

    // `count` skins with ids 0.., each with a one-object preview and character.
    void Skins(int count, std::vector<int> prices = {}) {
        skins.clear();
        library._library.clear();
        for (int i = 0; i < count; ++i) {
            auto skin = std::make_unique<Customization::SkinConfig>();
            skin->_uid = "test_skin_" + std::to_string(i);
            skin->_id = i;
            skin->_price = i < static_cast<int>(prices.size()) ? prices[static_cast<std::size_t>(i)] : i * 10;
            skin->_preview = std::make_shared<const Platform::Template>(Platform::Template{
                "Preview", [](Platform::Scene& s) { return s.CreateObject("PreviewFigure"); }});
            library.AddConfig(skin->Uid(), skin.get());
            skins.push_back(std::move(skin));
        }
        if (!CoreConfigs::Configs::ConfigLibrary::IsLoaded()) CoreConfigs::Configs::ConfigLibrary::LoadLibrary(&library);
    }

    Customization::CustomizationController& Controller() { return *Customization::CustomizationController::Instance(); }

    // The game is quit and started again: the controller and the store read the file anew, and
    // the new engine's entry point loads the same library.
    void Restart() {
        engine.reset();
        MakeEngine();
        if (!skins.empty()) CoreConfigs::Configs::ConfigLibrary::LoadLibrary(&library);
    }

    // The stored skins record text, or "" when nothing is stored.
    static std::string StoredRecord() {
        return SaveManager::HasKey(DataController::SkinDataKey) ? SaveManager::GetStringValue(DataController::SkinDataKey)
                                                                : std::string();
    }
    static void StoreRecord(const std::string& text) { SaveManager::Add(DataController::SkinDataKey, text); }

    void Frame() { engine->Frame(1.0f / 60.0f); }
    void Wait(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) Frame();
    }

    std::optional<TestSupport::DataFolder> folder;
    std::string dir;
    std::unique_ptr<Platform::Engine> engine;
    CoreConfigs::Configs::ConfigLibrary library;
    std::vector<std::unique_ptr<Customization::SkinConfig>> skins;
    Platform::LogCapture log;

private:
    void MakeEngine() {
        engine = std::make_unique<Platform::Engine>();
        engine->SetScreenSize(1080, 1920);
        Platform::GameObject* canvas = engine->GetScene().CreateObject("MainCanvas");
        canvas->SetTag(Platform::Canvas::MainCanvasTag);
        canvas->AddComponent<Platform::Canvas>();
        Localization::LocalizationSystem::SetLanguage(Localization::LocalizationSystem::Language::English);
    }
};
