#pragma once
// What the fuzz targets share: a scratch folder of their own and a quiet, fixed engine.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Engine.h"

namespace fuzzsupport {

/// A folder under the temp folder for this process, made once and emptied on every call.
inline const std::filesystem::path& freshFolder(const std::string& name) {
    static const std::filesystem::path dir = [&] {
        auto d =
            std::filesystem::temp_directory_path() / ("ht-fuzz-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        engine::setLogEcho(false);
        // Names of files kept aside carry the time; a fixed clock keeps them few and alike.
        engine::Clock::setFixed(1700000000);
        return d;
    }();
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        std::filesystem::remove_all(e.path(), ec);
    engine::clearLog();
    return dir;
}

inline void writeFile(const std::filesystem::path& file, const uint8_t* data, size_t size) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace fuzzsupport
