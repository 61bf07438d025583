#pragma once
// The node tree as JSON, for the scripted host's `tree` and `find` steps and for tests.
#include <string>

namespace engine {
class Node;
}

namespace desktop {

/// A node and, with `children`, everything below it in draw order. Keys: "type", "tag", "name"
/// (when set), "z", "position", "world" (the centre in world space), "anchor", "scale" ([x, y]),
/// "rotation", "visible", "opacity", "color" ([r, g, b]), "size", then what the kind of node adds:
/// "frame" or "file" (sprites), "text" (labels), "enabled" and "normal" (menu items; the normal
/// image's frame or file), "children". Numbers are rounded to 1/1000. A null node is "null".
std::string nodeToJson(const engine::Node* node, bool pretty = true, bool children = true);

}  // namespace desktop
