#pragma once
#include <string>

namespace Platform {
class Engine;
class Scene;
}  // namespace Platform

namespace Content {

constexpr const char* GameSceneName = "Game";

// Builds the game scene: camera, drag surface, level holders, runner, clouds, the game
// controller with its authored values, and the interface.
void BuildGameScene(Platform::Scene& scene);

// Loads the content, registers the game scene and builds it. False with a message when the
// content is broken; the host then reports it and does not start.
bool Boot(Platform::Engine& engine, std::string& error);

}  // namespace Content
