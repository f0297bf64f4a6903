#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TestSupport {

// The sphere templates the level readers are told of in the tests.
inline const std::vector<std::string> KnownSpheres = {"Sphere1", "Sphere2", "Sphere3"};

// A level file of one level that uses every field once.
inline const char* const OneLevel = R"({
  "levels": [
    {
      "uid": "level_01",
      "randomized": false,
      "rndAmount": 0,
      "disbalanced": true,
      "randomDisbalance": false,
      "disbalancedSpheres": [{"ballTemplate": "Sphere2", "ballAmount": 5}],
      "spheres": [{"ballTemplate": "Sphere1", "ballAmount": 2}, {"ballTemplate": "Sphere3", "ballAmount": 1}],
      "sticks": [true, false, true, true, true, true, true],
      "bombPositions": [{"x": -3.3, "y": 0.3, "z": 0}]
    }
  ]
})";

// The one-level text with one substring replaced.
inline std::string OneLevelWith(const std::string& from, const std::string& to) {
    std::string text = OneLevel;
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

}  // namespace TestSupport
