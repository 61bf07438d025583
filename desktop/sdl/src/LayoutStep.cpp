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
    bool inFlight = false;   ///< a card or chip on its way: may cross the frame's edge
    std::string panelFault;  ///< a label's text runs out of its box or its panel: which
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

constexpr float kSlack = 1.f;  // rounding of positions and scales

bool inside(const Box& inner, const Box& outer) {
    return inner.x0 >= outer.x0 - kSlack && inner.y0 >= outer.y0 - kSlack && inner.x1 <= outer.x1 + kSlack &&
           inner.y1 <= outer.y1 + kSlack;
}

// Where a label's text is drawn: its extent (wrapped in its box) aligned in the label's content box
// as the renderer aligns it, so a text that overflows its box is measured as it shows.
Quad textQuad(const engine::Label& l) {
    const engine::Size cs = l.getContentSize();
    const engine::Size e = l.getTextExtent();
    float x0 = 0, y0 = 0;
    if (l.getHAlign() == engine::HAlign::Center) x0 = (cs.width - e.width) / 2;
    if (l.getHAlign() == engine::HAlign::Right) x0 = cs.width - e.width;
    if (l.getDimensions().height > 0) {
        if (l.getVAlign() == engine::VAlign::Center) y0 = (cs.height - e.height) / 2;
        if (l.getVAlign() == engine::VAlign::Top) y0 = cs.height - e.height;
    }
    return {{l.convertToWorldSpace({x0, y0}), l.convertToWorldSpace({x0 + e.width, y0}),
             l.convertToWorldSpace({x0 + e.width, y0 + e.height}),
             l.convertToWorldSpace({x0, y0 + e.height})}};
}

// The panel a label is written on: a sprite or button parent whose area holds the label's own
// position. A label set beside its parent (a bet label by its circle) stands in no panel.
const engine::Node* panelOf(const engine::Label& l) {
    const engine::Node* p = l.getParent();
    if (!p || !(dynamic_cast<const engine::Sprite*>(p) || dynamic_cast<const engine::MenuItem*>(p)))
        return nullptr;
    const engine::Size s = p->getContentSize();
    const engine::Vec2 at = l.getPosition();
    if (s.width <= 0 || s.height <= 0 || at.x < 0 || at.y < 0 || at.x > s.width || at.y > s.height)
        return nullptr;
    return p;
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

std::string buttonImage(const engine::Node& n) {
    auto* m = dynamic_cast<const engine::SpriteMenuItem*>(&n);
    return m && m->getNormalImage() ? imageOf(*m->getNormalImage()) : std::string();
}

// The buttons the tables' own layout sets over others. Each is drawn above what it covers, so a tap
// meets it first. `under` is a prefix of the covered button's image; empty: any button.
struct AllowedOverlap {
    const char* button;
    const char* under;
};
constexpr AllowedOverlap kAllowedOverlaps[] = {
    // The instructions and the ten-hands notice lie over the table until tapped away (large ones are
    // left out before: see collect).
    {"lir_gp-pullout.png", ""},
    // Three Card Poker's hand-result button stands 0.7 card heights above the centre of the hand's
    // middle card: over the hand's Ante and Play areas.
    {"P_red.png", ""},
    // Blackjack's DOUBLE stands at 0.3 W - 1.6 widths at the bottom, over the chip row (greyed while
    // a hand is played) whatever its art's width.
    {"bj_gp-btn_double1.png", "Chip_"},
};

// A language's own art is named as the English art with its table's prefix ("fr_bj_gp-btn_double1.png").
std::string withoutLanguage(const std::string& image) {
    for (const char* prefix : {"fr_", "it_", "ge_", "sp_", "ru_", "jp_"})
        if (image.rfind(prefix, 0) == 0) return image.substr(3);
    return image;
}

bool mayOverlap(const engine::Node& a, const engine::Node& b) {
    const std::string ia = withoutLanguage(buttonImage(a)), ib = withoutLanguage(buttonImage(b));
    for (const AllowedOverlap& allowed : kAllowedOverlaps) {
        const std::string under = allowed.under;
        if ((ia == allowed.button && ib.rfind(under, 0) == 0) ||
            (ib == allowed.button && ia.rfind(under, 0) == 0))
            return true;
    }
    return false;
}

void collect(const engine::Node& n, float frameArea, std::vector<Item>& out, bool moving = false,
             bool labelsOnly = false) {
    if (!n.isVisible() || n.getDisplayedOpacity() == 0) return;
    // The deck and the house's rack lie off screen by the tables' own layout, so cards and chips
    // cross the frame's edge while they move; where they come to rest is checked once they rest.
    moving = moving || n.getNumberOfRunningActions() > 0;
    if (!labelsOnly && dynamic_cast<const engine::MenuItem*>(&n)) {
        const Quad q = worldQuad(n);
        // Panels that cover much of the screen (instructions, pay tables) lie over the table by design.
        if (quadArea(q) < 0.3f * frameArea) out.push_back({&n, boxOf(q), q, describe(n), true, false, {}});
        // A button's own images are the button; what is written on it must still fit.
        for (const engine::Node* c : n.getChildren()) collect(*c, frameArea, out, moving, true);
        return;
    }
    if (auto* label = dynamic_cast<const engine::Label*>(&n)) {
        if (!label->getString().empty()) {
            const Quad q = textQuad(*label);
            out.push_back({&n, boxOf(q), q, describe(n), false, false, {}});
            const engine::Size box = label->getDimensions(), text = label->getTextExtent();
            if (box.width > 0 && box.height > 0 &&
                (text.width > box.width + kSlack || text.height > box.height + kSlack))
                out.back().panelFault = "its own text box";
            else if (const engine::Node* panel = panelOf(*label);
                     panel && !inside(boxOf(q), boxOf(worldQuad(*panel))))
                out.back().panelFault = describe(*panel);
        }
    } else if (auto* sprite = dynamic_cast<const engine::Sprite*>(&n);
               !labelsOnly && sprite && isCardOrChip(*sprite)) {
        const Quad q = worldQuad(n);
        out.push_back({&n, boxOf(q), q, describe(n), false, moving, {}});
    }
    for (const engine::Node* c : n.getChildren()) collect(*c, frameArea, out, moving, labelsOnly);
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
    std::vector<std::string> faults;
    const auto onScreen = [&](const Box& b) {
        return b.x1 > 0 && b.x0 < frame.width && b.y1 > 0 && b.y0 < frame.height;
    };
    for (const Item& it : items) {
        const bool touches = onScreen(it.box);
        const bool within = inside(it.box, {0, 0, frame.width, frame.height});
        if (touches && !within && !it.inFlight && !Exemptions::has(spared.outside, it.node))
            faults.push_back(it.what + " lies partly outside the frame");
        if (!it.panelFault.empty()) faults.push_back(it.what + " runs out of " + it.panelFault);
    }
    for (size_t i = 0; i < items.size(); ++i) {
        for (size_t j = i + 1; j < items.size(); ++j) {
            const Item &a = items[i], &b = items[j];
            if (!a.button || !b.button || mayOverlap(*a.node, *b.node)) continue;
            if (Exemptions::has(spared.overlap, a.node) || Exemptions::has(spared.overlap, b.node)) continue;
            // Buttons parked out of sight (decisions, REBET) may rest on one another.
            if (!onScreen(a.box) || !onScreen(b.box)) continue;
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
