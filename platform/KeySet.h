#pragma once
#include <cstdint>
#include <vector>

namespace Platform {

// A set of 64-bit keys filled at once and then asked many times: open addressing in a table
// at most half full, kept between fills so a steady caller asks for no memory.
class KeySet {
public:
    void Fill(const std::vector<std::uint64_t>& keys);
    bool Contains(std::uint64_t key) const;

private:
    static constexpr std::uint64_t Empty = ~std::uint64_t{0};
    std::size_t Slot(std::uint64_t key) const { return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & _mask; }

    std::vector<std::uint64_t> _table;
    std::size_t _mask = 0;
    bool _hasEmptyKey = false;  // the one key the table cannot hold in a slot
};

}  // namespace Platform
