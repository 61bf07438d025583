#pragma once
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace engine {

/// The key-value settings store. Kept in memory and written to one file in two steps. On the
/// caller's thread: a temp file renamed over the old one, so a process killed at any moment after
/// the write finds it. On a writer thread, in order: the same bytes to a durable copy beside it
/// (temp file, fsync, rename, fsync of the folder), so a power loss finds at least the save before
/// the last one there; a write waits for the previous durable copy before it replaces the file.
/// A file that cannot be parsed is moved aside and never overwritten; the store then loads the
/// durable copy, or starts as a new install would. A value the store cannot hold (text, null, a
/// list) leaves the key unreadable but the rest loaded, and a copy of the file is kept aside before
/// the next write. Inside a frame (a tick or a touch) writes wait for its end, so a frame writes the
/// file at most once.
class Settings {
  public:
    static Settings& instance();
    Settings();
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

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
    /// Writes the store to its file now (its durable copy follows on the writer); false (with a log
    /// line) when the file could not be written.
    bool flush();
    /// Writes what changed since the last write: now, or at the end of the current frame.
    void save();
    /// Writes at once what waits for the end of the frame and waits until it is durable
    /// (background, quit).
    void writePending();
    /// Waits until every durable copy asked for is written; false when one of them failed.
    bool sync();
    /// The app quits: writes what waits, waits until it is durable and ends the writer thread.
    void shutdown();
    /// Whether a write since the store was opened failed (the file or its durable copy).
    bool writeFailed() const { return writeFailed_ || durableFailed_.load(); }
    /// The durable copy beside the file.
    std::string durablePath() const;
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
    /// Clears memory without touching any file, once the writer is idle (tests).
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
    void removeStaleTempFiles(const std::string& target) const;
    bool parse(const std::string& text, std::string* why);
    void writeFramePending();
    void stopWriter();
    struct Writer;
    friend struct Writer;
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
    bool writeFailed_ = false;                ///< a write of the file failed since the open
    std::atomic<bool> durableFailed_{false};  ///< a durable copy failed (set by the writer)
    std::unique_ptr<Writer> writer_;
};

}  // namespace engine
