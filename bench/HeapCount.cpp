/*
 * Counts live heap bytes by putting a small note in front of every block these operators hand out.
 * Allocation looks up the caller's return address in a table of executable segments, picks the
 * driver's total or the program's own, and stores that choice in the note. Release steps back to
 * the note and takes the same size off the same total, so the two stay balanced whoever frees the
 * block. An address not in the table triggers a new scan of the loaded objects.
 */
#include "HeapCount.hpp"

#include <link.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

namespace {

std::atomic<std::size_t> ownBytes{0}, driverBytes{0};

// The code of the loaded objects, each marked whether it is the driver's.
// Entries are only ever added, so that readers need no lock.
struct Range {
  std::uintptr_t lo, hi;
  bool driver;
};
constexpr int kRanges = 2048;
Range ranges[kRanges];
std::atomic<int> rangeCount{0};
std::mutex adding;

bool IsDriver(const char* path) {
  for (const char* part : {"/dri/", "libLLVM", "libgallium", "libGLX_mesa", "libEGL_mesa", "libglapi"})
    if (std::strstr(path, part)) return true;
  return false;
}

// This runs inside operator new with the mutex held, so nothing here may allocate with new: that
// could come back to this function and wait on its own lock.
void AddLoaded() {
  const std::lock_guard lock(adding);
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) {
        const bool driver = info->dlpi_name && IsDriver(info->dlpi_name);
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr)& p = info->dlpi_phdr[i];
          // Return addresses lie in code, so only loaded segments that are executable matter.
          if (p.p_type != PT_LOAD || !(p.p_flags & PF_X)) continue;
          const std::uintptr_t lo = info->dlpi_addr + p.p_vaddr, hi = lo + p.p_memsz;
          const int n = rangeCount.load(std::memory_order_relaxed);
          bool known = false;
          for (int k = 0; k < n && !known; ++k) known = ranges[k].lo == lo;
          // Scans repeat, so a segment already listed by its start is passed over. Once the table
          // is full nothing more is added, and callers there count as not the driver's.
          if (known || n == kRanges) continue;
          ranges[n] = {lo, hi, driver};
          // The entry is written before the count goes out with release order, so a reader that
          // loads the count with acquire sees only finished entries.
          rangeCount.store(n + 1, std::memory_order_release);
        }
        return 0;
      },
      nullptr);
}

// Whether the code at `address` is the driver's; 0 or 1, or -1 when unknown.
int Find(std::uintptr_t address) {
  const int n = rangeCount.load(std::memory_order_acquire);
  for (int k = 0; k < n; ++k)
    if (address >= ranges[k].lo && address < ranges[k].hi) return ranges[k].driver ? 1 : 0;
  return -1;
}

bool FromDriver(void* caller) {
  const auto address = reinterpret_cast<std::uintptr_t>(caller);
  int found = Find(address);
  if (found < 0) {  // a library loaded since
    AddLoaded();
    found = Find(address);
  }
  return found == 1;
}

// Sixteen bytes keep the caller's block on the 16-byte boundary malloc gave. A request for 100
// bytes takes 116 from malloc but counts as 100.
struct alignas(16) Note {
  std::size_t size;
  bool driver;
};
static_assert(sizeof(Note) == 16);

void* Allocate(std::size_t size, void* caller) {
  auto* note = static_cast<Note*>(std::malloc(size + sizeof(Note)));
  if (!note) return nullptr;
  note->size = size;
  note->driver = FromDriver(caller);
  (note->driver ? driverBytes : ownBytes).fetch_add(size, std::memory_order_relaxed);
  return note + 1;
}

void Release(void* block) {
  if (!block) return;
  Note* note = static_cast<Note*>(block) - 1;
  (note->driver ? driverBytes : ownBytes).fetch_sub(note->size, std::memory_order_relaxed);
  std::free(note);
}

void* AllocateOrThrow(std::size_t size, void* caller) {
  void* block = Allocate(size, caller);
  if (!block) throw std::bad_alloc();
  return block;
}

}  // namespace

namespace heap_count {
std::size_t OwnBytes() { return ownBytes.load(); }
std::size_t DriverBytes() { return driverBytes.load(); }
}  // namespace heap_count

// The return address is taken here, in the operator itself, because inside a helper it could point
// back into this file.
void* operator new(std::size_t size) { return AllocateOrThrow(size, __builtin_return_address(0)); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size, __builtin_return_address(0)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size, __builtin_return_address(0));
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size, __builtin_return_address(0));
}
void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, std::size_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t) noexcept { Release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Release(block); }
