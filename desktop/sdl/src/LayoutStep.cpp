// The `checklayout` step: fails when something a player must see or touch lies partly outside the
// frame, or when two buttons a player can press overlap. Labels are measured with the real fonts, so
// it runs where screenshots run. A script may name nodes that a table's own layout puts over other
// buttons (`overlap PATH...`) or past the frame's edge (`outside PATH...`); each is spared only that
// one test, and every other node is held to both.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "FontLibrary.h"
#include "desktop/ScriptHost.h"
#include "desktop/WindowBackend.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

namespace desktop {

namespace {

struct Box {
    float x0, y0, x1, y1;
    float area() const { return std::max(0.f, x1 - x0) * std::max(0.f, y1 - y0); }
};

struct Quad {
    engine::Vec2 p[4];  // corners in order around the rectangle
};

struct Item {
    const engine::Node* node;
    Box box;
    Quad quad;
    std::string what;
    bool button;
};

struct Exemptions {
    std::vector<const engine::Node*> overlap;
    std::vector<const engine::Node*> outside;
    static bool has(const std::vector<const engine::Node*>& list, const engine::Node* n) {
        return std::find(list.begin(), list.end(), n) != list.end();
    }
};

// Reads `[overlap PATH...] [outside PATH...]`; every path must name a node of the running scene, so a
// renamed tag cannot silently drop an exemption's meaning.
bool readExemptions(const std::vector<std::string>& args, Exemptions& out, std::string& error) {
    std::vector<const engine::Node*>* list = nullptr;
    for (const std::string& a : args) {
        if (a == "overlap") {
            list = &out.overlap;
        } else if (a == "outside") {
            list = &out.outside;
        } else if (!list) {
            error = "checklayout: expected \"overlap\" or \"outside\" before " + a;
            return false;
        } else {
            std::string findError;
            const engine::Node* n = ScriptHost::findByTagPath(a, findError);
            if (!n) {
                error = "checklayout: " + findError;
                return false;
            }
            list->push_back(n);
        }
    }
    return true;
}

Quad worldQuad(const engine::Node& n) {
    const engine::Size s = n.getContentSize();
    return {{n.convertToWorldSpace({0, 0}), n.convertToWorldSpace({s.width, 0}),
             n.convertToWorldSpace({s.width, s.height}), n.convertToWorldSpace({0, s.height})}};
}

Box boxOf(const Quad& q) {
    Box b{q.p[0].x, q.p[0].y, q.p[0].x, q.p[0].y};
    for (const auto& c : q.p) {
        b.x0 = std::min(b.x0, c.x);
        b.y0 = std::min(b.y0, c.y);
        b.x1 = std::max(b.x1, c.x);
        b.y1 = std::max(b.y1, c.y);
    }
    return b;
}

float quadArea(const Quad& q) {
    float a = 0;
    for (int i = 0; i < 4; ++i) a += q.p[i].x * q.p[(i + 1) % 4].y - q.p[(i + 1) % 4].x * q.p[i].y;
    return std::abs(a) / 2;
}

// How deep two rectangles (turned any way) overlap, as the smallest overlap of their projections on
// the four edge directions; 0 when an edge separates them.
float overlapDepth(const Quad& a, const Quad& b) {
    float depth = INFINITY;
    for (const Quad* q : {&a, &b}) {
        for (int i = 0; i < 2; ++i) {
            const engine::Vec2 e{q->p[i + 1].x - q->p[i].x, q->p[i + 1].y - q->p[i].y};
            const float len = std::hypot(e.x, e.y);
            if (len <= 0) return 0;
            const engine::Vec2 axis{-e.y / len, e.x / len};
            auto span = [&](const Quad& r) {
                float lo = INFINITY, hi = -INFINITY;
                for (const auto& c : r.p) {
                    const float d = c.x * axis.x + c.y * axis.y;
                    lo = std::min(lo, d);
                    hi = std::max(hi, d);
                }
                return std::pair{lo, hi};
            };
            const auto [alo, ahi] = span(a);
            const auto [blo, bhi] = span(b);
            depth = std::min(depth, std::min(ahi, bhi) - std::max(alo, blo));
            if (depth <= 0) return 0;
        }
    }
    return depth;
}

std::string imageOf(const engine::Sprite& s) {
    return s.getFrameName().empty() ? s.getFileName() : s.getFrameName();
}

std::string describe(const engine::Node& n) {
    std::ostringstream out;
    out << "tag " << n.getTag();
    std::string image;
    if (auto* s = dynamic_cast<const engine::Sprite*>(&n)) image = imageOf(*s);
    if (auto* m = dynamic_cast<const engine::SpriteMenuItem*>(&n); m && m->getNormalImage())
        image = imageOf(*m->getNormalImage());
    if (!image.empty()) out << " \"" << image << "\"";
    if (auto* l = dynamic_cast<const engine::Label*>(&n)) out << " label \"" << l->getString() << "\"";
    return out.str();
}

// Cards and chips are what the player reads the round from; other sprites (felt, panels, parked
// cards off screen) may lie where they like.
bool isCardOrChip(const engine::Sprite& s) {
    const std::string& f = s.getFrameName();
    return f.rfind("Chip_", 0) == 0 || f.find("card") != std::string::npos || f.find("hearts_") == 0 ||
           f.find("spades_") == 0 || f.find("diamonds_") == 0 || f.find("clubs_") == 0;
}

void collect(const engine::Node& n, float frameArea, std::vector<Item>& out) {
    if (!n.isVisible() || n.getDisplayedOpacity() == 0) return;
    if (dynamic_cast<const engine::MenuItem*>(&n)) {
        const Quad q = worldQuad(n);
        // Panels that cover much of the screen (instructions, pay tables) lie over the table by design.
        if (quadArea(q) < 0.3f * frameArea) out.push_back({&n, boxOf(q), q, describe(n), true});
        return;  // a button's own images are the button
    }
    if (auto* label = dynamic_cast<const engine::Label*>(&n)) {
        if (!label->getString().empty()) {
            const Quad q = worldQuad(n);
            out.push_back({&n, boxOf(q), q, describe(n), false});
        }
    } else if (auto* sprite = dynamic_cast<const engine::Sprite*>(&n); sprite && isCardOrChip(*sprite)) {
        const Quad q = worldQuad(n);
        out.push_back({&n, boxOf(q), q, describe(n), false});
    }
    for (const engine::Node* c : n.getChildren()) collect(*c, frameArea, out);
}

bool checkLayout(const Exemptions& spared, std::string& error) {
    engine::Director& d = engine::Director::instance();
    const engine::Node* scene = d.getRunningScene();
    if (!scene) {
        error = "checklayout: no running scene";
        return false;
    }
    const engine::Size frame = d.getVisibleSize();
    std::vector<Item> items;
    collect(*scene, frame.width * frame.height, items);
    constexpr float kSlack = 1.f;  // rounding of positions and scales
    std::vector<std::string> faults;
    const auto touchesFrame = [&](const Box& b) {
        return b.x1 > 0 && b.x0 < frame.width && b.y1 > 0 && b.y0 < frame.height;
    };
    for (const Item& it : items) {
        const bool touches = touchesFrame(it.box);
        const bool inside = it.box.x0 >= -kSlack && it.box.y0 >= -kSlack &&
                            it.box.x1 <= frame.width + kSlack && it.box.y1 <= frame.height + kSlack;
        if (touches && !inside && !Exemptions::has(spared.outside, it.node))
            faults.push_back(it.what + " lies partly outside the frame");
    }
    for (size_t i = 0; i < items.size(); ++i) {
        for (size_t j = i + 1; j < items.size(); ++j) {
            const Item &a = items[i], &b = items[j];
            if (!a.button || !b.button) continue;
            // Buttons parked wholly off the frame (waiting to slide in) are out of a finger's reach.
            if (!touchesFrame(a.box) || !touchesFrame(b.box)) continue;
            if (Exemptions::has(spared.overlap, a.node) || Exemptions::has(spared.overlap, b.node)) continue;
            // Touching edges and a sliver of rim are not an overlap a finger meets: it must reach in
            // by more than a tenth of the smaller button's short side.
            const auto shortSide = [](const Box& x) { return std::min(x.x1 - x.x0, x.y1 - x.y0); };
            if (overlapDepth(a.quad, b.quad) > 0.1f * std::min(shortSide(a.box), shortSide(b.box)))
                faults.push_back(a.what + " overlaps " + b.what);
        }
    }
    if (faults.empty()) return true;
    error = "checklayout found " + std::to_string(faults.size()) + " fault(s):";
    for (const auto& f : faults) error += "\n    " + f;
    return false;
}

}  // namespace

void registerLayoutStep(ScriptHost& host) {
    auto fonts = FontLibrary::shared();  // labels measure with real glyphs
    host.registerStep("checklayout", [fonts](ScriptHost&, const ScriptHost::Step& step, std::string& error) {
        Exemptions spared;
        return readExemptions(step.args, spared, error) && checkLayout(spared, error);
    });
}

}  // namespace desktop
