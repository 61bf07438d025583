#pragma once
#include <map>
#include <string>
#include <variant>

namespace engine {

/// The key-value settings store. Kept in memory and written to one file by flush(), atomically
/// (temp file, fsync, rename). A file that cannot be parsed is moved aside and never overwritten;
/// the app then starts as a new install would. A key read with the wrong type gives the default.
class Settings {
public:
    static Settings& instance();

    bool getBool(const std::string& key, bool def = false) const;
    int getInt(const std::string& key, int def = 0) const;
    double getDouble(const std::string& key, double def = 0.0) const;
    void setBool(const std::string& key, bool v);
    void setInt(const std::string& key, int v);
    void setDouble(const std::string& key, double v);
    bool hasKey(const std::string& key) const;
    void remove(const std::string& key);
    /// Writes the store to its file; false (with a log line) when it could not be written.
    bool flush();

    /// Points the store at a file and loads it (replacing what is in memory). Without a call the
    /// store opens Files::getWritablePath() + "/UserSettings.json" on first use.
    void open(const std::string& filePath);
    /// The file in use (opening the default one when nothing was opened yet).
    const std::string& filePath() const;
    /// Where a corrupt file was moved on the last open, or "".
    const std::string& quarantinedPath() const { return quarantined_; }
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
    std::string serialize(bool pretty) const;
    // Opened lazily from const reads too, hence mutable.
    mutable std::map<std::string, Value> values_;
    mutable std::string path_;
    mutable std::string quarantined_;
    mutable bool opened_ = false;
    mutable bool readOnly_ = false;  ///< an unreadable file could not be moved aside: never overwrite it
};

}  // namespace engine
