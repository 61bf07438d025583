// A sprite atlas (an XML property list) as the sprite-frame cache loads it.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& dir = fuzzsupport::freshFolder("atlas");
    fuzzsupport::writeFile(dir / "atlas.plist", data, size);
    engine::Files::instance().setResourceRoot(dir.string());
    engine::Files::instance().setSearchPaths({});
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::instance();
    if (cache.addSpriteFramesWithFile("atlas.plist")) {
        // A loaded atlas need not define these names, so a lookup may yield null and only a real
        // sprite is measured.
        for (const char* frame : {"a.png", "atlas.png", ""})
            if (engine::Sprite* s = engine::Sprite::createWithSpriteFrameName(frame))
                (void)s->getContentSize();
    }
    // Cache and pool are process-wide, so without emptying them here, frames and sprites from this
    // input could carry over into the next run.
    cache.removeAll();
    engine::AutoreleasePool::instance().drain();
    return 0;
}
