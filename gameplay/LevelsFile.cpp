/*
 * Turns the text of a level list into LevelData and back, reporting each problem with the level
 * and field it sits in. Parsing tries the quick reader first and, when that declines, builds a
 * JSON document and walks it with Reader, which fills a list of good levels and a list of problem
 * lines. Reader decides a level's fate by comparing its running problem count before and after
 * that level, so a problem has to go through Fail to count. Writing builds the same shape in
 * memory and hands the finished text to storage in one piece.
 */
#include "gameplay/LevelsFile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "gameplay/LevelsQuickReader.h"
#include "platform/FloatText.h"
#include "platform/Log.h"
#include "platform/Storage.h"

namespace Configs {
namespace {
using Json = nlohmann::ordered_json;

// The cap applies to the stored lines, not to the count that decides whether a level is refused.
// With 100 lines stored, the next problem adds the closing line in its own place and later ones
// add nothing.
constexpr std::size_t MaxReported = 100;

// Used only to spot unknown keys. A new field needs its name here as well as a read in ReadLevel,
// or files that carry it are refused.
const char* const LevelKeys[] = {"uid",    "randomized", "rndAmount",    "disbalanced", "randomDisbalance",
                                 "disbalancedSpheres", "spheres", "sticks", "bombPositions"};

// The order of the tests matters: the library's type name is "number" for whole and fractional
// values alike, so both are told apart before it is asked. 3.0 counts as a fraction here, and null
// takes no article.
std::string Found(const Json& value) {
    if (value.is_number_float()) return "a number with a fraction";
    if (value.is_number()) return "an integer";
    if (value.is_null()) return "null";
    const std::string type = value.type_name();
    return (type == "object" || type == "array" ? "an " : "a ") + type;
}

// Reads one level file, collecting every problem rather than stopping at the first.
class Reader {
public:
    // The error list is held by reference and must outlive the reader; the template names are
    // copied into a set for lookup.
    Reader(const std::string& source, const std::vector<std::string>& known, std::vector<std::string>& errors)
        : _source(source), _known(known.begin(), known.end()), _errors(errors) {}

    // The count goes up even when the line is dropped. Otherwise a bad level that comes after the
    // cap was reached would look free of problems and be accepted.
    void Fail(const std::string& text) {
        ++_found;
        if (_errors.size() < MaxReported) _errors.push_back(_source + ": " + text);
        else if (_errors.size() == MaxReported) _errors.push_back(_source + ": more problems follow; fix these first");
    }

    void ReadRoot(const Json& root, std::vector<LevelData>& levels) {
        if (!root.is_object()) return Fail("expected an object with a \"levels\" list, found " + Found(root));
        // An unknown root key is reported but does not stop the read. It comes before any level's
        // count is taken, so it refuses no level, yet the parse as a whole still returns false.
        for (const auto& [key, value] : root.items()) {
            if (key != "levels") Fail("unknown key \"" + key + "\" (the file holds only \"levels\")");
        }
        auto list = root.find("levels");
        if (list == root.end()) return Fail("missing the \"levels\" list");
        if (!list->is_array()) return Fail("\"levels\": expected an array, found " + Found(*list));
        if (list->empty()) return Fail("\"levels\" is empty; the game needs at least one level");
        std::set<std::string> uids;
        for (std::size_t i = 0; i < list->size(); ++i) {
            LevelData level;
            // The count on entry is this level's baseline. If 3 problems were found before it and
            // 4 after, the level is refused, while the 3 older ones do not matter to it.
            const std::size_t before = _found;
            ReadLevel((*list)[i], static_cast<int>(i), level);
            // An empty uid is skipped because ReadLevel has already reported it. A uid is
            // remembered even when its level is refused, so a later level that repeats it is
            // refused too.
            if (!level.uid.empty() && !uids.insert(level.uid).second) {
                Fail("level " + std::to_string(i) + ": field \"uid\": \"" + level.uid + "\" is used by an earlier level");
            }
            // The numbers are checked only once every field read; a level with any problem is
            // refused whole and the others still play.
            if (_found == before) {
                for (const auto& line : level.LimitErrors()) Fail("level " + std::to_string(i) + ": " + line);
            }
            // Refused levels leave no gap: if level 1 of 0, 1, 2 is refused, level 2 of the file
            // ends up at index 1 of the result. Messages keep the file's index.
            if (_found == before) levels.push_back(std::move(level));
            else ++refused;
        }
    }

    std::size_t refused = 0;

private:
    // Reads on after a bad field so that one run reports them all. Fields that failed keep their
    // defaults, which is harmless because the caller drops the level.
    void ReadLevel(const Json& node, int index, LevelData& level) {
        _where = "level " + std::to_string(index);
        if (!node.is_object()) return Fail(_where + ": expected an object, found " + Found(node));
        // The uid joins the message prefix before any field is checked, giving for example: level
        // 2 ("a1"). One of the wrong type is left out here and reported below.
        if (auto uid = node.find("uid"); uid != node.end() && uid->is_string()) {
            _where += " (\"" + uid->get<std::string>() + "\")";
        }
        for (const auto& [key, value] : node.items()) {
            if (std::find(std::begin(LevelKeys), std::end(LevelKeys), key) == std::end(LevelKeys)) {
                Fail(_where + ": unknown field \"" + key + "\"");
            }
        }
        if (const Json* uid = Field(node, "uid")) {
            if (!uid->is_string()) Wrong("uid", "a string", *uid);
            else if ((level.uid = uid->get<std::string>()).empty()) Fail(_where + ": field \"uid\" is empty");
        }
        Bool(node, "randomized", level.randomized);
        Int(node, "rndAmount", level.rndAmount);
        Bool(node, "disbalanced", level.disbalanced);
        Bool(node, "randomDisbalance", level.randomDisbalance);
        Balls(node, "disbalancedSpheres", level.disbalancedSpheres);
        Balls(node, "spheres", level.spheres);
        if (const Json* sticks = Field(node, "sticks")) {
            if (!sticks->is_array()) {
                Wrong("sticks", "an array of booleans", *sticks);
            } else {
                for (std::size_t i = 0; i < sticks->size(); ++i) {
                    const Json& stick = (*sticks)[i];
                    if (!stick.is_boolean()) Wrong("sticks[" + std::to_string(i) + "]", "a boolean", stick);
                    // A wrong entry is stored as false after being reported.
                    level.sticks.push_back(stick.is_boolean() && stick.get<bool>());
                }
            }
        }
        // Looked up directly because Field would report the absent key as a problem. A list that
        // is present but empty still sets hasBombs, and a null value is reported as the wrong
        // type.
        auto bombs = node.find("bombPositions");
        level.hasBombs = bombs != node.end();
        if (level.hasBombs) Points(*bombs, "bombPositions", level.bombPositions);
    }

    // Null means the missing key has already been reported, so callers simply skip the field.
    // Otherwise the pointer leads into the node and is valid only while that document lives.
    const Json* Field(const Json& node, const char* key) {
        auto it = node.find(key);
        if (it == node.end()) {
            Fail(_where + ": missing field \"" + key + "\"");
            return nullptr;
        }
        return &*it;
    }

    void Wrong(const std::string& field, const std::string& expected, const Json& value) {
        Fail(_where + ": field \"" + field + "\": expected " + expected + ", found " + Found(value));
    }

    void Bool(const Json& node, const char* key, bool& out) {
        if (const Json* value = Field(node, key)) {
            if (value->is_boolean()) out = value->get<bool>();
            else Wrong(key, "a boolean", *value);
        }
    }

    // Leaves out untouched unless the value fits an int. The unsigned test must come first, since
    // the library also calls unsigned values integers: 18446744073709551615 read as signed 64-bit
    // would turn into -1 and pass the range check.
    bool IntValue(const Json& value, const std::string& field, int& out) {
        bool fits = false;
        if (value.is_number_unsigned()) {
            fits = value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
        } else if (value.is_number_integer()) {
            const auto v = value.get<std::int64_t>();
            fits = v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
        } else {
            Wrong(field, "an integer", value);
            return false;
        }
        if (!fits) {
            Fail(_where + ": field \"" + field + "\": " + value.dump() + " is out of range");
            return false;
        }
        out = static_cast<int>(value.get<std::int64_t>());
        return true;
    }

    void Int(const Json& node, const char* key, int& out) {
        if (const Json* value = Field(node, key)) IntValue(*value, key, out);
    }

    // An entry that is no object is reported and skipped; one with a bad key or value is still
    // added, since its problem already refuses the level.
    void Balls(const Json& node, const char* key, std::vector<BallOnLevelData>& out) {
        const Json* list = Field(node, key);
        if (!list) return;
        if (!list->is_array()) return Wrong(key, "an array of sphere entries", *list);
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string field = std::string(key) + "[" + std::to_string(i) + "]";
            const Json& item = (*list)[i];
            if (!item.is_object()) {
                Wrong(field, "an object with \"ballTemplate\" and \"ballAmount\"", item);
                continue;
            }
            for (const auto& [name, value] : item.items()) {
                if (name != "ballTemplate" && name != "ballAmount") Fail(_where + ": field \"" + field + "\": unknown key \"" + name + "\"");
            }
            BallOnLevelData ball;
            auto tmpl = item.find("ballTemplate");
            if (tmpl == item.end()) {
                Fail(_where + ": field \"" + field + ".ballTemplate\" is missing");
            } else if (!tmpl->is_string()) {
                Wrong(field + ".ballTemplate", "a string", *tmpl);
            } else {
                ball.ballTemplate = tmpl->get<std::string>();
                // The name must match a known template exactly.
                if (!_known.count(ball.ballTemplate)) {
                    Fail(_where + ": field \"" + field + ".ballTemplate\": unknown sphere template \"" +
                         ball.ballTemplate + "\"");
                }
            }
            auto amount = item.find("ballAmount");
            if (amount == item.end()) Fail(_where + ": field \"" + field + ".ballAmount\" is missing");
            else IntValue(*amount, field + ".ballAmount", ball.ballAmount);
            out.push_back(std::move(ball));
        }
    }

    void Points(const Json& list, const std::string& key, std::vector<LevelPoint>& out) {
        if (!list.is_array()) return Wrong(key, "an array of {\"x\", \"y\", \"z\"} positions", list);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string field = key + "[" + std::to_string(i) + "]";
            const Json& item = list[i];
            if (!item.is_object()) {
                Wrong(field, "an object with \"x\", \"y\" and \"z\"", item);
                continue;
            }
            for (const auto& [name, value] : item.items()) {
                if (name != "x" && name != "y" && name != "z") Fail(_where + ": field \"" + field + "\": unknown key \"" + name + "\"");
            }
            LevelPoint point;
            Coordinate(item, field, "x", point.x);
            Coordinate(item, field, "y", point.y);
            Coordinate(item, field, "z", point.z);
            out.push_back(point);
        }
    }

    // Whole numbers are accepted as well as fractions. The range is tested on the double, before
    // narrowing to float; 1000000 itself still passes. The quick reader holds to the same bound,
    // so both readers must change together.
    void Coordinate(const Json& item, const std::string& field, const char* axis, float& out) {
        auto it = item.find(axis);
        if (it == item.end()) return Fail(_where + ": field \"" + field + "." + axis + "\" is missing");
        if (!it->is_number()) return Wrong(field + "." + axis, "a number", *it);
        const double value = it->get<double>();
        if (!std::isfinite(value) || std::fabs(value) > 1e6) {
            return Fail(_where + ": field \"" + field + "." + axis + "\": " + it->dump() + " is out of range");
        }
        out = static_cast<float>(value);
    }

    std::string _source;
    std::set<std::string> _known;
    std::vector<std::string>& _errors;
    // Prefix of the current level's messages, set at the start of ReadLevel; the field helpers
    // rely on it.
    std::string _where;
    std::size_t _found = 0;  // problems found so far, reported or not
};

// The shortest decimal that reads back as the same float, so 0.3f is written as 0.3.
double Decimal(float value) { return Platform::ShortestDecimal(value); }

// The braced pairs become an object because each pair starts with a string, and the ordered JSON
// type keeps the template ahead of the amount.
Json Balls(const std::vector<BallOnLevelData>& balls) {
    Json list = Json::array();
    for (const auto& ball : balls) list.push_back({{"ballTemplate", ball.ballTemplate}, {"ballAmount", ball.ballAmount}});
    return list;
}

// "[json.exception.parse_error.101] parse error at line 1..." without the bracketed tag.
std::string WithoutTag(std::string what) {
    const auto tag = what.find("] ");
    // Cuts only when the text starts with the library's tag; the 2 skips the bracket and the space
    // after it.
    if (what.rfind("[json.exception", 0) == 0 && tag != std::string::npos) what = what.substr(tag + 2);
    return what;
}

std::string FileName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

// A decline by the quick reader does not mean the file is bad: a uid with an escape, for instance,
// is left to the document and can still load. When the quick reader succeeds, nothing is logged
// and errors is not touched.
bool LevelsFile::Parse(std::string_view text, const std::vector<std::string>& knownTemplates,
                       std::vector<LevelData>& levels, std::vector<std::string>* errors, const std::string& source) {
    // A file without a problem is read at once; any other goes through the document, which
    // names each problem.
    if (LevelsQuickReader::Read(text, knownTemplates, levels)) return true;
    return ParseDocument(text, knownTemplates, levels, errors, source);
}

bool LevelsFile::ParseDocument(std::string_view text, const std::vector<std::string>& knownTemplates,
                               std::vector<LevelData>& levels, std::vector<std::string>* errors,
                               const std::string& source) {
    std::vector<std::string> problems;
    std::vector<LevelData> parsed;
    Reader reader(source, knownTemplates, problems);
    // The parse error must be caught before its base class, because only it carries a byte
    // position. Either way the levels collected so far are kept, which is none when the text
    // itself does not parse.
    try {
        reader.ReadRoot(Json::parse(text.begin(), text.end()), parsed);
    } catch (const Json::parse_error& e) {
        // The library's text carries the line and column; add the byte for editors that jump to it.
        reader.Fail(WithoutTag(e.what()) + " (byte " + std::to_string(e.byte) + ")");
    } catch (const Json::exception& e) {
        // A number beyond a double ("1e500") is no syntax error to the library, but just as fatal.
        reader.Fail(WithoutTag(e.what()));
    }
    // Added directly rather than through Fail, so the summary appears even when the cap has been
    // reached. For 5 levels with 2 bad ones it says 2 refused and 3 can be played.
    if (reader.refused > 0) {
        problems.push_back(source + ": " + std::to_string(reader.refused) + " level(s) refused; " +
                           std::to_string(parsed.size()) + " can be played");
    }
    for (const auto& line : problems) Platform::Log::Error(line);
    // Appended, so lines the caller already holds stay.
    if (errors) errors->insert(errors->end(), problems.begin(), problems.end());
    // Replaces the caller's list even on failure; text that does not parse leaves it empty.
    levels = std::move(parsed);
    return problems.empty();
}

// When the file cannot be read, levels keeps its old content, unlike after a failed parse.
bool LevelsFile::Load(const std::string& path, const std::vector<std::string>& knownTemplates,
                      std::vector<LevelData>& levels, std::vector<std::string>* errors) {
    std::string text;
    if (!Platform::Storage::ReadFile(path, text)) {
        const std::string line = path + ": cannot read the level file (" + Platform::Storage::Problem(path, errno) + ")";
        Platform::Log::Error(line);
        if (errors) errors->push_back(line);
        return false;
    }
    // Problems inside the file are prefixed with its bare name, while the read error above gives
    // the full path.
    return Parse(text, knownTemplates, levels, errors, FileName(path));
}

// Applies no limits and does not check uids, so a list that breaks the rules is written all the
// same and refused on the next read. Strings must be valid UTF-8, as the library's dump throws on
// others.
std::string LevelsFile::Write(const std::vector<LevelData>& levels) {
    Json list = Json::array();
    for (const auto& level : levels) {
        Json node;
        node["uid"] = level.uid;
        node["randomized"] = level.randomized;
        node["rndAmount"] = level.rndAmount;
        node["disbalanced"] = level.disbalanced;
        node["randomDisbalance"] = level.randomDisbalance;
        node["disbalancedSpheres"] = Balls(level.disbalancedSpheres);
        node["spheres"] = Balls(level.spheres);
        node["sticks"] = Json::array();
        for (bool stick : level.sticks) node["sticks"].push_back(stick);
        // Follows the flag, not the list's size: an empty bomb list is written back as an empty
        // array, and positions without the flag are left out.
        if (level.hasBombs) {
            node["bombPositions"] = Json::array();
            for (const auto& p : level.bombPositions) {
                node["bombPositions"].push_back({{"x", Decimal(p.x)}, {"y", Decimal(p.y)}, {"z", Decimal(p.z)}});
            }
        }
        list.push_back(std::move(node));
    }
    Json root;
    root["levels"] = std::move(list);
    return root.dump(2) + "\n";
}

// The whole text is built before storage is called, so an exception while building it leaves the
// old file untouched.
bool LevelsFile::Save(const std::string& path, const std::vector<LevelData>& levels) {
    // The temporary beside the file gets a fresh name, created exclusively: a symbolic link
    // planted at a guessable name is never followed.
    if (Platform::Storage::WriteFileAtomic(path, Write(levels))) return true;
    Platform::Log::Error(path + ": cannot write the level file (" + Platform::Storage::Problem(path, errno) + ")");
    return false;
}

}  // namespace Configs
