#pragma once
// Walking the node tree the way it is drawn, shared by the finders and the JSON dump.
#include <algorithm>
#include <vector>

#include "engine/Node.h"

namespace desktop::ScriptWalk {

/// The children in draw order: by z-order, then in the order they were added.
inline std::vector<engine::Node*> drawOrder(const engine::Node& n) {
    std::vector<engine::Node*> kids = n.getChildren();
    std::stable_sort(kids.begin(), kids.end(), [](const engine::Node* a, const engine::Node* b) {
        return a->getLocalZOrder() < b->getLocalZOrder();
    });
    return kids;
}

/// The first node below `root` (not `root` itself), depth first in draw order, that `pred` accepts.
template <class Pred>
engine::Node* findBelow(const engine::Node& root, Pred pred) {
    for (engine::Node* c : drawOrder(root)) {
        if (pred(*c)) return c;
        if (engine::Node* found = findBelow(*c, pred)) return found;
    }
    return nullptr;
}

/// World point at the centre of the node's content.
inline void centre(const engine::Node* n, float& x, float& y) {
    const engine::Size s = n->getContentSize();
    const engine::Vec2 p = n->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
    x = p.x;
    y = p.y;
}

}  // namespace desktop::ScriptWalk
