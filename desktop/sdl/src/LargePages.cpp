#include "LargePages.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <cstring>
#include <mutex>
#include <unordered_map>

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
};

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
/// A zeroed block of `size` starting on a large page, in large pages when asked (to its end when
/// `wholly`); nullptr when the system refuses.
void* mapLarge(std::size_t size, bool largePages = true, bool wholly = false) {
    const std::size_t whole = (size + kLargePage - 1) & ~(kLargePage - 1);
    const std::size_t length = whole + kLargePage;
    void* base = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED) return nullptr;
    const auto start = (reinterpret_cast<std::uintptr_t>(base) + kLargePage - 1) & ~(kLargePage - 1);
    void* block = reinterpret_cast<void*>(start);
    // The last large page is taken whole when it is mostly used (a frame of 1280 x 800 is just under
    // 4 MiB); otherwise the tail stays in small pages, so a block never takes much more than its size.
    const std::size_t large = wholly || whole - size <= size / 8 ? whole : size & ~(kLargePage - 1);
    if (largePages) madvise(block, large, MADV_HUGEPAGE);
    std::lock_guard<std::mutex> lock(mappingsMutex());
    mappings().emplace(block, Mapping{base, length, size});
    return block;
}

/// Unmaps `p` when it is a large block; false for any other pointer.
bool unmapLarge(void* p, std::size_t* size = nullptr) {
    Mapping m{};
    {
        std::lock_guard<std::mutex> lock(mappingsMutex());
        auto it = mappings().find(p);
        if (it == mappings().end()) return false;
        m = it->second;
        mappings().erase(it);
    }
    if (size) *size = m.size;
    munmap(m.base, m.length);
    return true;
}

std::size_t sizeOfLarge(void* p) {
    std::lock_guard<std::mutex> lock(mappingsMutex());
    auto it = mappings().find(p);
    return it == mappings().end() ? 0 : it->second.size;
}

void* SDLCALL largeMalloc(std::size_t size) {
    if (size >= kLargeBlock)
        if (void* p = mapLarge(size)) return p;
    return originalMalloc(size);
}

void* SDLCALL largeCalloc(std::size_t count, std::size_t size) {
    if (size != 0 && count >= kLargeBlock / size && count <= SIZE_MAX / size)
        if (void* p = mapLarge(count * size)) return p;  // fresh mappings are zero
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
        if (void* p = mapLarge(size, false)) return p;
    return SDL_malloc(size);
}

void* mallocFilledWhole(std::size_t size) {
    if (originalMalloc && size >= kLargeBlock)
        if (void* p = mapLarge(size, true, true)) return p;
    return SDL_malloc(size);
}

void mapLargeBuffersInLargePages() {
    static std::once_flag once;
    std::call_once(once, [] {
        SDL_GetOriginalMemoryFunctions(&originalMalloc, &originalCalloc, &originalRealloc, &originalFree);
        SDL_SetMemoryFunctions(largeMalloc, largeCalloc, largeRealloc, largeFree);
    });
}
#else
void* mallocFilledByThreads(std::size_t size) { return SDL_malloc(size); }
void* mallocFilledWhole(std::size_t size) { return SDL_malloc(size); }
void mapLargeBuffersInLargePages() {}
#endif

}  // namespace desktop
