#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace engine {

/// The key-value settings store. Kept in memory and written to one file atomically (temp file,
/// fsync, rename). A file that cannot be parsed is moved aside and never overwritten; the app then
/// starts as a new install would. A value the store cannot hold (text, null, a list) leaves the
/// key unreadable but the rest loaded, and a copy of the file is kept aside before the next write.
/// Inside a frame (a tick or a touch) writes wait for its end, so a frame writes the file at most once.
class Settings {
  public:
    static Settings& instance();

    /// A bool; `def` when missing or of another kind.
    bool getBool(const std::string& key, bool def = false) const;
    /// A whole number in the int range (also when stored as 5000.0); `def` otherwise.
    int getInt(const std::string& key, int def = 0) const;
    /// A number stored either way; `def` otherwise.
    double getDouble(const std::string& key, double def = 0.0) const;
    /// Whether getBool finds a bool under `key`.
    bool holdsBool(const std::string& key) const;
    /// Whether getInt finds a whole number under `key`.
    bool holdsInt(const std::string& key) const;
    /// Whether getDouble finds a number under `key`.
    bool holdsNumber(const std::string& key) const;
    void setBool(const std::string& key, bool v);
    void setInt(const std::string& key, int v);
    void setDouble(const std::string& key, double v);
    /// True when the file or a set holds the key, readable or not.
    bool hasKey(const std::string& key) const;
    /// Every key the file or a set holds, readable or not, in order.
    std::vector<std::string> keys() const;
    void remove(const std::string& key);
    /// Writes the store to its file now; false (with a log line) when it could not be written.
    bool flush();
    /// Writes what changed since the last write: now, or at the end of the current frame.
    void save();
    /// Writes at once what waits for the end of the frame (background, quit).
    void writePending();
    /// Whether a change waits to be written.
    bool isDirty() const { return dirty_; }
    /// Files written since the store was opened (tests and benchmarks count them).
    uint64_t writeCount() const { return writes_; }

    /// Marks a frame: save() inside it writes once, when the outermost frame ends.
    class Frame {
      public:
        Frame();
        ~Frame();
        Frame(const Frame&) = delete;
        Frame& operator=(const Frame&) = delete;
    };

    /// Points the store at a file and loads it (replacing what is in memory). Without a call the
    /// store opens Files::getWritablePath() + "/UserSettings.json" on first use. Temp files that
    /// earlier runs left beside it are removed.
    void open(const std::string& filePath);
    /// The file in use (opening the default one when nothing was opened yet).
    const std::string& filePath() const;
    /// Where a corrupt file was moved on the last open, or "".
    const std::string& quarantinedPath() const { return quarantined_; }
    /// Where a copy of the file was kept on this open because a value could not be used, or "".
    const std::string& keptCopyPath() const { return keptCopy_; }
    /// Keeps a copy of the file as it was loaded beside it (once per open), so the next write
    /// loses nothing of it; `why` goes to the log. False when no copy could be made.
    bool keepCopyAside(const std::string& why);
    /// Clears memory without touching any file (tests).
    void clear();
    /// Forgets the file and the values; the next use opens the default file again (tests).
    void close();
    /// Everything stored, as JSON text (the headless host prints it).
    std::string toJson() const;

    using Value = std::variant<bool, int, double>;
    const std::map<std::string, Value>& values() const { return values_; }

  private:
    void load();
    void ensureOpen() const;
    bool quarantine(const std::string& why);
    void removeStaleTempFiles() const;
    std::string serialize(bool pretty) const;
    void set(const std::string& key, Value v);
    // Opened lazily from const reads too, hence mutable.
    mutable std::map<std::string, Value> values_;
    mutable std::set<std::string> unreadable_;  ///< keys in the file whose value the store cannot hold
    mutable std::string path_;
    mutable std::string quarantined_;
    mutable std::string keptCopy_;
    mutable std::string loadedText_;  ///< the file as loaded, for keepCopyAside
    mutable bool opened_ = false;
    mutable bool readOnly_ = false;  ///< an unreadable file could not be moved aside: never overwrite it
    bool dirty_ = false;             ///< memory differs from the file
    bool savePending_ = false;       ///< save() was asked inside the current frame
    int frameDepth_ = 0;
    uint64_t writes_ = 0;
};

}  // namespace engine
