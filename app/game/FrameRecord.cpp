/*
 * Collects per-frame timings in seconds and reports them as one JSON text of medians in
 * milliseconds.
 */
#include "app/game/FrameRecord.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace App::Game {

namespace {

double MedianMs(std::vector<double> values) {
    if (values.empty()) return 0;
    // For an even count this is the upper of the two middle values: of 1, 2, 3 and 4 ms, index 2
    // gives 3 ms.
    auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle * 1000.0;
}

}  // namespace

void FrameRecord::Add(const Frame& frame) {
    // Once full, later frames are dropped, so the medians describe the earliest ones.
    if (_frames.size() < MaxFrames) _frames.push_back(frame);
}

std::string FrameRecord::Summary(int meshes, int uiItems) const {
    auto column = [&](double Frame::*field) {
        std::vector<double> v;
        v.reserve(_frames.size());
        for (const Frame& f : _frames) v.push_back(f.*field);
        return MedianMs(std::move(v));
    };
    nlohmann::ordered_json j;
    j["frames"] = _frames.size();
    j["meshes"] = meshes;
    j["uiItems"] = uiItems;
    j["describeMs"] = column(&Frame::describe);
    j["submitMs"] = column(&Frame::submit);
    j["finishMs"] = column(&Frame::finish);
    j["drawCpuMs"] = column(&Frame::cpu);
    j["firstFrameMs"] = _firstFrame * 1000.0;
    return j.dump();
}

}  // namespace App::Game
