/*
 * Hashes keys into a table with linear probing; Fill must leave free slots, because a lookup of an
 * absent key stops only at one.
 */
#include "platform/KeySet.h"

namespace Platform {

void KeySet::Fill(const std::vector<std::uint64_t>& keys) {
    // Doubling keeps the size a power of two, as the mask needs: 9 keys take 32 slots, since 16 <
    // 18.
    std::size_t size = 16;
    while (size < 2 * keys.size()) size *= 2;
    _table.assign(size, Empty);
    _mask = size - 1;
    _hasEmptyKey = false;
    for (std::uint64_t key : keys) {
        if (key == Empty) {
            _hasEmptyKey = true;
            continue;
        }
        std::size_t i = Slot(key);
        while (_table[i] != Empty && _table[i] != key) i = (i + 1) & _mask;
        _table[i] = key;
    }
}

bool KeySet::Contains(std::uint64_t key) const {
    if (key == Empty) return _hasEmptyKey;
    if (_table.empty()) return false;
    for (std::size_t i = Slot(key);; i = (i + 1) & _mask) {
        if (_table[i] == key) return true;
        if (_table[i] == Empty) return false;
    }
}

}  // namespace Platform
