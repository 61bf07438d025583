/*
 * Turns the JSON list of expected assets into a directory tree the engine can load from. Atlases
 * become a generated plist plus an image, listed images become bare headers of the right size, and
 * fonts and sounds become empty files. The string tables are copied with their real contents from
 * the source tree. The writers share one path: a byte string is built in memory, then written out
 * in one go with its directories created on the way.
 */
#include "support/Assets.h"

#include <rapidjson/document.h>

#include <cstdint>
#include <fstream>
#include <iterator>

namespace testsupport {

namespace {

// Appends the most significant byte first, the order PNG uses: 2048 (0x00000800) becomes 00 00 08
// 00.
void put32(std::string& s, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) s.push_back(static_cast<char>((v >> shift) & 0xff));
}

/// A PNG signature and header chunk: enough for the engine to read the size.
std::string pngHeader(uint32_t w, uint32_t h) {
    std::string s("\x89PNG\r\n\x1a\n", 8);
    // The length of the chunk's data: 4 bytes of width, 4 of height and the 5 added below.
    put32(s, 13);
    s += "IHDR";
    put32(s, w);
    put32(s, h);
    // The explicit length keeps the zero bytes; built from the literal alone, the string would end
    // after two bytes.
    s += std::string("\x08\x06\x00\x00\x00", 5);
    put32(s, 0);  // the checksum is not checked
    put32(s, 0);
    s += "IEND";
    put32(s, 0);
    return s;
}

/// A JPEG start-of-image and baseline frame header of the size.
std::string jpegHeader(uint16_t w, uint16_t h) {
    std::string s("\xFF\xD8\xFF\xC0\x00\x11\x08", 7);
    // JPEG stores the height before the width, each as two bytes, high byte first.
    s.push_back(static_cast<char>(h >> 8));
    s.push_back(static_cast<char>(h & 0xff));
    s.push_back(static_cast<char>(w >> 8));
    s.push_back(static_cast<char>(w & 0xff));
    s += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01\xFF\xD9", 12);
    return s;
}

// Replaces a file that is already there. The stream is a temporary, so the file is closed before
// the function returns.
void writeFile(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

// The extension picks the format, compared case-sensitively. JPEG sides are cut to 16 bits, so
// they must stay below 65536.
void writeImage(const std::filesystem::path& p, uint32_t w, uint32_t h) {
    const std::string ext = p.extension().string();
    writeFile(p, ext == ".jpg" || ext == ".jpeg"
                     ? jpegHeader(static_cast<uint16_t>(w), static_cast<uint16_t>(h))
                     : pngHeader(w, h));
}

// A file that cannot be opened reads as an empty string.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

/// The [w, h] of a list entry: the entry itself, or its "size" when it is an object with a look.
const rapidjson::Value& sizeOf(const rapidjson::Value& entry) {
    // The reference points into the parsed document and is valid only as long as that lives.
    return entry.IsObject() ? entry["size"] : entry;
}

}  // namespace

const std::string& assetListPath() {
    static const std::string p = std::string(HT_SOURCE_DIR) + "/assets/expected-assets.json";
    return p;
}

/// Fills `root` with stand-ins of every listed asset and the seven string tables.
void writeExpectedAssets(const std::filesystem::path& root) {
    rapidjson::Document d;
    const std::string text = readAll(assetListPath());
    d.Parse(text.c_str(), text.size());
    // An unreadable or malformed list leaves no object here, and nothing is written.
    if (!d.IsObject()) return;
    for (auto a = d["atlases"].MemberBegin(); a != d["atlases"].MemberEnd(); ++a) {
        const std::string plist = a->name.GetString();
        // Swaps the last extension: "a/b.plist" gives "a/b.png".
        const std::string texture = plist.substr(0, plist.rfind('.')) + ".png";
        std::string xml =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
            "version=\"1.0\"><dict><key>frames</key><dict>\n";
        // Frames are stacked in one column at x 0: heights of 30 and 40 put the first three at y
        // 0, 30 and 70.
        float y = 0;
        for (auto f = a->value["frames"].MemberBegin(); f != a->value["frames"].MemberEnd(); ++f) {
            const rapidjson::Value& wh = sizeOf(f->value);
            const int w = wh[0].GetInt(), h = wh[1].GetInt();
            const std::string size = "{" + std::to_string(w) + "," + std::to_string(h) + "}";
            xml += "<key>" + std::string(f->name.GetString()) + "</key><dict><key>frame</key><string>{{0," +
                   std::to_string(static_cast<int>(y)) + "}," + size +
                   "}</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
                   "<key>sourceSize</key><string>" +
                   size + "</string></dict>\n";
            y += static_cast<float>(h);
        }
        xml +=
            "</dict><key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</"
            "key><string>" +
            texture + "</string></dict></dict></plist>\n";
        writeFile(root / plist, xml);
        writeImage(root / texture, 2048, 2048);
    }
    for (auto i = d["images"].MemberBegin(); i != d["images"].MemberEnd(); ++i)
        writeImage(root / i->name.GetString(), sizeOf(i->value)[0].GetUint(), sizeOf(i->value)[1].GetUint());
    for (const char* list : {"fonts", "sounds"})
        for (const auto& f : d[list].GetArray()) writeFile(root / f.GetString(), "");
    for (const char* lang : {"en", "fr", "it", "ge", "sp", "ru", "jp"}) {
        const std::string file = std::string(lang) + ".json";
        writeFile(root / file, readAll(std::string(HT_SOURCE_DIR) + "/assets/strings/" + file));
    }
}

}  // namespace testsupport
