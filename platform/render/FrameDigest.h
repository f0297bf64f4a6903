#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

namespace Platform::Render {

// A 64-bit fingerprint of what a frame draws, built from plain values as the frame is
// described; two frames with the same fingerprint show the same picture. Values go in as
// their bytes, so only types without padding belong here (add padded structs field by field).
class FrameDigest {
public:
    void Add(const void* data, std::size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (; bytes >= 8; bytes -= 8, p += 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            Mix(word);
        }
        std::uint64_t tail = bytes;  // the length tells "ab" from "ab\0"
        for (std::size_t i = 0; i < bytes; ++i) tail = (tail << 8) | p[i];
        Mix(tail);
    }
    template <typename T>
    void Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        Add(&value, sizeof(T));
    }
    template <typename T>
    void AddAll(std::span<const T> values) {
        Add(values.size());
        Add(values.data(), values.size_bytes());
    }
    std::uint64_t Value() const { return _h; }

private:
    void Mix(std::uint64_t word) {
        word *= 0x9E3779B97F4A7C15ull;
        word ^= word >> 29;
        _h = (_h ^ word) * 0xBF58476D1CE4E5B9ull;
        _h ^= _h >> 32;
    }

    std::uint64_t _h = 0x243F6A8885A308D3ull;
};

}  // namespace Platform::Render
