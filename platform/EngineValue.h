#pragma once
#include <cstddef>
#include <memory>

namespace Platform {

class ServiceRegistry;

// The current engine's table of values, reached without its header.
namespace EngineValues {
std::size_t NextIndex();
// Called by the engine: its own table while it is current, null when none is.
void SetTable(ServiceRegistry* table);
// The current engine's value at `index`, made by `make` on first use; null when no engine exists.
void* Get(std::size_t index, std::shared_ptr<void> (*make)(const void* initial), const void* initial);
}  // namespace EngineValues

// A value that each engine keeps for itself, behind a process-wide name: a setting or a counter
// of one run of the game (the vibration switch, the wins counted for the rate prompt). A new
// engine (a test's, the driver's beside a tool's) starts from the initial value, so two engines
// in one process share nothing and nothing is reset by hand. Without an engine (a tool or a test
// that runs none) one copy stands in until the next engine.
//   static inline Platform::EngineValue<bool> VibrationEnable{false};
//   Vibration::VibrationEnable = !Vibration::VibrationEnable;
template <class T>
class EngineValue {
public:
    explicit EngineValue(T initial = T{}) : _initial(initial), _outside(initial) {}
    EngineValue(const EngineValue&) = delete;
    EngineValue& operator=(const EngineValue&) = delete;

    T& Get() const {
        void* value = EngineValues::Get(Index(), &Make, &_initial);
        return value ? *static_cast<T*>(value) : _outside;
    }
    operator T&() const { return Get(); }
    EngineValue& operator=(const T& value) {
        Get() = value;
        return *this;
    }
    T* operator->() const { return &Get(); }

private:
    static std::shared_ptr<void> Make(const void* initial) {
        return std::make_shared<T>(*static_cast<const T*>(initial));
    }
    std::size_t Index() const {
        if (_index == Unnumbered) _index = EngineValues::NextIndex();
        return _index;
    }

    static constexpr std::size_t Unnumbered = static_cast<std::size_t>(-1);
    T _initial;
    mutable T _outside;
    mutable std::size_t _index = Unnumbered;
};

}  // namespace Platform
