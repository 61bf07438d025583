#include "LargePages.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace desktop {

#if defined(__linux__)
namespace {

constexpr std::size_t kLargePage = 2u << 20;
// Smaller blocks cannot hold a whole large page.
constexpr std::size_t kLargeBlock = kLargePage;

struct Mapping {
    void* base;
    std::size_t length;  // of the whole mapping
    std::size_t size;    // asked for
    std::size_t room;    // what the block can hold: its size in whole large pages
};

// A block freed lately, kept for the next one of about its size: a fresh block's first touch costs page
// faults, and a large page the system must first gather costs milliseconds. Kept briefly and within a
// budget, so what a scene let go is not held long after it.
struct Spare {
    void* block;
    Mapping mapping;
    std::chrono::steady_clock::time_point freed;
};
constexpr std::size_t kSpareBytes = 4u << 20;
constexpr std::chrono::milliseconds kSpareLife{1000};

SDL_malloc_func originalMalloc = nullptr;
SDL_calloc_func originalCalloc = nullptr;
SDL_realloc_func originalRealloc = nullptr;
SDL_free_func originalFree = nullptr;

std::mutex& mappingsMutex() {
    static std::mutex* m = new std::mutex();
    return *m;
}
std::unordered_map<void*, Mapping>& mappings() {
    static auto* m = new std::unordered_map<void*, Mapping>();
    return *m;
}
// Oldest first; guarded by mappingsMutex().
std::vector<Spare>& spares() {
    static auto* s = new std::vector<Spare>();
    return *s;
}

/// Takes out of the spares (lock held) those past their life, and the oldest beyond the budget, into
/// `gone` to be unmapped once the lock is let go.
void expireSpares(std::chrono::steady_clock::time_point now, std::vector<Mapping>& gone) {
    std::vector<Spare>& all = spares();
    std::size_t bytes = 0;
    for (const Spare& s : all) bytes += s.mapping.room;
    std::size_t kept = 0;
    for (; kept < all.size(); ++kept) {
        if (now - all[kept].freed < kSpareLife && bytes <= kSpareBytes) break;
        bytes -= all[kept].mapping.room;
        gone.push_back(all[kept].mapping);
    }
    all.erase(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(kept));
}

void unmapAll(const std::vector<Mapping>& gone) {
    for (const Mapping& m : gone) munmap(m.base, m.length);
}

/// A spare block that holds `size` without wasting much of itself, taken out of the spares; or nullptr.
void* reuseSpare(std::size_t size) {
    std::vector<Mapping> gone;
    void* block = nullptr;
    {
        std::lock_guard<std::mutex> lock(mappingsMutex());
        expireSpares(std::chrono::steady_clock::now(), gone);
        std::vector<Spare>& all = spares();
        auto best = all.end();
        for (auto it = all.begin(); it != all.end(); ++it)
            if (it->mapping.room >= size && it->mapping.room - size <= it->mapping.room / 4 &&
                (best == all.end() || it->mapping.room < best->mapping.room))
                best = it;
        if (best != all.end()) {
            block = best->block;
            Mapping m = best->mapping;
            m.size = size;
            all.erase(best);
            mappings().emplace(block, m);
        }
    }
    unmapAll(gone);
    return block;
}

/// A block of `size` starting on a large page, zeroed when asked (a fresh mapping is), in large pages
/// when asked; nullptr when the system refuses.
void* mapLarge(std::size_t size, bool zeroed, bool largePages = true) {
    if (void* block = reuseSpare(size)) {
        if (zeroed) std::memset(block, 0, size);
        return block;
    }
    const std::size_t whole = (size + kLargePage - 1) & ~(kLargePage - 1);
    const std::size_t length = whole + kLargePage;
    void* base = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED) return nullptr;
    const auto start = (reinterpret_cast<std::uintptr_t>(base) + kLargePage - 1) & ~(kLargePage - 1);
    void* block = reinterpret_cast<void*>(start);
    // The last large page is taken whole when it is mostly used (a frame of 1280 x 800 is just under
    // 4 MiB); otherwise the tail stays in small pages, so a block never takes much more than its size.
    const std::size_t large = whole - size <= size / 8 ? whole : size & ~(kLargePage - 1);
    if (largePages) madvise(block, large, MADV_HUGEPAGE);
    std::lock_guard<std::mutex> lock(mappingsMutex());
    mappings().emplace(block, Mapping{base, length, size, whole});
    return block;
}

/// Lets `p` go when it is a large block (kept a while as a spare); false for any other pointer.
bool unmapLarge(void* p, std::size_t* size = nullptr) {
    std::vector<Mapping> gone;
    {
        std::lock_guard<std::mutex> lock(mappingsMutex());
        auto it = mappings().find(p);
        if (it == mappings().end()) return false;
        if (size) *size = it->second.size;
        const auto now = std::chrono::steady_clock::now();
        spares().push_back(Spare{p, it->second, now});
        mappings().erase(it);
        expireSpares(now, gone);
    }
    unmapAll(gone);
    return true;
}

std::size_t sizeOfLarge(void* p) {
    std::lock_guard<std::mutex> lock(mappingsMutex());
    auto it = mappings().find(p);
    return it == mappings().end() ? 0 : it->second.size;
}

void* SDLCALL largeMalloc(std::size_t size) {
    if (size >= kLargeBlock)
        if (void* p = mapLarge(size, false)) return p;
    return originalMalloc(size);
}

void* SDLCALL largeCalloc(std::size_t count, std::size_t size) {
    if (size != 0 && count >= kLargeBlock / size && count <= SIZE_MAX / size)
        if (void* p = mapLarge(count * size, true)) return p;
    return originalCalloc(count, size);
}

void* SDLCALL largeRealloc(void* p, std::size_t size) {
    const std::size_t old = p ? sizeOfLarge(p) : 0;
    // A block of the system's own grows through the system's realloc (its size is not known here).
    if (p && old == 0) return originalRealloc(p, size);
    void* grown = largeMalloc(size);
    if (grown && p) {
        std::memcpy(grown, p, std::min(old, size));
        unmapLarge(p);
    }
    return grown;
}

void SDLCALL largeFree(void* p) {
    if (!p || unmapLarge(p)) return;
    originalFree(p);
}

}  // namespace

void* mallocFilledByThreads(std::size_t size) {
    if (originalMalloc && size >= kLargeBlock)
        if (void* p = mapLarge(size, false, false)) return p;
    return SDL_malloc(size);
}

void releaseIdleLargeBlocks() {
    std::vector<Mapping> gone;
    {
        std::lock_guard<std::mutex> lock(mappingsMutex());
        expireSpares(std::chrono::steady_clock::now(), gone);
    }
    unmapAll(gone);
}

void mapLargeBuffersInLargePages() {
    static std::once_flag once;
    std::call_once(once, [] {
        SDL_GetOriginalMemoryFunctions(&originalMalloc, &originalCalloc, &originalRealloc, &originalFree);
        SDL_SetMemoryFunctions(largeMalloc, largeCalloc, largeRealloc, largeFree);
    });
}
#else
void* mallocFilledByThreads(std::size_t size) {
    if (originalMalloc && size >= kLargeBlock)
        if (void* p = mapLarge(size, false, false)) return p;
    return SDL_malloc(size);
}

void releaseIdleLargeBlocks() {}
void mapLargeBuffersInLargePages() {}
#endif

}  // namespace desktop
