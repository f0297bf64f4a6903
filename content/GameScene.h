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
// Boot's two halves, for a host that lets the browser breathe between them: the content
// (levels, sounds, templates; false with a message when it is broken), then the scene.
bool LoadContent(std::string& error);
void StartGameScene(Platform::Engine& engine);

}  // namespace Content
