#include "gameplay/LevelsQuickReader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <set>
#include <string_view>

namespace Configs {
namespace {

// One pass over the text; the first thing it does not take ends the read (ok turns false).
class Cursor {
public:
    explicit Cursor(std::string_view text) : _text(text) {}

    bool ok = true;

    bool AtEnd() {
        Space();
        return ok && _at == _text.size();
    }

    // Calls item(key) for each key of an object, the cursor on the key's value; a key given
    // twice declines the file.
    // Every caller declines a key it does not know, so an object read on holds a few keys; one
    // with more than MaxKeys is declined too (the document reader then has the last word).
    template <typename Item>
    void Object(Item&& item) {
        if (!Take('{')) return;
        constexpr std::size_t MaxKeys = 16;
        std::array<std::string_view, MaxKeys> keys;
        std::size_t count = 0;
        if (Peek('}')) return void(Take('}'));
        do {
            std::string_view key;
            if (!String(key) || !Take(':') || count == MaxKeys ||
                std::find(keys.begin(), keys.begin() + count, key) != keys.begin() + count)
                return void(Decline());
            keys[count++] = key;
            item(key);
        } while (ok && Peek(',') && Take(','));
        Take('}');
    }

    template <typename Item>
    void Array(Item&& item) {
        if (!Take('[')) return;
        if (Peek(']')) return void(Take(']'));
        do item();
        while (ok && Peek(',') && Take(','));
        Take(']');
    }

    // Plain ASCII without escapes, so its text is the file's own; anything else is left to
    // the document reader.
    bool String(std::string_view& out) {
        if (!Take('"')) return false;
        const std::size_t start = _at;
        while (_at < _text.size() && _text[_at] != '"') {
            const char c = _text[_at];
            if (c < 0x20 || c > 0x7E || c == '\\') return Decline();
            ++_at;
        }
        if (_at == _text.size()) return Decline();
        out = _text.substr(start, _at - start);
        ++_at;
        return true;
    }
    bool String(std::string& out) {
        std::string_view text;
        if (!String(text)) return false;
        out.assign(text);
        return true;
    }

    bool Bool(bool& out) {
        Space();
        if (Word("true")) out = true;
        else if (Word("false")) out = false;
        else return Decline();
        return true;
    }

    // A whole number of at most nine digits (the document reader takes the rest).
    bool Integer(int& out) {
        std::string_view token;
        bool whole = false;
        if (!NumberToken(token, whole) || !whole || token.size() - (token[0] == '-') > 9) return Decline();
        out = std::atoi(std::string(token).c_str());
        return true;
    }

    // Read as the document reader reads a number: a whole one as an integer made a double
    // ("-0" is 0), any other through the C library's reading of its text.
    bool Number(double& out) {
        std::string_view token;
        bool whole = false;
        if (!NumberToken(token, whole) || token.size() > (whole ? 15 : 40)) return Decline();
        const std::string text(token);
        out = whole ? static_cast<double>(std::strtoll(text.c_str(), nullptr, 10)) : std::strtod(text.c_str(), nullptr);
        return true;
    }

    bool Decline() {
        ok = false;
        return false;
    }

private:
    void Space() {
        while (_at < _text.size() && (_text[_at] == ' ' || _text[_at] == '\t' || _text[_at] == '\n' || _text[_at] == '\r'))
            ++_at;
    }
    bool Peek(char c) {
        Space();
        return ok && _at < _text.size() && _text[_at] == c;
    }
    bool Take(char c) {
        if (!Peek(c)) return Decline();
        ++_at;
        return true;
    }
    bool Word(std::string_view word) {
        if (_text.substr(_at, word.size()) != word) return false;
        _at += word.size();
        return true;
    }
    bool Digits() {
        const std::size_t start = _at;
        while (_at < _text.size() && _text[_at] >= '0' && _text[_at] <= '9') ++_at;
        return _at > start;
    }
    // The number grammar of JSON: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
    bool NumberToken(std::string_view& token, bool& whole) {
        Space();
        const std::size_t start = _at;
        if (_at < _text.size() && _text[_at] == '-') ++_at;
        const std::size_t first = _at;
        if (!Digits() || (_text[first] == '0' && _at - first > 1)) return false;
        whole = true;
        if (_at < _text.size() && _text[_at] == '.') {
            ++_at;
            whole = false;
            if (!Digits()) return false;
        }
        if (_at < _text.size() && (_text[_at] == 'e' || _text[_at] == 'E')) {
            ++_at;
            whole = false;
            if (_at < _text.size() && (_text[_at] == '+' || _text[_at] == '-')) ++_at;
            if (!Digits()) return false;
        }
        token = _text.substr(start, _at - start);
        return true;
    }

    std::string_view _text;
    std::size_t _at = 0;
};

void Balls(Cursor& in, const std::set<std::string>& known, std::vector<BallOnLevelData>& out) {
    in.Array([&] {
        BallOnLevelData ball;
        int seen = 0;
        in.Object([&](std::string_view key) {
            if (key == "ballTemplate" && in.String(ball.ballTemplate) && known.count(ball.ballTemplate)) seen |= 1;
            else if (key == "ballAmount" && in.Integer(ball.ballAmount)) seen |= 2;
            else in.Decline();
        });
        if (seen != 3) in.Decline();
        out.push_back(std::move(ball));
    });
}

void Points(Cursor& in, std::vector<LevelPoint>& out) {
    in.Array([&] {
        LevelPoint point;
        int seen = 0;
        in.Object([&](std::string_view key) {
            const int axis = key == "x" ? 0 : key == "y" ? 1 : key == "z" ? 2 : -1;
            double value = 0.0;
            if (axis < 0 || !in.Number(value) || !std::isfinite(value) || std::fabs(value) > 1e6) return void(in.Decline());
            (axis == 0 ? point.x : axis == 1 ? point.y : point.z) = static_cast<float>(value);
            seen |= 1 << axis;
        });
        if (seen != 7) in.Decline();
        out.push_back(point);
    });
}

// The keys of a level, each a bit of what was read; all but the bomb list are required.
const char* const LevelKeys[] = {"uid",    "randomized", "rndAmount", "disbalanced", "randomDisbalance",
                                 "disbalancedSpheres", "spheres", "sticks", "bombPositions"};
constexpr int Required = (1 << 8) - 1;

void Sticks(Cursor& in, std::vector<bool>& out) {
    in.Array([&] {
        bool stick = false;
        in.Bool(stick);
        out.push_back(stick);
    });
}

void Value(Cursor& in, int key, const std::set<std::string>& known, LevelData& level) {
    switch (key) {
        case 0: in.String(level.uid); break;
        case 1: in.Bool(level.randomized); break;
        case 2: in.Integer(level.rndAmount); break;
        case 3: in.Bool(level.disbalanced); break;
        case 4: in.Bool(level.randomDisbalance); break;
        case 5: Balls(in, known, level.disbalancedSpheres); break;
        case 6: Balls(in, known, level.spheres); break;
        case 7: Sticks(in, level.sticks); break;
        case 8:
            level.hasBombs = true;
            Points(in, level.bombPositions);
            break;
        default: in.Decline();
    }
}

void Level(Cursor& in, const std::set<std::string>& known, LevelData& level) {
    int seen = 0;
    in.Object([&](std::string_view name) {
        const auto key = std::find(std::begin(LevelKeys), std::end(LevelKeys), name) - std::begin(LevelKeys);
        Value(in, static_cast<int>(key), known, level);
        seen |= 1 << key;
    });
    if ((seen & Required) != Required || level.uid.empty()) in.Decline();
}

}  // namespace

bool LevelsQuickReader::Read(std::string_view text, const std::vector<std::string>& knownTemplates,
                             std::vector<LevelData>& levels) {
    const std::set<std::string> known(knownTemplates.begin(), knownTemplates.end());
    std::vector<LevelData> read;
    std::set<std::string> uids;
    Cursor in(text);
    bool listed = false;
    in.Object([&](std::string_view key) {
        if (key != "levels") return void(in.Decline());
        listed = true;
        in.Array([&] {
            LevelData level;
            Level(in, known, level);
            if (!in.ok || !uids.insert(level.uid).second || !level.LimitErrors().empty()) return void(in.Decline());
            read.push_back(std::move(level));
        });
    });
    if (!in.AtEnd() || !listed || read.empty()) return false;
    levels = std::move(read);
    return true;
}

}  // namespace Configs
