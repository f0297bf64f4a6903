#pragma once
#include "platform/Math.h"
#include "platform/Template.h"

// Factories of the scene's other pieces: the runner and a cloud.
namespace Content {

struct RunnerLook {
    Platform::Color body = Platform::Color::Rgb(0xE4572E);
    Platform::Color skin = Platform::Color::Rgb(0xF2C7A5);
    Platform::Color legs = Platform::Color::Rgb(0x2E4A7D);
    bool cap = false;
};

Platform::Template RunnerTemplate(RunnerLook look = {});
Platform::Template CloudTemplate();

}  // namespace Content
