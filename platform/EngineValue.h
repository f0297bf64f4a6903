#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>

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

// How an engine's own copy of a value begins.
enum class EngineStart {
    // From the value's initial value: a counter or a switch of one run, a record of one run.
    Fresh,
    // From the value as it stands outside any engine at the engine's first use: what a host or a
    // test sets before it makes the engine (the data folder, the assets folder, a fixed clock)
    // carries in, while what the engine changes stays its own.
    FromOutside,
};

// A value that each engine keeps for itself, behind a process-wide name: a setting or a counter
// of one run of the game (the vibration switch, the wins counted for the rate prompt). A new
// engine (a test's, the driver's beside a tool's) starts from the initial value (or, with
// EngineStart::FromOutside, from the engine-less value), so two engines in one process share
// nothing and nothing is reset by hand. Without an engine (a tool or a test that runs none) one
// copy stands in, the engine-less default. A value that cannot be copied starts empty (T{}).
//   static inline Platform::EngineValue<bool> VibrationEnable{false};
//   Vibration::VibrationEnable = !Vibration::VibrationEnable;
template <class T>
class EngineValue {
    static constexpr bool Copyable = std::is_copy_constructible_v<T>;

public:
    EngineValue()
        requires(!Copyable)
    = default;
    explicit EngineValue(T initial = T{}, EngineStart start = EngineStart::Fresh)
        requires Copyable
        : _initial(initial), _outside(initial), _start(start) {}
    EngineValue(const EngineValue&) = delete;
    EngineValue& operator=(const EngineValue&) = delete;

    T& Get() const {
        const void* from = nullptr;
        if constexpr (Copyable) from = _start == EngineStart::FromOutside ? &_outside : &_initial;
        void* value = EngineValues::Get(Index(), &Make, from);
        return value ? *static_cast<T*>(value) : _outside;
    }
    operator T&() const { return Get(); }
    EngineValue& operator=(const T& value)
        requires Copyable
    {
        Get() = value;
        return *this;
    }
    T* operator->() const { return &Get(); }

private:
    static std::shared_ptr<void> Make(const void* from) {
        if constexpr (Copyable)
            return std::make_shared<T>(*static_cast<const T*>(from));
        else
            return std::make_shared<T>();
    }
    std::size_t Index() const {
        if (_index == Unnumbered) _index = EngineValues::NextIndex();
        return _index;
    }

    struct Nothing {};
    static constexpr std::size_t Unnumbered = static_cast<std::size_t>(-1);
    [[no_unique_address]] std::conditional_t<Copyable, T, Nothing> _initial{};
    mutable T _outside{};
    EngineStart _start = EngineStart::Fresh;
    mutable std::size_t _index = Unnumbered;
};

}  // namespace Platform
