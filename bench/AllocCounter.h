#pragma once
#include <cstddef>

// Heap allocations made by the program so far, counted by its replaced operator new.
std::size_t AllocCount();
