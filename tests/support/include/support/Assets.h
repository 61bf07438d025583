#pragma once
// Stand-in files for every asset of assets/expected-assets.json: image headers of the listed sizes,
// property-list atlases with their frames, empty sounds and fonts, and the string tables. Screens
// built over them find everything the list promises.
#include <filesystem>
#include <string>

namespace testsupport {

/// The list of expected assets in the source tree.
const std::string& assetListPath();

/// Fills `root` with stand-ins of every listed asset and the seven string tables.
void writeExpectedAssets(const std::filesystem::path& root);

}  // namespace testsupport
