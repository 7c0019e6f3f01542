#pragma once
#include <cstddef>

// The bytes held in blocks of operator new, split by who asked for them: the
// GL driver (Mesa's and LLVM's code) or anyone else (the game and the other
// libraries it uses). A program counts them by linking HeapCount.cpp, which
// replaces the global operator new and delete; each block carries a 16-byte
// note of its size and asker.
namespace heap_count {
std::size_t OwnBytes();
std::size_t DriverBytes();
}  // namespace heap_count
