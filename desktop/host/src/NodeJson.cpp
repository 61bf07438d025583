/*
 * Turns a scene node, and on request the tree below it, into JSON text. nodeToJson picks an
 * indented or a compact rapidjson writer, and writeNode, a template over that writer, emits one
 * object per node and calls itself for the children in the order ScriptWalk::drawOrder returns.
 * Keys that depend on the node's class are chosen by dynamic_cast. Keys such as name, frame and
 * children are left out when there is nothing to put in them, so a reader has to treat them as
 * optional.
 */
#include "desktop/NodeJson.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "TreeWalk.h"
#include "engine/Engine.h"

namespace desktop {
namespace {

// Keeps float noise out of the text: 0.1f widened to double is about 0.1000000015 and comes out as
// 0.1. A value such as -0.0004 rounds to negative zero, which compares equal to 0.0 and is
// replaced by it.
double rounded(float v) {
    const double r = std::round(static_cast<double>(v) * 1000.0) / 1000.0;
    return r == 0.0 ? 0.0 : r;  // no "-0"
}

template <class W>
void pair(W& w, const char* key, float a, float b) {
    w.Key(key);
    w.StartArray();
    w.Double(rounded(a));
    w.Double(rounded(b));
    w.EndArray();
}

// The frame name wins over the file name, and a sprite with neither gets no key.
template <class W>
void imageOf(W& w, const engine::Sprite& s) {
    if (!s.getFrameName().empty()) {
        w.Key("frame");
        w.String(s.getFrameName().c_str());
    } else if (!s.getFileName().empty()) {
        w.Key("file");
        w.String(s.getFileName().c_str());
    }
}

template <class W>
void writeNode(W& w, const engine::Node& n, bool children) {
    w.StartObject();
    w.Key("type");
    w.String(n.typeName());
    w.Key("tag");
    w.Int(n.getTag());
    if (!n.getName().empty()) {
        w.Key("name");
        w.String(n.getName().c_str());
    }
    w.Key("z");
    w.Int(n.getLocalZOrder());
    pair(w, "position", n.getPositionX(), n.getPositionY());
    float cx = 0, cy = 0;
    // The tap steps use the same computation, so the printed point is the one a tap on this node
    // is sent to.
    ScriptWalk::centre(&n, cx, cy);
    pair(w, "world", cx, cy);
    pair(w, "anchor", n.getAnchorPoint().x, n.getAnchorPoint().y);
    pair(w, "scale", n.getScaleX(), n.getScaleY());
    w.Key("rotation");
    w.Double(rounded(n.getRotation()));
    w.Key("visible");
    w.Bool(n.isVisible());
    w.Key("opacity");
    w.Int(n.getOpacity());
    w.Key("color");
    w.StartArray();
    w.Int(n.getColor().r);
    w.Int(n.getColor().g);
    w.Int(n.getColor().b);
    w.EndArray();
    pair(w, "size", n.getContentSize().width, n.getContentSize().height);

    if (auto* sprite = dynamic_cast<const engine::Sprite*>(&n)) imageOf(w, *sprite);
    if (auto* label = dynamic_cast<const engine::Label*>(&n)) {
        w.Key("text");
        w.String(label->getString().c_str());
    }
    if (auto* item = dynamic_cast<const engine::MenuItem*>(&n)) {
        w.Key("enabled");
        w.Bool(item->isEnabled());
        if (auto* spriteItem = dynamic_cast<const engine::SpriteMenuItem*>(item);
            spriteItem && spriteItem->getNormalImage()) {
            const engine::Sprite& normal = *spriteItem->getNormalImage();
            const std::string& image =
                !normal.getFrameName().empty() ? normal.getFrameName() : normal.getFileName();
            if (!image.empty()) {
                w.Key("normal");
                w.String(image.c_str());
            }
        }
    }
    // The flag matters for the root alone, since the recursion below passes true.
    if (children) {
        const std::vector<engine::Node*> kids = ScriptWalk::drawOrder(n);
        if (!kids.empty()) {
            w.Key("children");
            w.StartArray();
            for (const engine::Node* c : kids) writeNode(w, *c, true);
            w.EndArray();
        }
    }
    w.EndObject();
}

}  // namespace

std::string nodeToJson(const engine::Node* node, bool pretty, bool children) {
    // The JSON literal keeps the output parseable when there is no node.
    if (!node) return "null";
    rapidjson::StringBuffer buffer;
    if (pretty) {
        rapidjson::PrettyWriter<rapidjson::StringBuffer> w(buffer);
        w.SetIndent(' ', 2);
        // Keeps number arrays such as position on one line instead of one line per number.
        w.SetFormatOptions(rapidjson::kFormatSingleLineArray);
        writeNode(w, *node, children);
    } else {
        rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
        writeNode(w, *node, children);
    }
    return buffer.GetString();
}

}  // namespace desktop
