// The `checklayout` step: fails when something a player must see or touch lies partly outside the
// frame, when two buttons a player can press overlap, or when a text at rest cannot be read: too
// small, too faint against what was drawn under it, or covered by something drawn after it. Labels
// are measured with the real fonts and the frame is drawn offscreen, so it runs where screenshots
// run. A script may name nodes that a table's own layout puts over other buttons (`overlap PATH...`)
// or past the frame's edge (`outside PATH...`); each is spared only that one test, and every other
// node is held to all.
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "FontLibrary.h"
#include "desktop/Offscreen.h"
#include "desktop/ScriptHost.h"
#include "desktop/WindowBackend.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/ScrollView.h"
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
    bool panel = false;      ///< a sprite with texts or buttons on it
    std::string panelFault;  ///< a label's text runs out of its box or its panel: which
};

struct Exemptions {
    std::vector<const engine::Node*> overlap;
    std::vector<const engine::Node*> outside;
    std::vector<const engine::Node*> unread;  ///< texts (and those below) spared the reading test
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
        } else if (a == "unread") {
            list = &out.unread;
        } else if (!list) {
            error = "checklayout: expected \"overlap\", \"outside\" or \"unread\" before " + a;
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

// A panel a player reads from: a sprite with texts or buttons of its own on it.
bool carriesText(const engine::Sprite& s) {
    for (const engine::Node* c : s.getChildren()) {
        if (const auto* l = dynamic_cast<const engine::Label*>(c);
            l && !l->getString().empty() && l->isVisible())
            return true;
        if (dynamic_cast<const engine::Menu*>(c) && !c->getChildren().empty()) return true;
    }
    return false;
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
             bool labelsOnly = false, std::optional<Box> view = std::nullopt) {
    if (!n.isVisible() || n.getDisplayedOpacity() == 0) return;
    // A list scrolls its rows through its view: a row partly out of the view is scrolled, not cut.
    if (auto* sv = dynamic_cast<const engine::ScrollView*>(&n); sv && sv->isClippingEnabled())
        view = boxOf(worldQuad(n));
    const auto shown = [&](const Box& b) { return !view || inside(b, *view); };
    // The deck and the house's rack lie off screen by the tables' own layout, so cards and chips
    // cross the frame's edge while they move; where they come to rest is checked once they rest.
    moving = moving || n.getNumberOfRunningActions() > 0;
    if (!labelsOnly && dynamic_cast<const engine::MenuItem*>(&n)) {
        const Quad q = worldQuad(n);
        // Panels that cover much of the screen (instructions, pay tables) lie over the table by design.
        if (quadArea(q) < 0.3f * frameArea && shown(boxOf(q)))
            out.push_back({&n, boxOf(q), q, describe(n), true, false, false, {}});
        // A button's own images are the button; what is written on it must still fit.
        for (const engine::Node* c : n.getChildren()) collect(*c, frameArea, out, moving, true, view);
        return;
    }
    if (auto* label = dynamic_cast<const engine::Label*>(&n)) {
        if (!label->getString().empty() && shown(boxOf(textQuad(*label)))) {
            const Quad q = textQuad(*label);
            out.push_back({&n, boxOf(q), q, describe(n), false, false, false, {}});
            const engine::Size box = label->getDimensions(), text = label->getTextExtent();
            if (box.width > 0 && box.height > 0 &&
                (text.width > box.width + kSlack || text.height > box.height + kSlack))
                out.back().panelFault = "its own text box";
            else if (const engine::Node* panel = panelOf(*label);
                     panel && !inside(boxOf(q), boxOf(worldQuad(*panel))))
                out.back().panelFault = describe(*panel);
        }
    } else if (auto* sprite = dynamic_cast<const engine::Sprite*>(&n);
               sprite && ((!labelsOnly && isCardOrChip(*sprite)) || carriesText(*sprite))) {
        const Quad q = worldQuad(n);
        // What rides on a card (a hand's total) goes where the card goes, and cards may lie over chips.
        const auto* card = dynamic_cast<const engine::Sprite*>(n.getParent());
        const bool panel = !isCardOrChip(*sprite) && !(card && isCardOrChip(*card));
        if (shown(boxOf(q)) && !(panel && quadArea(q) >= 0.3f * frameArea))
            out.push_back({&n, boxOf(q), q, describe(n), false, moving, panel, {}});
    }
    for (const engine::Node* c : n.getChildren()) collect(*c, frameArea, out, moving, labelsOnly, view);
}

// What a player must be able to read: a font of at least 10 px on a 1024x768 frame (as large a share
// of a larger frame), a contrast of at least 3:1 against what lies under the glyphs, and no later
// drawing over them.
constexpr float kMinTextPx = 10.f;
constexpr double kMinContrast = 3.0;
constexpr double kMaxCoveredShare = 0.1;
constexpr int kGlyphCoverage = 160;
constexpr float kMinTextGap = 0.35f;  // between two texts side by side, of their glyphs' height: a space  //
                                      // a pixel at least this covered by a glyph is the glyph's

double luminance(SDL_Color c) {
    const auto lin = [](Uint8 v) {
        const double x = v / 255.0;
        return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

double contrast(SDL_Color a, SDL_Color b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

SDL_Color pixelOf(const SDL_Surface* s, int x, int y) {
    Uint32 v = 0;
    SDL_memcpy(&v,
               static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch +
                   static_cast<std::ptrdiff_t>(x) * 4,
               sizeof v);
    return {static_cast<Uint8>(v >> 16), static_cast<Uint8>(v >> 8), static_cast<Uint8>(v), 255};
}

bool movingOrSpared(const engine::Node* n, const Exemptions& spared) {
    for (; n; n = n->getParent())
        if (n->getNumberOfRunningActions() > 0 || Exemptions::has(spared.unread, n)) return true;
    return false;
}

// One canvas for the run, so images stay decoded between checks.
struct ReadCanvas {
    std::unique_ptr<OffscreenCanvas> frame;
    SDL_Surface* scratch = nullptr;
    ~ReadCanvas() {
        if (scratch) SDL_FreeSurface(scratch);
    }
    bool ready(int w, int h) {
        if (!frame || frame->width() != w || frame->height() != h) {
            frame = OffscreenCanvas::create(w, h);
            if (scratch) SDL_FreeSurface(scratch);
            scratch = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        }
        return frame && scratch;
    }
};

// The order the renderer draws the tree in: children by z, those below 0 before their parent.
void drawOrder(const engine::Node& n, std::unordered_map<const engine::Node*, int>& order) {
    if (!n.isVisible()) return;
    std::vector<const engine::Node*> children(n.getChildren().begin(), n.getChildren().end());
    std::stable_sort(children.begin(), children.end(), [](const engine::Node* a, const engine::Node* b) {
        return a->getLocalZOrder() < b->getLocalZOrder();
    });
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) drawOrder(*children[i], order);
    order.emplace(&n, static_cast<int>(order.size()));
    for (; i < children.size(); ++i) drawOrder(*children[i], order);
}

// What lies over other texts by design: a picture or panel that covers much of the screen
// (instructions, pay tables, an overlay and its dimmer) or a node a script spares the overlap test.
// What it covers is not meant to be read while it is up.
void collectCovers(const engine::Node& n, float frameArea, const Exemptions& spared,
                   std::vector<const engine::Node*>& out) {
    if (!n.isVisible() || n.getDisplayedOpacity() == 0) return;
    const bool picture = dynamic_cast<const engine::MenuItem*>(&n) || dynamic_cast<const engine::Sprite*>(&n);
    if ((picture && quadArea(worldQuad(n)) >= 0.3f * frameArea) || Exemptions::has(spared.overlap, &n))
        out.push_back(&n);
    for (const engine::Node* c : n.getChildren()) collectCovers(*c, frameArea, spared, out);
}

bool underCover(const engine::Label& l, const std::vector<const engine::Node*>& covers,
                const std::unordered_map<const engine::Node*, int>& order) {
    const Box text = boxOf(textQuad(l));
    const auto at = [&](const engine::Node* n) {
        const auto it = order.find(n);
        return it == order.end() ? -1 : it->second;
    };
    for (const engine::Node* c : covers) {
        if (at(c) < at(&l)) continue;  // drawn before the text: under it
        // Its own children are drawn after it too, so any node the text is under counts.
        const Box b = boxOf(worldQuad(*c));
        const Box common{std::max(text.x0, b.x0), std::max(text.y0, b.y0), std::min(text.x1, b.x1),
                         std::min(text.y1, b.y1)};
        if (common.area() > 0) return true;
    }
    return false;
}

void checkReadable(ReadCanvas& canvas, const Exemptions& spared, std::vector<std::string>& faults) {
    engine::Director& d = engine::Director::instance();
    const engine::View* view = d.getView();
    const engine::Size size = view ? view->getFrameSize() : d.getVisibleSize();
    const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
    if (!canvas.ready(w, h)) {
        faults.push_back("no offscreen canvas to read the texts from");
        return;
    }
    canvas.frame->draw(d);
    const SdlRenderer& r = canvas.frame->renderer();
    if (r.isOverlayActive()) return;  // a video or a service's list covers the whole screen
    std::vector<const engine::Node*> covers;
    std::unordered_map<const engine::Node*, int> order;
    if (const engine::Node* scene = d.getRunningScene()) {
        const engine::Size world = d.getVisibleSize();
        collectCovers(*scene, world.width * world.height, spared, covers);
        drawOrder(*scene, order);
    }
    const float minPx =
        kMinTextPx * std::max(1.f, std::min(static_cast<float>(w) / 1024.f, static_cast<float>(h) / 768.f));
    struct Ink {
        const engine::Label* label;
        SDL_Rect box;  ///< where its glyphs are, in target pixels
        std::string what;
    };
    std::vector<Ink> inks;
    for (const SdlRenderer::DrawnText& t : r.textsDrawnLastFrame()) {
        const engine::Label& l = *t.label;
        if (l.getString().find_first_not_of(" \n") == std::string::npos || movingOrSpared(&l, spared))
            continue;
        const SDL_Rect box = r.textRect(t);
        if (box.w <= 0 || box.h <= 0) continue;
        const std::string what = describe(l);
        if (static_cast<float>(t.pixelSize) < minPx - 0.5f) {
            faults.push_back(what + " is " + std::to_string(t.pixelSize) + " px high, under " +
                             std::to_string(static_cast<int>(std::lround(minPx))) + " px");
        }
        // Under the glyphs: what was drawn before the text; then the text itself, to see what covers it.
        r.paintFirst(canvas.scratch, box, t.item);
        std::vector<double> ratios;
        std::vector<SDL_Point> glyph;
        const SDL_Color ink{t.color.r, t.color.g, t.color.b, 255};
        for (int y = box.y; y < box.y + box.h; ++y)
            for (int x = box.x; x < box.x + box.w; ++x)
                if (r.textCoverage(t, x, y) >= kGlyphCoverage) {
                    glyph.push_back({x, y});
                    ratios.push_back(contrast(ink, pixelOf(canvas.scratch, x, y)));
                }
        if (glyph.empty()) continue;
        SDL_Rect glyphs{glyph.front().x, glyph.front().y, 1, 1};
        for (const SDL_Point& p : glyph) {
            const SDL_Rect dot{p.x, p.y, 1, 1};
            SDL_UnionRect(&glyphs, &dot, &glyphs);
        }
        inks.push_back({&l, glyphs, what});
        std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2),
                         ratios.end());
        const double ratio = ratios[ratios.size() / 2];
        // A faded text is as faint as it shows.
        if (ratio < kMinContrast || t.color.a < 128) {
            std::ostringstream out;
            out.precision(2);
            out << what << " has a contrast of " << std::fixed << ratio << ":1 against what lies under it";
            if (t.color.a < 128) out << " (drawn at opacity " << static_cast<int>(t.color.a) << ")";
            faults.push_back(out.str());
        }
        r.paintFirst(canvas.scratch, box, t.item + 1);
        std::size_t covered = 0;
        for (const SDL_Point& p : glyph) {
            const SDL_Color a = pixelOf(canvas.scratch, p.x, p.y),
                            b = pixelOf(canvas.frame->surface(), p.x, p.y);
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60) ++covered;
        }
        if (static_cast<double>(covered) > kMaxCoveredShare * static_cast<double>(glyph.size()) &&
            !underCover(l, covers, order))
            faults.push_back(what + " is covered by something drawn after it");
    }
    // Two texts whose glyphs meet, or stand closer than a few pixels on one line, read as one ("ACE"
    // running into "2").
    for (std::size_t i = 0; i < inks.size(); ++i)
        for (std::size_t j = i + 1; j < inks.size(); ++j) {
            const SDL_Rect &a = inks[i].box, &b = inks[j].box;
            const int gapX = std::max(a.x, b.x) - std::min(a.x + a.w, b.x + b.w);
            const int gapY = std::max(a.y, b.y) - std::min(a.y + a.h, b.y + b.h);
            const int lineShare = -gapY * 2 - std::min(a.h, b.h);  // above 0: more than half a line shared
            if (((gapX < 0 && gapY < 0) ||
                 (gapX < kMinTextGap * static_cast<float>(std::min(a.h, b.h)) && lineShare > 0)) &&
                !underCover(*inks[i].label, covers, order) && !underCover(*inks[j].label, covers, order))
                faults.push_back(inks[i].what + " runs into " + inks[j].what);
        }
}

bool checkLayout(ReadCanvas& canvas, const Exemptions& spared, std::string& error) {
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
    std::unordered_map<const engine::Node*, int> order;
    drawOrder(*scene, order);
    const auto at = [&](const engine::Node* n) {
        const auto it = order.find(n);
        return it == order.end() ? -1 : it->second;
    };
    for (size_t i = 0; i < items.size(); ++i) {
        for (size_t j = i + 1; j < items.size(); ++j) {
            const Item &a = items[i], &b = items[j];
            // A panel a player reads from may not be drawn over a chip either.
            const auto chip = [](const Item& x) {
                const auto* s = dynamic_cast<const engine::Sprite*>(x.node);
                const std::string image = s ? s->getFrameName() : buttonImage(*x.node);
                return !x.inFlight && image.rfind("Chip_", 0) == 0;
            };
            const auto drawnAfter = [&](const Item& x, const Item& y) { return at(x.node) > at(y.node); };
            const bool panelOver =
                (a.panel && chip(b) && drawnAfter(a, b)) || (b.panel && chip(a) && drawnAfter(b, a));
            // Where the layout sets one button over another (the list above), a tap about the lower
            // one's centre (its middle third each way) must still reach it.
            const auto overCentre = [&](const Item& top, const Item& under) {
                const float w = under.box.x1 - under.box.x0, h = under.box.y1 - under.box.y0;
                const Box middle{under.box.x0 + w / 3, under.box.y0 + h / 3, under.box.x1 - w / 3,
                                 under.box.y1 - h / 3};
                const Box common{std::max(middle.x0, top.box.x0), std::max(middle.y0, top.box.y0),
                                 std::min(middle.x1, top.box.x1), std::min(middle.y1, top.box.y1)};
                return top.button && under.button && drawnAfter(top, under) && common.area() > 0 &&
                       quadArea(top.quad) < quadArea(under.quad);
            };
            if (a.button && b.button && mayOverlap(*a.node, *b.node) &&
                !Exemptions::has(spared.overlap, a.node) && !Exemptions::has(spared.overlap, b.node) &&
                onScreen(a.box) && onScreen(b.box) && (overCentre(a, b) || overCentre(b, a))) {
                faults.push_back(a.what + " lies over the middle of " + b.what);
                continue;
            }
            if (!panelOver && (!a.button || !b.button || mayOverlap(*a.node, *b.node))) continue;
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
    checkReadable(canvas, spared, faults);
    if (faults.empty()) return true;
    error = "checklayout found " + std::to_string(faults.size()) + " fault(s):";
    for (const auto& f : faults) error += "\n    " + f;
    return false;
}

}  // namespace

void registerLayoutStep(ScriptHost& host) {
    auto fonts = FontLibrary::shared();  // labels measure with real glyphs
    auto canvas = std::make_shared<ReadCanvas>();
    host.registerStep(
        "checklayout", [fonts, canvas](ScriptHost&, const ScriptHost::Step& step, std::string& error) {
            Exemptions spared;
            return readExemptions(step.args, spared, error) && checkLayout(*canvas, spared, error);
        });
}

}  // namespace desktop
