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

    /// Points the store at a file and loads it (replacing what is in memory).
    void open(const std::string& filePath);
    const std::string& filePath() const { return path_; }
    /// Where a corrupt file was moved on the last open, or "".
    const std::string& quarantinedPath() const { return quarantined_; }
    /// Clears memory without touching any file (tests).
    void clear();
    /// Everything stored, as JSON text (the headless host prints it).
    std::string toJson() const;

    using Value = std::variant<bool, int, double>;
    const std::map<std::string, Value>& values() const { return values_; }

private:
    void load();
    std::map<std::string, Value> values_;
    std::string path_;
    std::string quarantined_;
};

}  // namespace engine
