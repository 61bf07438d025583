// Writes placeholder art for every image and atlas in the list of expected assets, into the
// resource folders "iPhone" and "Tablet". A file that is there and was not written by us (or was
// replaced since) is real art and is left alone; what we wrote is listed in "<folder>/.generated".
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CardDeck.h"
#include "Paint.h"
#include "Placeholders.h"
#include "Sounds.h"

namespace fs = std::filesystem;

namespace {

// Paths are fixed, so this relies on the layout of a Debian-like system. FontShelf also compares
// against this value to decide that a caption can use the shared painters.
constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kFallbackBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// The Japanese labels' font (package fonts-ipaexfont-gothic); DejaVu Sans has no Japanese glyphs.
constexpr const char* kJapaneseFont = "/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf";
constexpr const char* kManifest = ".generated";
// Pixels left between frames and along the edges of a sheet. The packing sums in
// Generator::atlas() all use it, so a new value needs no other change there.
constexpr int kPadding = 2;

struct Folder {
    const char* name;
    float scale;  // sizes in the list are for the tablet (768 high); phone art is drawn for 640
};
constexpr Folder kFolders[] = {{"iPhone", 640.f / 768.f}, {"Tablet", 1.0f}};

struct AssetEntry {
    std::string name;
    int w = 0, h = 0;  // 0: default for the kind
    // Sizes given for one folder by name, in that folder's own pixels. sizeFor() takes them as
    // they stand, without the folder's scale.
    std::map<std::string, std::pair<int, int>> perFolder;
    std::vector<std::string> folders;  // empty: every folder
    std::string kind, text;
    std::string font;  // the label font the caption is written in (e.g. "fonts/japanese.ttf"); empty: default
    std::vector<gen::TextRow> rows;
};

struct AtlasEntry {
    std::string plist;
    std::vector<AssetEntry> frames;
    std::vector<std::string> folders;
};

struct List {
    // Both images and atlases are drawn once per folder, while fonts and sounds are placed once at
    // the resource root.
    std::vector<AssetEntry> images;
    std::vector<AtlasEntry> atlases;
    std::vector<std::string> fonts;
    std::vector<std::string> sounds;
};

// ---------------------------------------------------------------- reading the list

bool readPair(const rapidjson::Value& v, int& w, int& h) {
    // Accepts exactly two numbers and rounds them, so [99.6, 40] gives 100 x 40. The outputs are
    // written before the range check: [0, 50] returns false but leaves 0 and 50 behind, which is
    // why sizeFor() tests both sides before using them.
    if (!v.IsArray() || v.Size() != 2 || !v[0].IsNumber() || !v[1].IsNumber()) return false;
    w = static_cast<int>(std::lround(v[0].GetDouble()));
    h = static_cast<int>(std::lround(v[1].GetDouble()));
    return w > 0 && h > 0;
}

// Anything but an object with a "folders" array gives an empty list, which inFolder() reads as
// "every folder". A name that matches no entry of kFolders still makes the list non-empty, so an
// asset naming only such folders is written nowhere.
std::vector<std::string> readFolders(const rapidjson::Value& v) {
    std::vector<std::string> out;
    if (v.IsObject() && v.HasMember("folders") && v["folders"].IsArray())
        for (const auto& f : v["folders"].GetArray())
            if (f.IsString()) out.emplace_back(f.GetString());
    return out;
}

AssetEntry readEntry(const std::string& name, const rapidjson::Value& v) {
    AssetEntry s;
    s.name = name;
    // The short form, "a.png": [100, 60], carries nothing but the size. A null value, as
    // readEntries() passes for a plain name, falls through to the next test and keeps every
    // default.
    if (readPair(v, s.w, s.h)) return s;
    if (!v.IsObject()) return s;
    if (v.HasMember("size")) readPair(v["size"], s.w, s.h);
    for (const auto& f : kFolders) {
        int w = 0, h = 0;
        // Filled through locals so that a malformed pair leaves no entry in the map, and sizeFor()
        // then falls back to the general size.
        if (v.HasMember(f.name) && readPair(v[f.name], w, h)) s.perFolder[f.name] = {w, h};
    }
    if (v.HasMember("kind") && v["kind"].IsString()) s.kind = v["kind"].GetString();
    if (v.HasMember("text") && v["text"].IsString()) s.text = v["text"].GetString();
    if (v.HasMember("font") && v["font"].IsString()) s.font = v["font"].GetString();
    if (v.HasMember("rows") && v["rows"].IsArray()) {
        for (const auto& r : v["rows"].GetArray()) {
            if (r.IsArray() && r.Size() == 2 && r[0].IsNumber() && r[1].IsString())
                s.rows.push_back({r[0].GetFloat(), r[1].GetString()});
        }
    }
    s.folders = readFolders(v);
    return s;
}

std::vector<AssetEntry> readEntries(const rapidjson::Value& v) {
    std::vector<AssetEntry> out;
    if (v.IsArray()) {
        // A list may be an array of bare names or an object from name to details. The
        // default-constructed value is JSON null, so bare names take the default size and kind.
        for (const auto& e : v.GetArray())
            if (e.IsString()) out.push_back(readEntry(e.GetString(), rapidjson::Value()));
    } else if (v.IsObject()) {
        for (const auto& m : v.GetObject()) out.push_back(readEntry(m.name.GetString(), m.value));
    }
    return out;
}

bool readList(const std::string& path, List& list, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    rapidjson::Document doc;
    doc.Parse(text.c_str());
    // Only a broken file or a top level that is not an object is an error. Missing or mistyped
    // sections below simply leave their part of the list empty.
    if (doc.HasParseError() || !doc.IsObject()) {
        error = path + " is not a JSON object";
        return false;
    }
    if (doc.HasMember("images")) list.images = readEntries(doc["images"]);
    if (doc.HasMember("atlases") && doc["atlases"].IsObject()) {
        for (const auto& m : doc["atlases"].GetObject()) {
            AtlasEntry a;
            a.plist = m.name.GetString();
            const rapidjson::Value& v = m.value;
            a.folders = readFolders(v);
            // The frames may be the atlas value itself or sit under "frames". An atlas that also
            // has "folders" needs the second form, since without "frames" each key of the object
            // is read as the name of a frame.
            if (v.IsObject() && v.HasMember("frames"))
                a.frames = readEntries(v["frames"]);
            else
                a.frames = readEntries(v);
            list.atlases.push_back(std::move(a));
        }
    }
    if (doc.HasMember("fonts") && doc["fonts"].IsArray())
        for (const auto& f : doc["fonts"].GetArray())
            if (f.IsString()) list.fonts.emplace_back(f.GetString());
    if (doc.HasMember("sounds") && doc["sounds"].IsArray())
        for (const auto& f : doc["sounds"].GetArray())
            if (f.IsString()) list.sounds.emplace_back(f.GetString());
    return true;
}

// ---------------------------------------------------------------- what is ours

uint64_t fileHash(const fs::path& p) {
    // Mixes in one byte at a time by xor and multiply. The results are stored in the manifests
    // between runs, so changing either constant would make every earlier placeholder look
    // replaced, and it would then be kept as real art. A file that cannot be opened yields the
    // starting value.
    std::ifstream in(p, std::ios::binary);
    uint64_t h = 1469598103934665603ull;
    char buf[65536];
    while (in) {
        // The last block is usually short: read() then fails, but gcount() still tells how many
        // bytes arrived, so they are hashed before the loop ends. The cast to unsigned keeps bytes
        // above 127 from being sign-extended into the upper bits.
        in.read(buf, sizeof buf);
        for (std::streamsize i = 0; i < in.gcount(); ++i)
            h = (h ^ static_cast<unsigned char>(buf[i])) * 1099511628211ull;
    }
    return h;
}

using Manifest = std::map<std::string, uint64_t>;

// A missing manifest gives an empty map, and then every file already on disk counts as real.
// Reading stops at the first entry that does not parse.
Manifest readManifest(const fs::path& dir, const char* file = kManifest) {
    Manifest m;
    std::ifstream in(dir / file);
    std::string name;
    uint64_t hash = 0;
    while (in >> std::quoted(name) >> std::hex >> hash) m[name] = hash;
    return m;
}

bool writeManifest(const fs::path& dir, const Manifest& m, const char* file = kManifest) {
    std::ofstream out(dir / file, std::ios::trunc);
    // Quoting lets names with spaces or quotes survive the trip through readManifest(). The hash
    // is in hexadecimal on both sides, and the two must stay alike.
    for (const auto& [name, hash] : m) out << std::quoted(name) << ' ' << std::hex << hash << '\n';
    return static_cast<bool>(out);
}

/// True when `name` may be (re)written: missing, or still the very file we wrote.
bool ours(const fs::path& dir, const std::string& name, const Manifest& m) {
    const fs::path p = dir / name;
    std::error_code ec;
    if (!fs::exists(p, ec)) return true;
    // A file on disk without an entry is not ours, and neither is one whose content changed since
    // we wrote it. Deleting a file is therefore the way to get a placeholder back in its place.
    auto it = m.find(name);
    return it != m.end() && it->second == fileHash(p);
}

bool inFolder(const std::vector<std::string>& folders, const char* folder) {
    return folders.empty() || std::find(folders.begin(), folders.end(), folder) != folders.end();
}

void sizeFor(const AssetEntry& s, const Folder& f, gen::Kind kind, int& w, int& h) {
    // The order of preference is the folder's own size, then the general size, then the default of
    // the kind. Only the last two are scaled: a listed 100 x 60 becomes 83 x 50 for "iPhone" and
    // stays 100 x 60 for "Tablet".
    auto pf = s.perFolder.find(f.name);
    if (pf != s.perFolder.end()) {
        w = pf->second.first;
        h = pf->second.second;
        return;
    }
    if (s.w > 0 && s.h > 0) {
        w = s.w;
        h = s.h;
    } else {
        gen::defaultSize(kind, w, h);
    }
    w = std::max(1, static_cast<int>(std::lround(w * f.scale)));
    h = std::max(1, static_cast<int>(std::lround(h * f.scale)));
}

std::string xmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// ---------------------------------------------------------------- fonts

/// The system font shipped under a label font's name: the Japanese one for "fonts/japanese.ttf"
/// when installed, else DejaVu Sans.
std::string systemFontFor(const std::string& name) {
    std::error_code ec;
    if (name == "fonts/japanese.ttf") {
        if (fs::exists(kJapaneseFont, ec)) return kJapaneseFont;
        std::fprintf(stderr,
                     "placeholder_generator: %s missing (fonts-ipaexfont-gothic): Japanese draws as boxes\n",
                     kJapaneseFont);
    }
    // Every other name gets DejaVu Sans, and its presence is not tested here; main() warns once
    // when it is missing.
    return kFallbackFont;
}

/// The painters of each label font a caption names, opened once.
class FontShelf {
  public:
    // Keeps a reference only, so the painters passed in must outlive the shelf.
    explicit FontShelf(gen::Painters& base) : base_(base) {}
    gen::Painters& painters(const std::string& font) {
        const std::string file = font.empty() ? kFallbackFont : systemFontFor(font);
        // The shared painters have separate bold and regular faces, whereas a Face uses its one
        // file for both. This test also covers a Japanese label whose font is not installed.
        if (file == kFallbackFont) return base_;
        // Keyed by font file, not by label name. The first request creates an empty slot and fills
        // it, and later ones find the same Face, so returned references stay good while the shelf
        // lives.
        auto& slot = shelf_[file];
        if (!slot) slot = std::make_unique<Face>(file);
        return slot->painters;
    }

  private:
    struct Face {
        explicit Face(const std::string& file) : fonts(file), painters{fonts, fonts} {}
        // Must stay declared before painters: members are initialised in declaration order, and
        // painters is built from fonts.
        gen::Fonts fonts;
        gen::Painters painters;
    };
    gen::Painters& base_;
    std::map<std::string, std::unique_ptr<Face>> shelf_;
};

// ---------------------------------------------------------------- writing

class Generator {
  public:
    // The deck may be null, and then every card is drawn. Neither the deck nor the shelf is owned,
    // so both must outlive the generator.
    Generator(fs::path out, FontShelf& fonts, const gen::CardDeck* deck)
        : out_(std::move(out)), fonts_(fonts), deck_(deck) {}

    // The old manifest decides what may be overwritten, while a new one collects what this run
    // writes. Names found only in the old one are stale, so the clean-up has to wait until all
    // images and atlases have been handled.
    bool folder(const Folder& f, const List& list) {
        const fs::path dir = out_ / f.name;
        std::error_code ec;
        fs::create_directories(dir, ec);
        const Manifest old = readManifest(dir);
        Manifest now;
        // Kept names belong to one folder. Left over from "iPhone", they would shield stale
        // placeholders of the same name in "Tablet".
        keep_.clear();
        bool ok = true;
        for (const AssetEntry& s : list.images) {
            if (!inFolder(s.folders, f.name)) continue;
            // The &= evaluates its right side even after a failure, so one bad picture does not
            // stop the others.
            ok &= image(dir, f, s, old, now);
        }
        for (const AtlasEntry& a : list.atlases) {
            if (!inFolder(a.folders, f.name)) continue;
            ok &= atlas(dir, f, a, old, now);
        }
        // Placeholders of names no longer listed go, unless someone replaced them.
        for (const auto& [name, hash] : old)
            if (!now.count(name) && !keep_.count(name) && ours(dir, name, old)) fs::remove(dir / name, ec);
        ok &= writeManifest(dir, now);
        return ok;
    }

    int written() const { return written_; }
    int kept() const { return kept_; }
    int fromDeck() const { return fromDeck_; }

  private:
    /// A card from the deck where there is one and it has the card, else the drawn placeholder.
    std::unique_ptr<gen::Canvas> picture(const AssetEntry& s, gen::Kind kind, int w, int h) {
        // An empty id means there is no deck or the asset is not a card of it, and the picture is
        // drawn without a word. Only an id that the deck cannot render brings the warning.
        const std::string id = deck_ ? gen::deckElementFor(s.name, s.kind) : "";
        if (!id.empty()) {
            if (auto card = deck_->render(id, w, h)) {
                ++fromDeck_;
                return card;
            }
            std::fprintf(
                stderr, "placeholder_generator: warning: the card deck has no \"%s\" for %s; drawn instead\n",
                id.c_str(), s.name.c_str());
        }
        return gen::paint(s.name, kind, w, h, s.text, fonts_.painters(s.font), s.rows);
    }

    bool save(const gen::Canvas& c, const fs::path& dir, const std::string& name, Manifest& now) {
        const fs::path p = dir / name;
        std::error_code ec;
        // Names may contain subfolders, which have to exist before the picture is written.
        fs::create_directories(p.parent_path(), ec);
        if (!c.save(p.string())) {
            std::fprintf(stderr, "placeholder_generator: cannot write %s: %s\n", p.c_str(), SDL_GetError());
            return false;
        }
        // Hashed from the file as it lies on disk, because ours() will compare against those same
        // bytes in the next run.
        now[name] = fileHash(p);
        ++written_;
        return true;
    }

    bool image(const fs::path& dir, const Folder& f, const AssetEntry& s, const Manifest& old,
               Manifest& now) {
        if (!ours(dir, s.name, old)) {
            // A kept name goes here and not into the new manifest. From the next run on it has no
            // entry at all, so it goes on counting as real for as long as the file exists.
            keep_.insert(s.name);
            ++kept_;
            return true;
        }
        const gen::Kind kind = gen::classify(s.name, s.kind);
        int w = 0, h = 0;
        sizeFor(s, f, kind, w, h);
        auto c = picture(s, kind, w, h);
        return save(*c, dir, s.name, now);
    }

    bool atlas(const fs::path& dir, const Folder& f, const AtlasEntry& a, const Manifest& old,
               Manifest& now) {
        std::string png = a.plist;
        const auto dot = png.find_last_of('.');
        // "ui/cards.plist" gives "ui/cards.png", and a name without a dot just gets ".png"
        // appended.
        png = (dot == std::string::npos ? png : png.substr(0, dot)) + ".png";
        if (!ours(dir, a.plist, old) || !ours(dir, png, old)) {
            // Real art in an atlas keeps the atlas whole: its sheet and its plist belong together.
            keep_.insert(a.plist);
            // Both names are recorded even if only one file was replaced. The other still matches
            // the old manifest, and the clean-up in folder() would otherwise delete it.
            keep_.insert(png);
            ++kept_;
            return true;
        }
        struct Placed {
            // Points into the atlas's frame list, which must not change while the sheet is being
            // built.
            const AssetEntry* entry;
            std::unique_ptr<gen::Canvas> canvas;
            int x = 0, y = 0;
        };
        std::vector<Placed> placed;
        long area = 0;
        int widest = 1;
        for (const AssetEntry& s : a.frames) {
            const gen::Kind kind = gen::classify(s.name, s.kind);
            int w = 0, h = 0;
            sizeFor(s, f, kind, w, h);
            placed.push_back({&s, picture(s, kind, w, h)});
            area += static_cast<long>(w + kPadding) * (h + kPadding);
            // Padding on both sides, so that even the widest frame fits on a shelf of its own.
            widest = std::max(widest, w + 2 * kPadding);
        }
        // Shelves, tallest first, in a sheet about as wide as it is high.
        std::vector<Placed*> order;
        // The pointers are taken only now that placed is complete, since a growing vector may move
        // its elements.
        for (auto& p : placed) order.push_back(&p);
        // Stable, so frames of equal height keep the order of the list and the same list gives the
        // same layout.
        std::stable_sort(order.begin(), order.end(), [](const Placed* x, const Placed* y) {
            return x->canvas->height() > y->canvas->height();
        });
        // The side of a square of the total area, plus 15 percent for space lost on the shelves.
        // Four 100 x 100 frames have a padded area of 41616, whose root is 204, giving a width of
        // 235. The 4096 limit holds only for this estimate: a wider frame still widens the sheet.
        const int sheetW = std::max(
            widest, std::min(4096, static_cast<int>(std::sqrt(static_cast<double>(area)) * 1.15) + 1));
        int x = kPadding, y = kPadding, shelf = 0;
        for (Placed* p : order) {
            // Starts a new shelf when the frame and its right padding would cross the edge. In the
            // 235 wide example, frames land at x 2 and 104; the third would end at 308, so it goes
            // to x 2, y 104.
            if (x + p->canvas->width() + kPadding > sheetW) {
                x = kPadding;
                y += shelf + kPadding;
                shelf = 0;
            }
            p->x = x;
            p->y = y;
            x += p->canvas->width() + kPadding;
            shelf = std::max(shelf, p->canvas->height());
        }
        // Closes the last shelf: 104 + 100 + 2 = 206 in the example. An atlas without frames still
        // gets a sheet, 1 wide and 4 high.
        const int sheetH = std::max(1, y + shelf + kPadding);
        gen::Canvas sheet(sheetW, sheetH);
        for (const Placed& p : placed) p.canvas->blitTo(sheet, p.x, p.y, kPadding / 2);
        // The plist is written only after its sheet was saved, so a failed save does not leave a
        // new plist describing an old sheet.
        if (!save(sheet, dir, png, now)) return false;

        std::ostringstream plist;
        plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                 "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                 "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                 "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
        for (const Placed& p : placed) {
            // Frames are placed whole and upright, so the offset is zero, rotated is false and the
            // source size equals the frame size. The second frame of the example reads
            // {{104,2},{100,100}}.
            const int w = p.canvas->width(), h = p.canvas->height();
            plist << "    <key>" << xmlEscape(p.entry->name) << "</key>\n    <dict>\n"
                  << "      <key>frame</key>\n      <string>{{" << p.x << ',' << p.y << "},{" << w << ',' << h
                  << "}}</string>\n"
                  << "      <key>offset</key>\n      <string>{0,0}</string>\n"
                  << "      <key>rotated</key>\n      <false/>\n"
                  << "      <key>sourceColorRect</key>\n      <string>{{0,0},{" << w << ',' << h
                  << "}}</string>\n"
                  << "      <key>sourceSize</key>\n      <string>{" << w << ',' << h << "}</string>\n"
                  << "    </dict>\n";
        }
        plist << "  </dict>\n  <key>metadata</key>\n  <dict>\n"
              << "    <key>format</key>\n    <integer>2</integer>\n"
              << "    <key>realTextureFileName</key>\n    <string>" << xmlEscape(png) << "</string>\n"
              << "    <key>size</key>\n    <string>{" << sheetW << ',' << sheetH << "}</string>\n"
              << "    <key>textureFileName</key>\n    <string>" << xmlEscape(png) << "</string>\n"
              << "  </dict>\n</dict>\n</plist>\n";
        const fs::path pp = dir / a.plist;
        std::error_code ec;
        fs::create_directories(pp.parent_path(), ec);
        {
            // The inner block closes the stream before fileHash() reads the file. Otherwise
            // buffered text could be missing from the hash, and the next run would take the plist
            // for real art.
            std::ofstream out(pp, std::ios::trunc);
            out << plist.str();
            if (!out) {
                std::fprintf(stderr, "placeholder_generator: cannot write %s\n", pp.c_str());
                return false;
            }
        }
        now[a.plist] = fileHash(pp);
        ++written_;
        return true;
    }

    fs::path out_;
    FontShelf& fonts_;
    const gen::CardDeck* deck_;
    std::set<std::string> keep_;
    // Totals over all folders, not reset between them. An atlas adds two to written_, for sheet
    // and plist, but one to kept_; cards inside atlases count in fromDeck_ too.
    int written_ = 0, kept_ = 0, fromDeck_ = 0;
};

/// Font files the labels name get a system font under their own name, at the resource root.
bool placeFonts(const fs::path& root, std::vector<std::string> fonts) {
    // These two are placed even when the list does not name them or there is no list. The vector
    // is taken by value because they are appended to it.
    for (const char* always : {"fonts/arial.ttf", "fonts/japanese.ttf"})
        if (std::find(fonts.begin(), fonts.end(), always) == fonts.end()) fonts.emplace_back(always);
    const Manifest old = readManifest(root);
    Manifest now;
    std::error_code ec;
    for (const auto& name : fonts) {
        if (!ours(root, name, old)) continue;
        const fs::path dst = root / name;
        fs::create_directories(dst.parent_path(), ec);
        const std::string source = systemFontFor(name);
        // Overwriting is needed because our own copy from an earlier run may be there; real fonts
        // were skipped by ours() above.
        if (!fs::copy_file(source, dst, fs::copy_options::overwrite_existing, ec)) {
            std::fprintf(stderr, "placeholder_generator: cannot copy %s to %s: %s\n", source.c_str(),
                         dst.c_str(), ec.message().c_str());
            return false;
        }
        now[name] = fileHash(dst);
    }
    // Unlike folder() and placeSounds(), this removes nothing: a font dropped from the list stays
    // on disk.
    return writeManifest(root, now);
}

/// Every sound of the list made up at the resource root, except real ones dropped there; their own
/// manifest keeps them apart from the fonts'.
bool placeSounds(const fs::path& root, const std::vector<std::string>& sounds, int& made) {
    // placeFonts() rewrites the root's default manifest with font names only, so sound entries
    // stored there would be lost on each run.
    constexpr const char* kSoundManifest = ".generated-sounds";
    const Manifest old = readManifest(root, kSoundManifest);
    Manifest now;
    std::set<std::string> kept;
    std::vector<std::string> noEncoder;
    bool ok = true;
    std::error_code ec;
    for (const auto& name : sounds) {
        if (!ours(root, name, old)) {
            // Remembered only to spare the file in the clean-up below, like keep_ in the
            // generator.
            kept.insert(name);
            continue;
        }
        const fs::path dst = root / name;
        if (!gen::canWriteSound(name)) {
            // Such a name enters neither the new manifest nor the kept set, so a sound we wrote in
            // an earlier run with the encoder is removed by the clean-up.
            noEncoder.push_back(name);
            continue;
        }
        gen::Sound sound;
        // An unknown name is not a failure: the tap left in sound is written like any other
        // effect.
        if (!gen::synthesise(name, sound))
            std::fprintf(stderr, "placeholder_generator: warning: %s names no known effect; a tap is used\n",
                         name.c_str());
        fs::create_directories(dst.parent_path(), ec);
        std::string error;
        if (!gen::writeSound(sound, dst.string(), error)) {
            std::fprintf(stderr, "placeholder_generator: cannot write %s: %s\n", dst.c_str(), error.c_str());
            ok = false;
            continue;
        }
        now[name] = fileHash(dst);
        ++made;
    }
    if (!noEncoder.empty())
        std::fprintf(
            stderr,
            "placeholder_generator: warning: built without an MP3 encoder (libmp3lame-dev): %zu sounds "
            "such as %s are missing, so they stay silent\n",
            noEncoder.size(), noEncoder.front().c_str());
    for (const auto& [name, hash] : old)
        if (!now.count(name) && !kept.count(name) && ours(root, name, old)) fs::remove(root / name, ec);
    // The manifest is written first and ok tested second. In the other order, one failed sound
    // would skip the manifest, and the sounds just written would look like real ones next time.
    return writeManifest(root, now, kSoundManifest) && ok;
}

int usage() {
    std::fprintf(
        stderr,
        "usage: placeholder_generator --list expected-assets.json --out RESOURCE_DIR [--deck CARDS.svgz] "
        "[--stamp FILE]\n");
    // Exit status 2 marks a wrong command line, as opposed to 1 for work that failed.
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string listPath, outDir, stamp, deckPath;
    // Kept apart from deckPath because "--deck" may come with an empty value, when the caller
    // looked for a deck and found none. That case earns a warning, while leaving the option out
    // does not.
    bool deckAsked = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Each option takes a value, so an option in last place is an error. This check also keeps
        // every argv[++i] below in range.
        if (i + 1 >= argc) return usage();
        if (a == "--list")
            listPath = argv[++i];
        else if (a == "--out")
            outDir = argv[++i];
        else if (a == "--stamp")
            stamp = argv[++i];
        else if (a == "--deck")
            deckPath = argv[++i], deckAsked = true;
        else
            return usage();
    }
    if (outDir.empty()) return usage();

    List list;
    std::string error;
    // A missing list is not an error, unlike an unreadable one. The empty list still goes through
    // every step below, so placeholders of earlier runs that nobody replaced are removed.
    if (!listPath.empty() && fs::exists(listPath)) {
        if (!readList(listPath, list, error)) {
            std::fprintf(stderr, "placeholder_generator: %s\n", error.c_str());
            return 1;
        }
    } else {
        std::fprintf(stderr, "placeholder_generator: no asset list at \"%s\"; only fonts are placed\n",
                     listPath.c_str());
    }

    if (TTF_Init() != 0) {
        std::fprintf(stderr, "placeholder_generator: SDL_ttf: %s\n", TTF_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    int status = 0;
    {
        // The enclosing block destroys the fonts, shelf, generator and deck before IMG_Quit() and
        // TTF_Quit(), as SDL_ttf fonts must be closed while the library is still up. Without the
        // bold file, the regular one serves for both.
        gen::Fonts bold(fs::exists(kFallbackBold) ? kFallbackBold : kFallbackFont), regular(kFallbackFont);
        if (!fs::exists(kFallbackFont))
            std::fprintf(stderr,
                         "placeholder_generator: %s missing (fonts-dejavu-core): pictures carry no text\n",
                         kFallbackFont);
        gen::Painters painters{bold, regular};
        // The cards come from the deck; without one they are drawn, and the build says so.
        std::unique_ptr<gen::CardDeck> deck;
        if (deckAsked) {
            // Stays as the reason when the path is empty; otherwise open() is given the string to
            // explain a failure.
            std::string why = "no card deck was found (gnome-cards-data)";
            if (!deckPath.empty()) deck = gen::CardDeck::open(deckPath, why);
            if (!deck)
                std::fprintf(stderr,
                             "placeholder_generator: warning: %s%s%s: the cards are drawn placeholders\n",
                             deckPath.c_str(), deckPath.empty() ? "" : ": ", why.c_str());
        }
        // Declared after painters and before the generator, since each holds a reference to the
        // one before and locals are destroyed in reverse order.
        FontShelf shelf(painters);
        Generator g(outDir, shelf, deck.get());
        for (const Folder& f : kFolders)
            if (!g.folder(f, list)) status = 1;
        if (!placeFonts(outDir, list.fonts)) status = 1;
        int sounds = 0;
        if (!placeSounds(outDir, list.sounds, sounds)) status = 1;
        std::printf(
            "placeholder_generator: %d files written (%d cards from the deck, %d sounds), %d real assets "
            "kept in %s\n",
            g.written(), g.fromDeck(), sounds, g.kept(), outDir.c_str());
    }
    IMG_Quit();
    TTF_Quit();
    // Written only when everything succeeded, so a build that depends on the stamp runs the
    // generator again after a failure.
    if (status == 0 && !stamp.empty()) std::ofstream(stamp, std::ios::trunc) << "placeholders\n";
    return status;
}
