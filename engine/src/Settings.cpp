/*
 * Holds typed settings in memory and saves them as one flat JSON object, keeping a second copy
 * against power loss. The first access opens the default file unless open() chose one; changes set
 * a dirty flag, and save() reaches flush() at once or when the outermost Frame ends. flush() waits
 * for the previous durable copy, replaces the main file without an fsync, then hands the same
 * bytes to a writer thread that syncs them into the ".durable" sibling. Loading turns to that
 * sibling when the main file does not parse. The Writer's mutex guards the state both threads
 * touch.
 */
#include "engine/Settings.h"

#include <fcntl.h>
#include <pthread.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

#include "engine/Files.h"
#include "engine/FlatJson.h"
#include "engine/Platform.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// Writes `bytes` to `tmp` (replacing it), optionally fsyncs it, and renames it over `target`; on
// failure the temp file is gone and `what` names the step that failed.
bool replaceFile(const std::string& tmp, const std::string& target, const std::string& bytes, bool durable,
                 const char*& what) {
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        what = "create";
        return false;
    }
    // The callers log errno, and unlink() may overwrite it, so the failed step's error is saved
    // and put back. After a failed close() the descriptor is not closed again: its number may
    // already belong to another file.
    auto fail = [&](const char* step) {
        const int err = errno;
        ::unlink(tmp.c_str());
        errno = err;
        what = step;
        return false;
    };
    // write() may take fewer bytes than offered. With 10000 bytes and a first call that takes
    // 4096, done becomes 4096 and the next call offers the remaining 5904.
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A return of zero sets no errno, so one is supplied; otherwise the log would show
            // some older error.
            if (n == 0) errno = ENOSPC;
            ::close(fd);
            return fail("write");
        }
        done += static_cast<std::size_t>(n);
    }
    // The sync comes before the rename. In the other order the new name could reach the disk ahead
    // of its bytes, and a power loss would leave an empty or short file under the target name.
    if (durable && ::fsync(fd) != 0) {
        ::close(fd);
        return fail("fsync");
    }
    if (::close(fd) != 0) return fail("close");
    // rename() swaps the file in one step, so a reader finds either the whole old text or the
    // whole new one.
    if (::rename(tmp.c_str(), target.c_str()) != 0) return fail("rename");
    return true;
}

// A bare name has no parent: "a.json" gives ".", while "data/a.json" gives "data".
std::string folderOf(const std::string& path) {
    const fs::path dir = fs::path(path).parent_path();
    return dir.empty() ? std::string(".") : dir.string();
}

// The temp file sits in the target's own folder because rename() cannot cross file systems. For
// "data/a.json" in process 4321 it is "data/.a.json.tmp-4321"; removeStaleTempFiles() relies on
// this exact form to find leftovers and their process.
std::string tempPathFor(const std::string& target) {
    const fs::path t(target);
    return (fs::path(folderOf(target)) / ("." + t.filename().string() + ".tmp-" + std::to_string(::getpid())))
        .string();
}
}  // namespace

/// The thread that makes each save durable, one at a time in the order they were written. It
/// holds at most one job: a write waits for the previous one, so a power loss costs at most the
/// last save.
struct Settings::Writer {
    // Holds its own path and text, so the store can change path_ or build new JSON while the
    // thread writes.
    struct Job {
        std::string target;
        std::string bytes;
    };

    explicit Writer(Settings& s) : store(s) {}

    // Blocks until no job waits or runs; the failure of a finished job is logged here, on the
    // caller's thread.
    void waitIdle() {
        std::unique_lock<std::mutex> lock(mutex);
        // Both flags are needed: run() empties job before it starts writing, so testing job alone
        // would report idle in the middle of a write.
        idle.wait(lock, [this] { return !job && !busy; });
        if (!failure.empty()) {
            log("Settings: the durable copy was not written (%s)", failure.c_str());
            failure.clear();
        }
    }

    // The caller must have waited for idle, as flush() does, since a job still waiting here would
    // be replaced and lost. The thread starts with the first job, so a process that just reads
    // settings has none.
    void post(Job j) {
        std::unique_lock<std::mutex> lock(mutex);
        job = std::move(j);
        if (!thread) thread = new std::thread([this] { run(); });
        wake.notify_one();
    }

    // Lets the last job finish, then ends the thread. Clearing thread and later quit returns the
    // Writer to its starting state, so a post() after this starts a new thread.
    void stop() {
        std::thread* t = nullptr;
        {
            std::unique_lock<std::mutex> lock(mutex);
            idle.wait(lock, [this] { return !job && !busy; });
            if (!thread) return;
            quit = true;
            wake.notify_one();
            t = thread;
            thread = nullptr;
        }
        // The join happens with the mutex released: run() must take it to wake and return, so
        // joining while holding it would deadlock.
        t->join();
        delete t;
        std::unique_lock<std::mutex> lock(mutex);
        quit = false;
    }

    void run() {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return job || quit; });
            // A waiting job goes before quit, so the thread ends when woken with nothing left to
            // write.
            if (!job) return;
            Job j = std::move(*job);
            job.reset();
            busy = true;
            // The disk work runs unlocked. A fork takes this mutex in its prepare handler and
            // would otherwise have to wait for the fsync.
            lock.unlock();
            const char* what = "";
            const bool ok = replaceFile(tempPathFor(j.target), j.target, j.bytes, true, what);
            const std::string error = ok ? "" : std::string(what) + ": " + std::strerror(errno);
            if (ok) {
                // Makes both renames durable: the file's and its copy's share the folder.
                const int dfd = ::open(folderOf(j.target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
                if (dfd >= 0) {
                    ::fsync(dfd);
                    ::close(dfd);
                }
            }
            lock.lock();
            busy = false;
            if (!ok) {
                failure = error;
                // Set under the mutex; sync() reads it after waitIdle() has taken the same mutex,
                // so the two threads do not race on it.
                store.durableFailed_ = true;
            }
            idle.notify_all();
        }
    }

    Settings& store;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::optional<Job> job;
    bool busy = false;
    bool quit = false;
    std::string failure;
    // Null until the first post() and again after stop(); post() creates the object and stop()
    // deletes it.
    std::thread* thread = nullptr;
};

Settings::Settings() : writer_(std::make_unique<Writer>(*this)) {}

Settings::~Settings() { stopWriter(); }

Settings& Settings::instance() {
    // The instance is never deleted, so ~Settings() does not run for it; its writer thread is
    // ended by shutdown() or close().
    static Settings* s = [] {
        auto* made = new Settings();
        // A child forked by the tests has no writer thread, and the parent's thread may have been
        // waiting on the old one's condition: the child starts a writer of its own (the old one is
        // left behind, locked), and the parent's writer finishes the job the child inherited.
        ::pthread_atfork([] { instance().writer_->mutex.lock(); }, [] { instance().writer_->mutex.unlock(); },
                         [] {
                             // The old Writer is released, not destroyed, because its mutex and
                             // conditions were copied in a state the child cannot use or tear
                             // down. The replacement has no thread until the child's first post().
                             Settings& self = instance();
                             (void)self.writer_.release();
                             self.writer_ = std::make_unique<Writer>(self);
                         });
        return made;
    }();
    return *s;
}

void Settings::stopWriter() {
    if (writer_) writer_->stop();
}

std::string Settings::durablePath() const { return filePath() + ".durable"; }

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
    writer_->waitIdle();  // the last file's durable copy first; no temp file of this process is in use
    path_ = filePath;
    // Set before load(), which can reach keepCopyAside(); the ensureOpen() there would otherwise
    // open the default file from inside this call.
    opened_ = true;
    load();
}

// Empties the memory and leaves the file alone. With dirty_ false, save() writes nothing until a
// value is set, and that write then holds just the values set since.
void Settings::clear() {
    writer_->waitIdle();  // a durable copy still being written finishes first
    values_.clear();
    unreadable_.clear();
    dirty_ = savePending_ = false;
}

// Stops the thread first, because its last job may still set durableFailed_, which is reset below.
// Unsaved changes are dropped, and the next access opens the default file.
void Settings::close() {
    stopWriter();
    values_.clear();
    path_.clear();
    unreadable_.clear();
    quarantined_.clear();
    keptCopy_.clear();
    loadedText_.clear();
    opened_ = false;
    readOnly_ = false;
    dirty_ = savePending_ = false;
    writes_ = 0;
    writeFailed_ = false;
    durableFailed_ = false;
}

namespace {
// Whole numbers written as doubles (5000.0) read as ints; ints read as doubles.
std::optional<int> asInt(const Settings::Value& v) {
    if (const int* i = std::get_if<int>(&v)) return *i;
    if (const double* d = std::get_if<double>(&v)) {
        // The range is tested before the cast, since converting a double outside int's range is
        // undefined. 5000.0 gives 5000; 2.5 differs from its floor and 3e9 is too large, so both
        // give no value.
        if (*d == std::floor(*d) && *d >= std::numeric_limits<int>::min() &&
            *d <= std::numeric_limits<int>::max())
            return static_cast<int>(*d);
    }
    return std::nullopt;
}

std::optional<double> asDouble(const Settings::Value& v) {
    if (const double* d = std::get_if<double>(&v)) return *d;
    if (const int* i = std::get_if<int>(&v)) return static_cast<double>(*i);
    return std::nullopt;
}

// A value of the wrong type counts as missing. With 2.5 stored, getInt(key, 7) finds the key,
// asInt() gives nothing, and the result is 7.
template <class T, class F>
T read(const std::map<std::string, Settings::Value>& m, const std::string& key, T def, F convert) {
    auto it = m.find(key);
    if (it == m.end()) return def;
    return convert(it->second).value_or(def);
}
}  // namespace

bool Settings::getBool(const std::string& key, bool def) const {
    ensureOpen();
    // Numbers are not converted: a stored 1 yields the default, not true.
    return read(values_, key, def, [](const Value& v) {
        const bool* b = std::get_if<bool>(&v);
        return b ? std::optional<bool>(*b) : std::nullopt;
    });
}

int Settings::getInt(const std::string& key, int def) const {
    ensureOpen();
    return read(values_, key, def, asInt);
}

double Settings::getDouble(const std::string& key, double def) const {
    ensureOpen();
    return read(values_, key, def, asDouble);
}

bool Settings::holdsBool(const std::string& key) const {
    ensureOpen();
    auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<bool>(it->second);
}

bool Settings::holdsInt(const std::string& key) const {
    ensureOpen();
    auto it = values_.find(key);
    return it != values_.end() && asInt(it->second).has_value();
}

bool Settings::holdsNumber(const std::string& key) const {
    ensureOpen();
    auto it = values_.find(key);
    return it != values_.end() && asDouble(it->second).has_value();
}

void Settings::set(const std::string& key, Value v) {
    ensureOpen();
    auto it = values_.find(key);
    // Equality includes the held type, so an int 5 set over a double 5.0 is a change. Setting the
    // same value again leaves dirty_ as it is and so costs no write.
    if (it != values_.end() && it->second == v) return;
    values_[key] = v;
    // A key is either in values_ or in unreadable_, not in both; a usable value ends its
    // unreadable state.
    unreadable_.erase(key);
    dirty_ = true;
}

void Settings::setBool(const std::string& key, bool v) { set(key, v); }

void Settings::setInt(const std::string& key, int v) { set(key, v); }

void Settings::setDouble(const std::string& key, double v) {
    if (!std::isfinite(v)) {
        log("Settings: %s = %f refused (JSON has no such number)", key.c_str(), v);
        return;
    }
    set(key, v);
}

// An unreadable value counts as present here although the getters return their default for it; the
// holds...() methods tell the two cases apart.
bool Settings::hasKey(const std::string& key) const {
    ensureOpen();
    return values_.count(key) != 0 || unreadable_.count(key) != 0;
}

std::vector<std::string> Settings::keys() const {
    ensureOpen();
    std::set<std::string> all(unreadable_);
    for (const auto& [key, value] : values_) all.insert(key);
    return {all.begin(), all.end()};
}

void Settings::remove(const std::string& key) {
    ensureOpen();
    // The sum, unlike ||, runs both erases whatever the first one returns.
    if (values_.erase(key) + unreadable_.erase(key) > 0) dirty_ = true;
}

void Settings::load() {
    values_.clear();
    unreadable_.clear();
    quarantined_.clear();
    keptCopy_.clear();
    loadedText_.clear();
    readOnly_ = false;
    dirty_ = false;
    savePending_ = false;
    writes_ = 0;
    writeFailed_ = false;
    durableFailed_ = false;
    // Two sweeps are needed: the main file's prefix ".name.tmp-" does not match the durable copy's
    // ".name.durable.tmp-".
    removeStaleTempFiles(path_);
    removeStaleTempFiles(path_ + ".durable");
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
    // Kept before parsing, because parse() may call keepCopyAside(), which writes out this text.
    loadedText_ = ss.str();
    std::string why;
    if (parse(loadedText_, &why)) return;
    loadedText_.clear();
    // Moves the damaged file out of the way before the next save can replace it. If that fails,
    // readOnly_ is set; values from the durable copy are still loaded below, but flush() refuses
    // to save.
    quarantine(why);
    // A power loss can leave the file empty or cut short; its durable copy holds the save before
    // the last one, or the last.
    const std::string durable = path_ + ".durable";
    if (!fs::is_regular_file(durable, ec)) return;
    std::ifstream din(durable, std::ios::binary);
    std::ostringstream ds;
    ds << din.rdbuf();
    std::string durableWhy;
    loadedText_ = ds.str();
    if (!din || din.bad() || !parse(loadedText_, &durableWhy)) {
        loadedText_.clear();
        return;
    }
    log("Settings: loaded %s, the last save that reached the disk", durable.c_str());
}

// Fills local containers and moves them in at the end, so a text that is not a flat object returns
// false with the current values untouched.
bool Settings::parse(const std::string& text, std::string* why) {
    const auto members = json::readFlatObject(text, why);
    if (!members) return false;
    std::map<std::string, Value> loaded;
    std::set<std::string> unreadable;
    for (const json::Member& m : *members) {
        // The first of two equal keys wins, as it does for the string tables.
        if (loaded.count(m.key) || unreadable.count(m.key)) continue;
        std::optional<Value> v;
        if (m.kind == json::Member::Kind::Bool) {
            v = m.boolean;
        } else if (m.kind == json::Member::Kind::Number) {
            // "5000" becomes an int, while "5000.0" and "5e3" stay doubles although they are
            // whole, so a setting written as a double returns with the same type. A number that
            // fits no int is tried as a double.
            const bool integral = m.text.find_first_of(".eE") == std::string::npos;
            if (const auto whole = json::wholeNumberValue(m.text); whole && integral)
                v = *whole;
            else if (const auto d = json::numberValue(m.text))
                v = *d;
        }
        if (v)
            loaded[m.key] = *v;
        else
            unreadable.insert(m.key);
    }
    // serialize() writes values_ alone, so unreadable members disappear from the file at the next
    // save. That is why a copy is put aside now, before any save can happen.
    values_ = std::move(loaded);
    unreadable_ = std::move(unreadable);
    if (!unreadable_.empty())
        keepCopyAside("\"" + *unreadable_.begin() + "\" holds a value the store cannot use");
    return true;
}

void Settings::removeStaleTempFiles(const std::string& targetPath) const {
    const fs::path target(targetPath);
    fs::path dir = target.parent_path();
    if (dir.empty()) dir = ".";
    const std::string prefix = "." + target.filename().string() + ".tmp-";
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string digits = name.substr(prefix.size());
        long long pid = 0;
        const auto [at, err] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
        // The rest of the name must be a positive number and nothing else: "4321" passes, while
        // "4321x", "0" and an empty rest are skipped, which spares files that tempPathFor() did
        // not name.
        if (err != std::errc() || at != digits.data() + digits.size() || pid <= 0) continue;
        // Another process still running may be mid-write into its own; this one is not writing now.
        const bool alive = pid != ::getpid() && pid <= INT32_MAX &&
                           (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
        // Signal 0 sends nothing and just tests the process; EPERM also means it exists. A file
        // with this process's own id is removed, since open() has already waited for the writer.
        if (alive) continue;
        std::error_code rm;
        if (fs::remove(it->path(), rm))
            log("Settings: removed %s, left by a write that did not finish", name.c_str());
    }
}

namespace {
// Creates `path` with `bytes`, never replacing an existing file.
bool writeNewFile(const std::string& path, const std::string& bytes) {
    // O_EXCL makes an existing name fail with EEXIST, which tells keepCopyAside() to try the next
    // name.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    // Synced before reporting success, because the caller may then overwrite the original.
    const bool ok = done == bytes.size() && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !ok) {
        ::unlink(path.c_str());
        return false;
    }
    return true;
}
}  // namespace

bool Settings::keepCopyAside(const std::string& why) {
    ensureOpen();
    // One copy serves for the whole time a file is loaded; load() clears the name for the next.
    if (!keptCopy_.empty()) return true;
    if (loadedText_.empty() && !fs::exists(path_)) return false;
    const std::string base = path_ + ".kept-" + std::to_string(Clock::now());
    for (int k = 0; k < 1000; ++k) {
        // The names tried are base, base-1, base-2 and so on up to base-999, for copies made at
        // the same clock value.
        const std::string aside = k == 0 ? base : base + "-" + std::to_string(k);
        if (writeNewFile(aside, loadedText_)) {
            keptCopy_ = aside;
            log("Settings: %s: %s; a copy of the file is kept as %s", path_.c_str(), why.c_str(),
                aside.c_str());
            return true;
        }
        if (errno != EEXIST) break;
    }
    // Without a copy the next write would lose what could not be read: keep the file as it is.
    log("Settings: %s: %s, and no copy could be kept (%s); settings will not be saved", path_.c_str(),
        why.c_str(), std::strerror(errno));
    readOnly_ = true;
    return false;
}

bool Settings::quarantine(const std::string& why) {
    const std::string base = path_ + ".corrupt-" + std::to_string(Clock::now());
    for (int k = 0; k < 1000; ++k) {
        const std::string aside = k == 0 ? base : base + "-" + std::to_string(k);
        // link() never replaces an existing file, so an earlier copy kept aside is never lost.
        if (::link(path_.c_str(), aside.c_str()) == 0) {
            ::unlink(path_.c_str());
            quarantined_ = aside;
            log("Settings: %s cannot be used (%s); kept as %s, starting as a new install", path_.c_str(),
                why.c_str(), aside.c_str());
            return true;
        }
        if (errno == EEXIST) continue;
        std::error_code ec;
        // Reached when link() fails for a reason other than a taken name, such as a file system
        // without hard links. rename() would replace an existing file, hence the check first.
        if (!fs::exists(aside, ec) && ::rename(path_.c_str(), aside.c_str()) == 0) {
            quarantined_ = aside;
            log("Settings: %s cannot be used (%s); kept as %s, starting as a new install", path_.c_str(),
                why.c_str(), aside.c_str());
            return true;
        }
        break;
    }
    log("Settings: %s cannot be used (%s) nor moved aside (%s); it is left alone and settings will not be "
        "saved",
        path_.c_str(), why.c_str(), std::strerror(errno));
    readOnly_ = true;
    return false;
}

namespace {
// One body serves the compact and the indented writer. The map yields its keys in sorted order, so
// equal values give equal text.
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
            w.Double(std::get<double>(
                v));  // always written with a point or an exponent, so it reads back as a double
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
        writeFailed_ = true;
        return false;
    }
    if (readOnly_) {
        log("Settings: not saved, %s is kept untouched", path_.c_str());
        writeFailed_ = true;
        return false;
    }
    std::string json = serialize(true) + "\n";
    std::error_code ec;
    // An error here is not reported by itself: if the folder is still missing, creating the temp
    // file fails and that is logged.
    fs::create_directories(folderOf(path_), ec);
    // The file is replaced without an fsync only once the save before it is durable.
    writer_->waitIdle();
    const char* what = "";
    // On failure dirty_ stays set, so a later save() tries again.
    if (!replaceFile(tempPathFor(path_), path_, json, false, what)) {
        log("Settings: writing %s failed (%s: %s)", path_.c_str(), what, std::strerror(errno));
        writeFailed_ = true;
        return false;
    }
    writer_->post({path_ + ".durable", std::move(json)});
    dirty_ = savePending_ = false;
    ++writes_;
    return true;
}

// Inside a Frame this just notes the request, so many saves in one frame become one write. flush()
// called directly does not wait for the frame.
void Settings::save() {
    if (frameDepth_ > 0) {
        savePending_ = true;
        return;
    }
    if (dirty_) flush();
}

void Settings::writeFramePending() {
    if (!savePending_) return;
    savePending_ = false;
    if (dirty_) flush();
}

void Settings::writePending() {
    writeFramePending();
    sync();
}

// A failed durable copy keeps this false, even after later saves succeed, until load() or close()
// resets the flag.
bool Settings::sync() {
    writer_->waitIdle();
    return !durableFailed_;
}

// Writes a save that a Frame had put off, then waits for its durable copy and joins the thread.
// Changes for which save() was not called are not written.
void Settings::shutdown() {
    writeFramePending();
    stopWriter();
}

Settings::Frame::Frame() { ++instance().frameDepth_; }

Settings::Frame::~Frame() {
    Settings& s = instance();
    // Frames may nest: with two open, the inner one lowers the depth from 2 to 1 and writes
    // nothing, and the outer one reaches 0 and writes.
    if (--s.frameDepth_ == 0) s.writeFramePending();
}

}  // namespace engine
