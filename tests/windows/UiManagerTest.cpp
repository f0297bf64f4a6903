/*
 * Checks that the canvas lookup and the two managers outlast the scene objects they work with: a
 * destroyed canvas is forgotten and its successor found, and a scene load leaves both singletons
 * in place.
 */
#include <gtest/gtest.h>

#include "tests/windows/WindowFixture.h"
#include "windows/UiManager.h"

using namespace Platform;

TEST_F(WindowFixture, MainCanvasIsFoundByTagAndFoundAgainAfterItIsReplaced) {
    auto* ui = UIManager::UiManager::Instance();
    Canvas* first = ui->MainCanvas();
    EXPECT_EQ(first, canvasObject->GetComponent<Canvas>());
    EXPECT_EQ(Manager().Open(MakeTemplate("A"), true, false)->GetTransform().Parent(), &canvasObject->GetTransform());

    scene.Destroy(canvasObject);
    // Lets the destruction take effect before the lookup is asked again.
    Frame();
    EXPECT_EQ(ui->MainCanvas(), nullptr);
    GameObject* next = scene.CreateObject("MainCanvas");
    next->SetTag(Canvas::MainCanvasTag);
    auto* canvas = next->AddComponent<Canvas>();
    EXPECT_EQ(ui->MainCanvas(), canvas);
}

TEST_F(WindowFixture, ManagersSurviveSceneLoads) {
    // This scene builds nothing, so the managers found after the load cannot have come from it.
    scene.RegisterScene("Empty", [](Scene&) {});
    Windows::WindowManager* manager = &Manager();
    UIManager::UiManager* ui = UIManager::UiManager::Instance();
    scene.LoadScene("Empty");
    Frame();
    EXPECT_EQ(Windows::WindowManager::Instance(), manager);
    EXPECT_EQ(UIManager::UiManager::Instance(), ui);
}
