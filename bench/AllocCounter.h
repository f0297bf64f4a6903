#pragma once
#include <cstddef>

// Heap allocations made by the program so far, counted by its replaced operator new.
std::size_t AllocCount();
// Bytes of the heap blocks that operator new handed out and that are not deleted yet.
std::size_t HeapBytesInUse();
