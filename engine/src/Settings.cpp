#include "engine/Settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/Files.h"
#include "engine/Platform.h"

namespace engine {

namespace fs = std::filesystem;

Settings& Settings::instance() {
    static Settings* s = new Settings();
    return *s;
}

void Settings::ensureOpen() const {
    if (opened_) return;
    // The singleton is never const itself; reads open the default file on first use.
    const_cast<Settings*>(this)->open(Files::instance().getWritablePath() + "/UserSettings.json");
}

const std::string& Settings::filePath() const {
    ensureOpen();
    return path_;
}

void Settings::open(const std::string& filePath) {
    path_ = filePath;
    opened_ = true;
    load();
}

void Settings::clear() { values_.clear(); }

void Settings::close() {
    values_.clear();
    path_.clear();
    quarantined_.clear();
    opened_ = false;
    readOnly_ = false;
}

namespace {
template <class T>
T read(const std::map<std::string, Settings::Value>& m, const std::string& key, T def) {
    auto it = m.find(key);
    if (it == m.end()) return def;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return def;  // stored with another type
}
}  // namespace

bool Settings::getBool(const std::string& key, bool def) const {
    ensureOpen();
    return read<bool>(values_, key, def);
}

int Settings::getInt(const std::string& key, int def) const {
    ensureOpen();
    return read<int>(values_, key, def);
}

double Settings::getDouble(const std::string& key, double def) const {
    ensureOpen();
    return read<double>(values_, key, def);
}

void Settings::setBool(const std::string& key, bool v) {
    ensureOpen();
    values_[key] = v;
}

void Settings::setInt(const std::string& key, int v) {
    ensureOpen();
    values_[key] = v;
}

void Settings::setDouble(const std::string& key, double v) {
    ensureOpen();
    if (!std::isfinite(v)) {
        log("Settings: %s = %f refused (JSON has no such number)", key.c_str(), v);
        return;
    }
    values_[key] = v;
}

bool Settings::hasKey(const std::string& key) const {
    ensureOpen();
    return values_.count(key) != 0;
}

void Settings::remove(const std::string& key) {
    ensureOpen();
    values_.erase(key);
}

void Settings::load() {
    values_.clear();
    quarantined_.clear();
    readOnly_ = false;
    std::error_code ec;
    if (!fs::exists(path_, ec)) return;  // a new install
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    if (!in || in.bad()) {
        // Unreadable but present: keep it and never write over it.
        log("Settings: %s cannot be read; it is left alone and settings will not be saved", path_.c_str());
        readOnly_ = true;
        return;
    }
    const std::string text = ss.str();
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseFullPrecisionFlag>(text.data(), text.size());
    if (doc.HasParseError()) {
        quarantine(std::string(rapidjson::GetParseError_En(doc.GetParseError())) + " at offset " +
                   std::to_string(doc.GetErrorOffset()));
        return;
    }
    if (!doc.IsObject()) {
        quarantine("the top value is not an object");
        return;
    }
    std::map<std::string, Value> loaded;
    for (auto it = doc.MemberBegin(); it != doc.MemberEnd(); ++it) {
        const std::string key(it->name.GetString(), it->name.GetStringLength());
        const auto& v = it->value;
        if (v.IsBool())
            loaded[key] = v.GetBool();
        else if (v.IsInt())
            loaded[key] = v.GetInt();
        else if (v.IsDouble())
            loaded[key] = v.GetDouble();
        else {
            quarantine("\"" + key + "\" holds an unsupported value");
            return;
        }
    }
    values_ = std::move(loaded);
}

bool Settings::quarantine(const std::string& why) {
    const std::string base = path_ + ".corrupt-" + std::to_string(Clock::now());
    for (int k = 0; k < 1000; ++k) {
        const std::string aside = k == 0 ? base : base + "-" + std::to_string(k);
        // link() never replaces an existing file, so an earlier copy kept aside is never lost.
        if (::link(path_.c_str(), aside.c_str()) == 0) {
            ::unlink(path_.c_str());
            quarantined_ = aside;
            log("Settings: %s cannot be used (%s); kept as %s, starting as a new install", path_.c_str(), why.c_str(),
                aside.c_str());
            return true;
        }
        if (errno == EEXIST) continue;
        std::error_code ec;
        if (!fs::exists(aside, ec) && ::rename(path_.c_str(), aside.c_str()) == 0) {
            quarantined_ = aside;
            log("Settings: %s cannot be used (%s); kept as %s, starting as a new install", path_.c_str(), why.c_str(),
                aside.c_str());
            return true;
        }
        break;
    }
    log("Settings: %s cannot be used (%s) nor moved aside (%s); it is left alone and settings will not be saved",
        path_.c_str(), why.c_str(), std::strerror(errno));
    readOnly_ = true;
    return false;
}

namespace {
template <class W>
void writeValues(W& w, const std::map<std::string, Settings::Value>& values) {
    w.StartObject();
    for (const auto& [k, v] : values) {
        w.Key(k.c_str(), static_cast<rapidjson::SizeType>(k.size()));
        if (const bool* b = std::get_if<bool>(&v))
            w.Bool(*b);
        else if (const int* i = std::get_if<int>(&v))
            w.Int(*i);
        else
            w.Double(std::get<double>(v));  // always written with a point or an exponent, so it reads back as a double
    }
    w.EndObject();
}
}  // namespace

std::string Settings::serialize(bool pretty) const {
    rapidjson::StringBuffer buf;
    if (pretty) {
        rapidjson::PrettyWriter<rapidjson::StringBuffer> w(buf);
        w.SetIndent(' ', 2);
        writeValues(w, values_);
    } else {
        rapidjson::Writer<rapidjson::StringBuffer> w(buf);
        writeValues(w, values_);
    }
    return std::string(buf.GetString(), buf.GetSize());
}

std::string Settings::toJson() const {
    ensureOpen();
    return serialize(false);
}

bool Settings::flush() {
    ensureOpen();
    if (path_.empty()) {
        log("Settings: no file to write to");
        return false;
    }
    if (readOnly_) {
        log("Settings: not saved, %s is kept untouched", path_.c_str());
        return false;
    }
    const std::string json = serialize(true) + "\n";
    const fs::path target(path_);
    fs::path dir = target.parent_path();
    if (dir.empty()) dir = ".";
    std::error_code ec;
    fs::create_directories(dir, ec);
    const std::string tmp = (dir / ("." + target.filename().string() + ".tmp-" + std::to_string(::getpid()))).string();
    auto fail = [&](const char* what) {
        log("Settings: writing %s failed (%s: %s)", path_.c_str(), what, std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    };
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("create");
    std::size_t done = 0;
    while (done < json.size()) {
        const ssize_t n = ::write(fd, json.data() + done, json.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            return fail("write");
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        ::close(fd);
        return fail("fsync");
    }
    if (::close(fd) != 0) return fail("close");
    if (::rename(tmp.c_str(), path_.c_str()) != 0) return fail("rename");
    // Make the rename itself durable.
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace engine
