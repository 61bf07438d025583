#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Resource lookup: a name is tried in each search path under the resource root, then at the root itself.
class Files {
  public:
    static Files& instance();
    /// Folder that holds the resources (the desktop host sets it).
    void setResourceRoot(const std::string& root);
    const std::string& getResourceRoot() const { return root_; }
    /// The complete list of search paths (replaces any earlier list); relative ones are under the root.
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return paths_; }
    /// Grows each time the root or the search paths change: what was looked up before may now resolve
    /// elsewhere.
    std::uint64_t lookupGeneration() const { return generation_; }
    /// Full path of the first existing match, or "" when none exists. Absolute names are checked as they are.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }
    /// The whole file as a string; "" when missing or unreadable.
    std::string getStringFromFile(const std::string& name) const;
    /// The user's data folder for this app (created on demand): the override, else $XDG_DATA_HOME or
    /// ~/.local/share.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& folder) { writable_ = folder; }

  private:
    std::string root_ = ".";
    std::vector<std::string> paths_;
    std::vector<bool> pathStaysInside_;  // per search path: absolute, or relative without climbing out
    std::string writable_;
    std::uint64_t generation_ = 0;
};

}  // namespace engine
