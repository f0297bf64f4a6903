/*
 * Converts the start of a recorded session to and from JSON, and reads the data files that belong
 * to it. One list of file names serves both reading the folder and parsing a header, so a name
 * added there takes part in both. A file that could not be read is kept as an entry without text
 * and travels as a JSON null, distinct from an empty file.
 */
#include "app/common/SessionFile.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "persistence/SaveManager.h"
#include "platform/Clock.h"
#include "platform/Storage.h"
#include "platform/services/Notifications.h"

namespace App {

// Built on the first call and kept until the program ends, so callers may hold the reference.
const std::vector<std::string>& SessionFileNames() {
    static const std::vector<std::string> names{SaveManager::FileName,
                                                Platform::Notifications::FileName};
    return names;
}

std::vector<std::pair<std::string, std::optional<std::string>>> ReadSessionFiles(const std::string& dir) {
    std::vector<std::pair<std::string, std::optional<std::string>>> files;
    for (const auto& name : SessionFileNames()) {
        std::string text;
        if (Platform::Storage::ReadFile(dir + "/" + name, text))
            files.emplace_back(name, std::move(text));
        else
            files.emplace_back(name, std::nullopt);
    }
    return files;
}

nlohmann::ordered_json SessionStart::ToJson() const {
    nlohmann::ordered_json fileMap = nlohmann::ordered_json::object();
    for (const auto& [name, text] : files) fileMap[name] = text ? nlohmann::ordered_json(*text) : nullptr;
    nlohmann::ordered_json j{{"program", program}, {"seed", seed}, {"clock", clock}, {"screen", {width, height}}};
    // Written only when set; FromJson takes a missing key to mean no separate safe area.
    if (safeArea) j["safeArea"] = {safeArea->x, safeArea->y, safeArea->width, safeArea->height};
    j["language"] = language;
    j["ads"] = ads;
    j["files"] = fileMap;
    j["audioAdvances"] = audioAdvances;
    return j;
}

// Fills the fields as it goes, so after a failure out is partly overwritten and must not be used.
// Pass a fresh object: a missing program, language or ads keeps whatever out already held.
bool SessionStart::FromJson(const nlohmann::json& j, SessionStart& out, std::string& error) {
    auto fail = [&](const std::string& why) {
        error = "the session's start " + why;
        return false;
    };
    if (!j.is_object()) return fail("is not a JSON object");
    // The type test refuses -1 and 1.5 before the value is read as unsigned.
    if (!j.contains("seed") || !j["seed"].is_number_unsigned() || j["seed"].get<std::uint64_t>() > 0xffffffffULL)
        return fail("has no seed");
    out.seed = static_cast<std::uint32_t>(j["seed"].get<std::uint64_t>());
    Platform::DateTime t;
    if (!j.contains("clock") || !j["clock"].is_string() || !Platform::DateTime::ParseIso(j["clock"], t))
        return fail("has no clock");
    out.clock = j["clock"];
    // Indexing a const JSON object with an absent key is undefined, so contains is asked first,
    // and a null stands in to fail the array test.
    const auto& screen = j.contains("screen") ? j["screen"] : nlohmann::json();
    if (!screen.is_array() || screen.size() != 2 || !screen[0].is_number_integer() || !screen[1].is_number_integer())
        return fail("has no screen size");
    out.width = screen[0];
    out.height = screen[1];
    if (out.width < 1 || out.height < 1 || out.width > 16384 || out.height > 16384) return fail("has a bad screen size");
    out.safeArea.reset();
    if (j.contains("safeArea")) {
        const auto& a = j["safeArea"];
        if (!a.is_array() || a.size() != 4) return fail("has a bad safe area");
        float v[4];
        for (int i = 0; i < 4; ++i) {
            if (!a[i].is_number() || !std::isfinite(a[i].get<double>())) return fail("has a bad safe area");
            v[i] = a[i].get<float>();
        }
        out.safeArea = Platform::Rect{v[0], v[1], v[2], v[3]};
    }
    auto text = [&](const char* key, std::string& field) {
        if (!j.contains(key)) return true;
        if (!j[key].is_string()) return false;
        field = j[key];
        return true;
    };
    if (!text("program", out.program) || !text("language", out.language) || !text("ads", out.ads))
        return fail("has a field of the wrong kind");
    // Needs the program read above: without this field "fulcrum-sim 0.1.0" gives 1, while "fulcrum
    // 0.1.0" or an empty name gives 2.
    if (j.contains("audioAdvances")) {
        const auto& advances = j["audioAdvances"];
        if (!advances.is_number_integer() || (advances != 1 && advances != 2)) return fail("has a bad audioAdvances");
        out.audioAdvances = advances;
    } else {
        // Before the field, only the driver's own frames moved the output on once.
        out.audioAdvances = out.program.starts_with("fulcrum-sim ") ? 1 : 2;
    }
    out.files.clear();
    if (j.contains("files")) {
        if (!j["files"].is_object()) return fail("has bad files");
        // Walks the known names, not the keys of the object, so other names are ignored and the
        // order is fixed. A known name that is missing gets no entry, unlike a null, which records
        // an absent file.
        for (const auto& name : SessionFileNames()) {
            if (!j["files"].contains(name)) continue;
            const auto& value = j["files"][name];
            if (value.is_null())
                out.files.emplace_back(name, std::nullopt);
            else if (value.is_string())
                out.files.emplace_back(name, value.get<std::string>());
            else
                return fail("has a file that is not text: " + name);
        }
    }
    return true;
}

// Tries 6 to 9 significant digits until the text reads back equal; 9 are enough for any finite
// float. The value 0.1f stops at once as "0.1", since %g drops trailing zeros, while 1/60 needs 8
// digits and gives "0.016666668".
int FormatExactFloat(float value, char* out) {
    int length = 0;
    for (int digits = 6; digits <= 9; ++digits) {
        length = std::snprintf(out, 32, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(out, nullptr) == value) break;
    }
    return length;
}

}  // namespace App
