#include "engine/Files.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Platform.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
bool staysInside(const fs::path& rel);
}  // namespace

Files& Files::instance() {
    static Files* f = new Files();
    return *f;
}

void Files::setResourceRoot(const std::string& root) {
    root_ = root.empty() ? "." : root;
    ++generation_;
}

void Files::setSearchPaths(const std::vector<std::string>& paths) {
    paths_ = paths;
    pathStaysInside_.clear();
    for (const std::string& sp : paths_)
        pathStaysInside_.push_back(fs::path(sp).is_absolute() || staysInside(sp));
    ++generation_;
}

namespace {

// False when the relative path climbs above where it starts ("../x", "a/../../x").
bool staysInside(const fs::path& rel) {
    int depth = 0;
    for (const auto& part : rel) {
        const std::string p = part.string();
        if (p == "..") {
            if (--depth < 0) return false;
        } else if (!p.empty() && p != ".") {
            ++depth;
        }
    }
    return true;
}

bool isFile(const std::string& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

}  // namespace

std::string Files::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    const fs::path n(name);
    if (n.is_absolute()) return isFile(n) ? n.lexically_normal().string() : "";
    if (!staysInside(n)) {
        log("Files: refusing a name outside the resources: %s", name.c_str());
        return "";
    }
    // Screens look up many names: each candidate is tried as a plain string, and only the one found
    // is built and normalised as a path.
    const fs::path root(root_);
    std::string candidate;
    for (std::size_t i = 0; i < paths_.size(); ++i) {
        const std::string& sp = paths_[i];
        // A relative search path that climbs out keeps every name under it out too.
        if (!pathStaysInside_[i]) continue;
        const bool absolute = !sp.empty() && sp.front() == '/';
        candidate.clear();
        if (!absolute) candidate.append(root_).append(1, '/');
        candidate.append(sp).append(1, '/').append(name);
        if (isFile(candidate)) {
            const fs::path base = absolute ? fs::path(sp) : root / sp;
            return (base / n).lexically_normal().string();
        }
    }
    const fs::path atRoot = root / n;
    if (isFile(atRoot)) return atRoot.lexically_normal().string();
    return "";
}

std::string Files::getStringFromFile(const std::string& name) const {
    const std::string full = fullPathForFilename(name);
    if (full.empty()) return "";
    std::ifstream in(full, std::ios::binary | std::ios::ate);
    if (!in) return "";
    // One read of the size the file has; whatever it has grown by since is read after.
    const std::streamoff size = in.tellg();
    if (size < 0) in.clear();
    in.seekg(0);
    std::string text;
    if (size > 0) {
        text.resize(static_cast<std::size_t>(size));
        in.read(text.data(), size);
        text.resize(static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) return "";
    if (in && in.peek() != std::char_traits<char>::eof()) {
        std::ostringstream rest;
        rest << in.rdbuf();
        if (in.bad()) return "";
        text += rest.str();
    }
    return text;
}

std::string Files::getWritablePath() const {
    std::string folder = writable_;
    if (folder.empty()) {
        const char* env = std::getenv("HT_DATA_DIR");
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        if (env && *env)
            folder = env;
        else if (xdg && *xdg && fs::path(xdg).is_absolute())  // a relative XDG value is to be ignored
            folder = std::string(xdg) + "/housetables";
        else if (home && *home)
            folder = std::string(home) + "/.local/share/housetables";
        else
            folder = "./housetables";
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) log("Files: cannot create the data folder %s: %s", folder.c_str(), ec.message().c_str());
    return folder;
}

}  // namespace engine
