#pragma once
// A JSON file read whole for tests that check shipped data.
#include <rapidjson/document.h>

#include <fstream>
#include <iterator>
#include <string>

namespace testsupport {

/// The document a file holds; a missing or unreadable file parses as an error.
inline rapidjson::Document readJson(const std::string& path) {
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    rapidjson::Document d;
    d.Parse(text.c_str(), text.size());
    return d;
}

}  // namespace testsupport
