#include "Placeholders.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <regex>
#include <set>
#include <vector>

#include "PayTables.h"

namespace gen {

namespace {

// Without a slash find_last_of returns npos, and npos + 1 wraps to 0, so the whole name is kept.
// The directory is cut first, so a dot in a folder name is not taken for the extension:
// "art.v2/chip_5" gives "chip_5".
std::string baseName(const std::string& name) {
    std::string b = name.substr(name.find_last_of('/') + 1);
    const auto dot = b.find_last_of('.');
    return dot == std::string::npos ? b : b.substr(0, dot);
}

std::string lower(std::string s) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char holding a UTF-8 byte can be.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

bool has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// Words split at '-', '_', blanks and lower-to-upper case changes ("soundOn" -> sound, on).
std::vector<std::string> words(const std::string& base) {
    std::vector<std::string> out;
    std::string cur;
    // Empty words are never pushed, so doubled, leading or trailing separators leave no trace in
    // the result.
    auto flush = [&] {
        if (!cur.empty()) out.push_back(lower(cur));
        cur.clear();
    };
    for (std::size_t i = 0; i < base.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(base[i]);
        if (c == '-' || c == '_' || c == ' ' || c == '.') {
            flush();
            continue;
        }
        // cur keeps its original case until flush lowers it, which is what lets this test see a
        // lower-to-upper change. Runs of capitals stay together, and a digit before a capital does
        // not split either: "HDImage" is one word, "hdimage".
        if (std::isupper(c) && !cur.empty() && std::islower(static_cast<unsigned char>(cur.back()))) flush();
        cur += static_cast<char>(c);
    }
    flush();
    return out;
}

// An empty string is not a number here; std::all_of alone would say yes to it.
bool allDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// FNV-1a over the bytes. The multiplication wraps in uint32_t by design, and the result depends on
// the text alone, so a picture gets the same colour on each run and platform, which std::hash does
// not promise.
uint32_t hashOf(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// The app's name as the title and the splash write it.
constexpr const char* kAppName = "HOUSE TABLES";
const Rgba kWhite{255, 255, 255, 255}, kBlack{20, 20, 20, 255}, kRed{200, 24, 36, 255},
    kGold{238, 201, 0, 255}, kFelt{22, 110, 60, 255}, kDark{24, 30, 40, 255};

// Picks a stable colour for a text. There are six entries, so different keys can land on the same
// one. Adding, removing or reordering entries recolours the buttons, tiles and odd chips that use
// it.
Rgba paletteColour(const std::string& key) {
    static const Rgba palette[] = {{34, 139, 34, 255},  {30, 90, 180, 255},  {190, 40, 40, 255},
                                   {210, 120, 20, 255}, {120, 50, 160, 255}, {20, 140, 150, 255}};
    return palette[hashOf(key) % (sizeof palette / sizeof palette[0])];
}

}  // namespace

// Estimates the font size at which the widest line of text fills the box, limited by the box
// height and never below 6. "PLAY" in a box 100 high and 125 wide counts 4 letters, 125 / (0.62 *
// 4) is about 50.4, so the result is 50. Since longest starts at 1, empty text cannot cause a
// division by zero and simply yields the size for one letter.
int captionPx(float boxH, float boxW, const std::string& text) {
    // Widths in Latin letters: a character is one, whatever its bytes; a Japanese one (full width)
    // about 1.6, so every script's caption starts near the size that fills the box.
    float longest = 1.f, cur = 0.f;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        // A line break restarts the count, so a wrapped caption is sized by its longest line and
        // not by its total length. The height limit does not take the number of lines into
        // account.
        if (b == '\n') {
            cur = 0.f;
            continue;
        }
        // Bytes of the form 10xxxxxx continue a UTF-8 character that its first byte already
        // counted.
        if ((b & 0xC0) == 0x80) continue;
        cur += b >= 0xE3 ? 1.6f : 1.f;  // U+3000 and above: kana, kanji, full-width forms
        longest = std::max(longest, cur);
    }
    // One letter is taken to be about 0.62 of the font size wide.
    const float byWidth = boxW / (0.62f * longest);
    return std::max(6, static_cast<int>(std::min(boxH, byWidth)));
}

namespace {

// Draws text centred on (cx, cy). The estimated size goes to the canvas together with the same
// limits, maxW and maxH, that it was computed from.
void caption(Canvas& c, Fonts& f, const std::string& text, float cx, float cy, float maxW, float maxH,
             Rgba col, bool outline = true) {
    c.text(text, f, captionPx(maxH, maxW, text), cx, cy, maxW, maxH, col, outline);
}

// A playing card read from a file name. The suit numbers are shared with suitSymbol, miniCard and
// the tile hands, and 0 means no suit, which miniCard draws as a star.
struct CardName {
    int suit = 0;  // 1 hearts, 2 spades, 3 diamonds, 4 clubs
    std::string rank;
};

// Accepts a name only when the whole of it is suit, underscore, rank, in either case: "Hearts_10"
// gives suit 1 and rank "10", "spades_ace" gives suit 2 and rank "A". On a mismatch it returns
// false and leaves out untouched.
bool parseCard(const std::string& base, CardName& out) {
    static const std::regex re("^(hearts|spades|diamonds|clubs)_(ace|[2-9]|10|jack|queen|king)$");
    std::smatch m;
    // The match results point into this string, so it has to be a named variable that outlives m.
    const std::string b = lower(base);
    if (!std::regex_match(b, m, re)) return false;
    static const std::map<std::string, int> suits{
        {"hearts", 1}, {"spades", 2}, {"diamonds", 3}, {"clubs", 4}};
    static const std::map<std::string, std::string> ranks{
        {"ace", "A"}, {"jack", "J"}, {"queen", "Q"}, {"king", "K"}};
    // at cannot throw here, because the pattern lets through only the four words that are keys of
    // the map. The ranks map holds just the worded ranks; a number is used as it was written.
    out.suit = suits.at(m[1]);
    auto r = ranks.find(m[2]);
    out.rank = r == ranks.end() ? std::string(m[2]) : r->second;
    return true;
}

// Any value other than 1, 2 or 3 yields clubs, so a caller that uses 0 for the joker has to deal
// with it before asking.
const char* suitSymbol(int suit) {
    switch (suit) {
        case 1:
            return "\u2665";
        case 2:
            return "\u2660";
        case 3:
            return "\u2666";
        default:
            return "\u2663";
    }
}

void paintCardFace(Canvas& c, const CardName& card, Painters& f) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float r = 0.08f * w;
    // The thin grey edge is made by laying a white card, 1.5 pixels smaller on each side, over a
    // grey one.
    c.roundRect(0, 0, w, h, r, {200, 200, 200, 255});
    c.roundRect(1.5f, 1.5f, w - 3, h - 3, r - 1, kWhite);
    const Rgba ink = (card.suit == 1 || card.suit == 3) ? kRed : kBlack;
    const char* sym = suitSymbol(card.suit);
    // Corner indices at the top left and bottom right; the centre carries the big sign.
    for (int corner = 0; corner < 2; ++corner) {
        // Both corners are drawn upright, rank above suit, and the lower one is not turned as on a
        // real card. Its rank sits at 0.72 of the height so that the suit, 0.16 further down, ends
        // up at 0.88 and stays on the card.
        const float cx = corner == 0 ? 0.2f * w : 0.8f * w;
        const float cy = corner == 0 ? 0.14f * h : 0.72f * h;
        c.text(card.rank, f.bold, static_cast<int>(0.2f * h), cx, cy, 0.36f * w, 0.2f * h, ink);
        c.text(sym, f.regular, static_cast<int>(0.15f * h), cx, cy + 0.16f * h, 0.3f * w, 0.15f * h, ink);
    }
    const bool picture = card.rank == "J" || card.rank == "Q" || card.rank == "K" || card.rank == "A";
    // Jack, queen and king get a framed letter with a small suit sign. The ace goes to the other
    // branch with the numbers, where one large sign fills the centre whatever the rank.
    if (picture && card.rank != "A") {
        c.roundRectOutline(0.3f * w, 0.25f * h, 0.4f * w, 0.5f * h, 0.04f * w, std::max(1.f, w / 60), ink);
        c.text(card.rank, f.bold, static_cast<int>(0.3f * h), 0.5f * w, 0.42f * h, 0.36f * w, 0.28f * h, ink);
        c.text(sym, f.regular, static_cast<int>(0.14f * h), 0.5f * w, 0.63f * h, 0.3f * w, 0.14f * h, ink);
    } else {
        c.text(sym, f.regular, static_cast<int>(0.42f * h), 0.5f * w, 0.5f * h, 0.5f * w, 0.42f * h, ink);
    }
}

// Builds the back in layers whose order matters: white card, blue field, lattice, white margin,
// gold rim. The lattice runs past the field on both sides, and only the later margin and rim give
// it a clean border.
void paintCardBack(Canvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float r = 0.08f * w;
    c.roundRect(0, 0, w, h, r, kWhite);
    const float m = 0.07f * w;
    const Rgba blue{30, 60, 150, 255}, light{90, 130, 220, 255};
    c.roundRect(m, m, w - 2 * m, h - 2 * m, r * 0.6f, blue);
    const float step = std::max(6.f, w / 8);
    // Each pass draws two crossing diagonals that run as far sideways as they go down, which makes
    // 45 degree lines. Starting at -h brings in the lines that enter from beyond the left edge;
    // starting at 0 would leave that side bare. A card 100 wide has a step of 12.5.
    for (float d = -h; d < w + h; d += step) {
        c.line(m + d, m, m + d + (h - 2 * m), h - m, std::max(1.f, w / 70), light);
        c.line(m + d, h - m, m + d + (h - 2 * m), m, std::max(1.f, w / 70), light);
    }
    // The lattice was drawn over the margin; paint the margin white again.
    c.roundRectOutline(0, 0, w, h, r, m, kWhite);
    // Drawn after the white margin, which would otherwise cover the outer half of this rim.
    c.roundRectOutline(m, m, w - 2 * m, h - 2 * m, r * 0.6f, std::max(1.f, w / 50), kGold);
}

void paintJoker(Canvas& c, Painters& f) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    c.roundRect(0, 0, w, h, 0.08f * w, {200, 200, 200, 255});
    c.roundRect(1.5f, 1.5f, w - 3, h - 3, 0.08f * w - 1, kWhite);
    c.text("\u2605", f.regular, static_cast<int>(0.4f * h), 0.5f * w, 0.4f * h, 0.7f * w, 0.4f * h,
           {200, 140, 0, 255});
    c.text("JOKER", f.bold, static_cast<int>(0.16f * h), 0.5f * w, 0.78f * h, 0.85f * w, 0.16f * h, kRed);
}

// Fixed colours for the usual values; anything else, including the 0 that paint passes for a name
// without a number, gets a repeatable colour from the hash of its digits.
Rgba chipColour(long value) {
    switch (value) {
        case 1:
            return {235, 235, 235, 255};
        case 5:
            return {200, 30, 40, 255};
        case 25:
            return {30, 140, 60, 255};
        case 100:
            return {30, 30, 30, 255};
        case 500:
            return {120, 50, 170, 255};
        case 1000:
            return {230, 140, 20, 255};
        case 5000:
            return {220, 90, 150, 255};
        default:
            return paletteColour(std::to_string(value));
    }
}

// Paints from the outside in: body, edge marks, dark rim, lighter middle, inner ring, value. Later
// layers cover the ends of earlier ones, so the order is part of the look.
void paintChip(Canvas& c, long value, Painters& f) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 1;
    const Rgba body = chipColour(value);
    // The 1 chip has a nearly white body, on which white marks would vanish, so its marks are
    // blue.
    const Rgba edge = value == 1 ? Rgba{40, 90, 200, 255} : kWhite;
    c.circle(cx, cy, r, body);
    // Eight marks, one each 45 degrees, running from 0.74 to 0.97 of the radius, which keeps them
    // outside the inner disc of 0.62.
    for (int k = 0; k < 8; ++k) {
        const float a = static_cast<float>(k) * static_cast<float>(M_PI) / 4.f;
        c.line(cx + std::cos(a) * r * 0.74f, cy + std::sin(a) * r * 0.74f, cx + std::cos(a) * r * 0.97f,
               cy + std::sin(a) * r * 0.97f, r * 0.2f, edge);
    }
    c.ring(cx, cy, r, std::max(1.f, r * 0.04f), darker(body, 0.6f));
    c.circle(cx, cy, r * 0.62f, mix(body, kWhite, 0.25f));
    c.ring(cx, cy, r * 0.62f, std::max(1.f, r * 0.05f), edge);
    // Whole thousands are shortened: 5000 becomes "5K", while 1500 and 500 are written out.
    const std::string text =
        value >= 1000 && value % 1000 == 0 ? std::to_string(value / 1000) + "K" : std::to_string(value);
    // The light bodies of 1 and 1000 need dark ink.
    const Rgba ink = (value == 1 || value == 1000) ? kBlack : kWhite;
    c.text(text, f.bold, static_cast<int>(r * 0.6f), cx, cy, r * 1.05f, r * 0.7f, ink);
}

void paintCoin(Canvas& c, Painters& f) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float r = std::min(w, h) / 2 - 1;
    c.circle(w / 2, h / 2, r, {200, 150, 20, 255});
    c.circle(w / 2, h / 2, r * 0.8f, {245, 200, 50, 255});
    c.text("$", f.bold, static_cast<int>(r * 1.1f), w / 2, h / 2, r * 1.2f, r * 1.2f, {170, 110, 0, 255},
           false);
}

// Paints a glossy button whose look comes from the name and whose colour comes from the caption.
// "btn-play1" and "btn-play2" are both captioned "PLAY", so the normal and the pressed picture
// keep the same hue and differ only in shade.
void paintButton(Canvas& c, const std::string& name, const std::string& text, Painters& f) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const bool pressed = isPressedLook(name);
    const bool disabled =
        has(lower(name), "disabled") || has(lower(name), "grey") || has(lower(name), "gray");
    Rgba base = disabled ? Rgba{110, 110, 110, 255} : paletteColour(text);
    // Applied after the disabled choice, so a button that is both becomes a darker grey.
    if (pressed) base = darker(base, 0.65f);
    const float r = std::min(h * 0.3f, w * 0.3f);
    c.roundRect(0, 0, w, h, r, darker(base, 0.5f));
    c.roundRectGradient(2, 2, w - 4, h - 4, r - 2, mix(base, kWhite, pressed ? 0.1f : 0.35f), base);
    c.roundRectOutline(1, 1, w - 2, h - 2, r - 1, std::max(2.f, h / 24),
                       pressed ? darker(kGold, 0.7f) : kGold);
    // The pressed face is darker and flatter, and its caption sits one pixel lower, so that
    // swapping the two pictures looks like a push.
    caption(c, f.bold, text, w / 2, h / 2 + (pressed ? 1.f : 0.f), w * 0.86f, h * 0.55f, kWhite);
}

// Fills the canvas with a glow that darkens towards the rim. The caption is used only when table
// is true; a plain background ignores it.
void paintBackground(Canvas& c, const std::string& name, const std::string& text, Painters& f, bool table) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const std::string n = lower(name);
    const bool dark = has(n, "black") || has(n, "dark");
    const bool blue = has(n, "blue");
    // Dark is tested before blue, so a name with both words comes out dark.
    const Rgba centre = dark ? Rgba{40, 40, 48, 255} : blue ? Rgba{30, 70, 150, 255} : kFelt;
    const Rgba rim = darker(centre, 0.45f);
    SDL_Surface* s = c.surface();
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const float dx = (x - w / 2) / (w / 2), dy = (y - h / 2) / (h / 2);
            // dx and dy run from -1 to 1 across the canvas. The centre gets a mix of 0, the middle
            // of an edge 0.6, and a corner 0.6 * 2 = 1.2, which is cut to 1 and shows the pure rim
            // colour.
            const Rgba col = mix(centre, rim, std::min(1.f, 0.6f * (dx * dx + dy * dy)));
            // Writes the pixels directly as four bytes in the order red, green, blue, alpha, so
            // the surface must have that layout. Rows are found through pitch, since SDL may pad a
            // row beyond width * 4 bytes.
            auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = col.r;
            p[1] = col.g;
            p[2] = col.b;
            p[3] = 255;
        }
    if (table) {
        // The table's rail: a wide arc along the dealer's side.
        c.ring(w / 2, -h * 0.9f, h * 1.55f, std::max(2.f, h * 0.012f), {220, 190, 90, 200});
        c.ring(w / 2, -h * 0.9f, h * 1.15f, std::max(2.f, h * 0.006f), {220, 190, 90, 140});
        caption(c, f.bold, text, w / 2, h * 0.42f, w * 0.5f, h * 0.07f, {255, 255, 255, 90}, false);
    }
}

// A small face-up card for tiles: rank over suit, or a star for the joker.
void miniCard(Canvas& c, Painters& f, float x, float y, float w, float h, const std::string& rank, int suit) {
    c.roundRect(x, y, w, h, w * 0.12f, {190, 190, 190, 255});
    c.roundRect(x + 1, y + 1, w - 2, h - 2, w * 0.12f - 1, kWhite);
    // The rank is ignored for a joker. Returning here also keeps suit 0 away from suitSymbol,
    // which would turn it into clubs.
    if (suit == 0) {
        c.text("\u2605", f.regular, static_cast<int>(h * 0.5f), x + w / 2, y + h * 0.45f, w * 0.8f, h * 0.5f,
               {200, 140, 0, 255});
        return;
    }
    // The index sits in the left half, so a fanned hand still shows every card.
    const Rgba ink = (suit == 1 || suit == 3) ? kRed : kBlack;
    c.text(rank, f.bold, static_cast<int>(h * 0.3f), x + w * 0.3f, y + h * 0.22f, w * 0.5f, h * 0.28f, ink);
    c.text(suitSymbol(suit), f.regular, static_cast<int>(h * 0.26f), x + w * 0.3f, y + h * 0.5f, w * 0.5f,
           h * 0.26f, ink);
    c.text(suitSymbol(suit), f.regular, static_cast<int>(h * 0.3f), x + w * 0.62f, y + h * 0.78f, w * 0.6f,
           h * 0.3f, ink);
}

// The hand shown on one game's tile, as rank and suit pairs in the numbering of CardName. The pair
// of an empty rank and suit 0 stands for the joker.
struct TileCards {
    const char* game;
    std::vector<std::pair<std::string, int>> cards;
};

// Each game's tile shows a hand of its own.
const std::vector<std::pair<std::string, int>>& tileCardsFor(const std::string& game) {
    // The keys must equal the captions letter for letter as gameNameIn and captionFor produce
    // them. A tile with any other caption, such as a translated one, shows the fallback pair of
    // aces.
    static const std::vector<TileCards> tiles{
        {"LET IT RIDE", {{"10", 2}, {"J", 2}, {"Q", 2}, {"K", 2}, {"A", 2}}},
        {"3 CARD POKER", {{"Q", 1}, {"K", 1}, {"A", 1}}},
        {"4 CARD POKER", {{"A", 2}, {"A", 1}, {"A", 3}, {"A", 4}}},
        {"BLACKJACK", {{"A", 2}, {"K", 1}}},
        {"RED DOG", {{"4", 3}, {"9", 4}, {"7", 1}}},
        {"ASIAN STUD", {{"", 0}, {"8", 3}, {"2", 4}, {"5", 1}, {"5", 2}}},
    };
    // Static like the table above, because the function hands out a reference that has to stay
    // valid after it returns.
    static const std::vector<std::pair<std::string, int>> fallback{{"A", 2}, {"A", 1}};
    for (const auto& t : tiles)
        if (game == t.game) return t.cards;
    return fallback;
}

// Paints a game tile: a framed gradient coloured by the caption, the game's hand in the upper half
// and the name below. The caption therefore decides the colour and the cards as well as the words.
void paintIcon(Canvas& c, const std::string& text, Painters& f) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float r = std::min(w, h) * 0.16f;
    const Rgba base = paletteColour(text);
    c.roundRect(0, 0, w, h, r, kWhite);
    c.roundRectGradient(w * 0.04f, h * 0.04f, w * 0.92f, h * 0.92f, r * 0.8f, mix(base, kWhite, 0.3f),
                        darker(base, 0.7f));
    const auto& cards = tileCardsFor(text);
    const float cw = w * 0.2f, ch = h * 0.3f;
    // Cards overlap by a fifth of their width, or more when the hand would exceed 0.7 of the tile.
    // On a 256 tile a card is 51.2 wide; two cards step by 40.96, five are squeezed to (179.2 -
    // 51.2) / 4 = 32. A single card has step 0, which avoids dividing by zero.
    const float step = cards.size() > 1 ? std::min(cw * 0.8f, (w * 0.7f - cw) / (cards.size() - 1)) : 0.f;
    const float span = cw + step * static_cast<float>(cards.size() - 1);
    // Odd cards sit slightly lower, so the overlapping edges can be told apart. The span centres
    // the hand on the tile.
    for (std::size_t i = 0; i < cards.size(); ++i)
        miniCard(c, f, (w - span) / 2 + step * static_cast<float>(i), h * 0.13f + (i % 2) * h * 0.02f, cw, ch,
                 cards[i].first, cards[i].second);
    std::string wrapped = text;
    // Long names break at the first blank found from just before the middle. "4 CARD POKER" has 12
    // characters, the search starts at 4 and finds the blank at 6, giving "4 CARD" over "POKER".
    // Up to 10 characters stay on one line, as does a name with no blank after that point. Since
    // only a blank is replaced, the length does not change.
    if (text.size() > 10) {
        const auto sp = text.find(' ', text.size() / 2 - 2);
        if (sp != std::string::npos) wrapped[sp] = '\n';
    }
    caption(c, f.bold, wrapped, w / 2, h * 0.72f, w * 0.86f, h * 0.36f, kWhite);
}

// Paints a translucent band with the caption, leaving the top and bottom tenth of the canvas
// clear. A name with "cool" in it gets the blue scheme instead of red and gold.
void paintTitle(Canvas& c, const std::string& name, const std::string& text, Painters& f) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const bool cool = has(lower(name), "cool");
    c.roundRect(0, h * 0.1f, w, h * 0.8f, h * 0.2f, cool ? Rgba{10, 40, 60, 170} : Rgba{60, 10, 10, 170});
    c.roundRectOutline(0, h * 0.1f, w, h * 0.8f, h * 0.2f, std::max(2.f, h / 50),
                       cool ? Rgba{120, 220, 255, 255} : kGold);
    caption(c, f.bold, text, w / 2, h / 2, w * 0.9f, h * 0.45f, cool ? Rgba{200, 240, 255, 255} : kGold);
}

void paintRing(Canvas& c, const std::string& name, const std::string& text, Painters& f) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float r = std::min(w, h) / 2 - 1;
    const bool lit = isPressedLook(name) || (!name.empty() && name[name.find_last_of('.') - 1] == '1');
    // Translucent white, so the table under the ring shows through; a lit ring is merely more
    // opaque.
    c.circle(w / 2, h / 2, r, lit ? Rgba{255, 255, 255, 70} : Rgba{255, 255, 255, 40});
    c.ring(w / 2, h / 2, r, std::max(2.f, r * 0.07f), {255, 255, 255, 220});
    c.ring(w / 2, h / 2, r * 0.8f, std::max(1.f, r * 0.025f), {255, 255, 255, 120});
    // A plain circle is just a spot; other rings (a named spot) keep their word.
    if (!has(lower(name), "bettingcircle"))
        caption(c, f.bold, text, w / 2, h / 2, r * 1.5f, r * 0.4f, {255, 255, 255, 200});
}

// Each part is a dark shape with a slightly smaller skin-coloured one on top, which leaves a thin
// outline. The hand comes second so that it covers the lower end of the finger.
void paintFinger(Canvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const Rgba skin{240, 200, 160, 255}, line{150, 100, 70, 255};
    c.roundRect(w * 0.36f, 0, w * 0.28f, h * 0.6f, w * 0.14f, line);
    c.roundRect(w * 0.38f, h * 0.01f, w * 0.24f, h * 0.58f, w * 0.12f, skin);
    c.roundRect(w * 0.14f, h * 0.4f, w * 0.72f, h * 0.58f, w * 0.2f, line);
    c.roundRect(w * 0.16f, h * 0.41f, w * 0.68f, h * 0.56f, w * 0.18f, skin);
}

// Paints a pale, lightly speckled surface without hue. The speckles come from a fixed seed, so the
// picture is identical each time it is generated.
void paintTintable(Canvas& c) {
    c.clear({235, 235, 235, 255});
    uint32_t seed = 12345;
    // One dot for each 40 pixels, so 128 by 128 gets 409. A canvas with no width or height gets
    // none, and the remainders in the loop never divide by zero.
    const int dots = c.width() * c.height() / 40;
    for (int i = 0; i < dots; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const float x = static_cast<float>(seed % static_cast<uint32_t>(c.width()));
        seed = seed * 1664525u + 1013904223u;
        const float y = static_cast<float>(seed % static_cast<uint32_t>(c.height()));
        c.circle(x, y, 0.8f, {200, 200, 200, 255});
    }
}

// Paints a gold-rimmed panel, red for a banner and dark otherwise. A banner always carries its
// caption; a plain panel shows it only in the small, roughly square form tested below.
void paintPanel(Canvas& c, const std::string& text, Painters& f, bool banner) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float r = std::min(w, h) * 0.15f;
    c.roundRect(0, 0, w, h, r, banner ? Rgba{60, 20, 20, 255} : kDark);
    c.roundRectOutline(0, 0, w, h, r, std::max(2.f, std::min(w, h) / 30), kGold);
    if (banner) {
        // A small banner (a pay grid's odds) is all caption; a screen-wide one (a top banner) keeps
        // its caption in the middle, clear of the back button and the balance panel at its ends.
        const float capW = w > 5 * h && w >= 800 ? 0.32f * w : 0.86f * w;
        // Under 60 pixels of height the caption takes a larger share of the banner. Above that its
        // height is also tied to the width, so a tall narrow banner does not get an oversized box.
        const float capH = h < 60 ? 0.62f * h : std::min(h * 0.45f, 0.18f * w);
        caption(c, f.bold, text, w / 2, h / 2, capW, capH, kGold);
        return;
    }
    // Panels are opaque, as the art is: a label parked behind one (an award label at rest) stays hidden.
    // Panels carry the screen's labels: a large one shows no name, a small square one (a betting
    // spot) its name faintly in the middle, others their name small in the top-left corner.
    if (w >= 400 && h >= 250) return;
    // The shorter side must be under 160 and the width under 2.5 times the height, as with a 120
    // by 120 betting spot.
    if (std::min(w, h) < 160 && w < 2.5f * h) {
        // A betting spot's name is read across the table: two lines where it has two words or more
        // (unless it gives its own lines), as large as the spot takes.
        std::string lines = text;
        // Looks for the last blank at or before the middle and the first one at or after it. A
        // text with its own line break, or without any blank, skips this and is drawn as it is.
        if (const auto mid = lines.size() / 2, space = lines.find_last_of(' ', mid),
            after = lines.find(' ', mid);
            lines.find('\n') == std::string::npos &&
            (space != std::string::npos || after != std::string::npos)) {
            // Takes whichever blank is nearer to the middle, the earlier one on a tie. In "LET IT
            // RIDE" the middle is 5 and the blanks are at 3 and 6, so it breaks at 6 into "LET IT"
            // and "RIDE". "$1 BONUS" has only the blank at 2 and breaks there.
            const std::size_t at = space == std::string::npos                                 ? after
                                   : after == std::string::npos || mid - space <= after - mid ? space
                                                                                              : after;
            lines[at] = '\n';
        }
        caption(c, f.bold, lines, w / 2, h / 2, w * 0.84f, h * 0.5f, {255, 255, 255, 215}, false);
        return;
    }
}

// A button face of the panel colours, for the icon buttons of the top bar.
void iconButtonFace(Canvas& c, const std::string& name) {
    // Fills the whole canvas, so callers have to draw their symbol after it.
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const bool pressed = isPressedLook(name);
    const Rgba base = pressed ? Rgba{18, 22, 30, 235} : kDark;
    const float r = std::min(w, h) * 0.25f;
    c.roundRect(0, 0, w, h, r, base);
    c.roundRectOutline(0, 0, w, h, r, std::max(2.f, h / 24), pressed ? darker(kGold, 0.7f) : kGold);
}

void paintBackArrow(Canvas& c, const std::string& name) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    iconButtonFace(c, name);
    // s is half the length of the shaft. Both strokes of the head start at its left end, so the
    // three lines meet in one point.
    const float t = std::max(3.f, h * 0.11f), cx = w * 0.5f, cy = h * 0.5f, s = std::min(w, h) * 0.28f;
    c.line(cx - s, cy, cx + s, cy, t, kWhite);
    c.line(cx - s, cy, cx - s * 0.25f, cy - s * 0.75f, t, kWhite);
    c.line(cx - s, cy, cx - s * 0.25f, cy + s * 0.75f, t, kWhite);
}

// Draws the shared button face, then a coin left of the middle and a plus sign at its right. The
// coin repeats the colours and proportions of paintCoin.
void paintStoreIcon(Canvas& c, const std::string& name, Painters& f) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    iconButtonFace(c, name);
    const float r = std::min(w, h) * 0.3f, cx = w * 0.42f, cy = h * 0.5f;
    c.circle(cx, cy, r, {200, 150, 20, 255});
    c.circle(cx, cy, r * 0.8f, {245, 200, 50, 255});
    c.text("$", f.bold, static_cast<int>(r * 1.1f), cx, cy, r * 1.2f, r * 1.2f, {170, 110, 0, 255}, false);
    c.text("+", f.bold, static_cast<int>(h * 0.5f), w * 0.78f, cy, w * 0.3f, h * 0.6f, kWhite);
}

void paintSpeaker(Canvas& c, const std::string& name) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const bool off = has(lower(name), "off");
    c.roundRect(0, 0, w, h, std::min(w, h) * 0.25f, kDark);
    c.roundRectOutline(0, 0, w, h, std::min(w, h) * 0.25f, std::max(2.f, h / 24), kGold);
    const float t = std::max(2.f, h * 0.06f);
    c.roundRect(w * 0.18f, h * 0.38f, w * 0.16f, h * 0.24f, 1, kWhite);
    for (float k = 0; k <= 1.f; k += 0.02f)
        c.line(w * 0.34f, h * (0.38f - 0.16f * k), w * 0.34f, h * (0.62f + 0.16f * k), t, kWhite);
    c.line(w * 0.34f, h * 0.38f, w * 0.5f, h * 0.22f, t, kWhite);
    c.line(w * 0.34f, h * 0.62f, w * 0.5f, h * 0.78f, t, kWhite);
    c.line(w * 0.5f, h * 0.22f, w * 0.5f, h * 0.78f, t, kWhite);
    // Sound off is shown by a red cross beside the speaker, sound on by two bent strokes that
    // suggest waves. Both take up the same space on the right.
    if (off) {
        c.line(w * 0.6f, h * 0.36f, w * 0.84f, h * 0.64f, t * 1.3f, kRed);
        c.line(w * 0.6f, h * 0.64f, w * 0.84f, h * 0.36f, t * 1.3f, kRed);
    } else {
        c.line(w * 0.62f, h * 0.4f, w * 0.66f, h * 0.5f, t, kWhite);
        c.line(w * 0.66f, h * 0.5f, w * 0.62f, h * 0.6f, t, kWhite);
        c.line(w * 0.72f, h * 0.3f, w * 0.79f, h * 0.5f, t, kWhite);
        c.line(w * 0.79f, h * 0.5f, w * 0.72f, h * 0.7f, t, kWhite);
    }
}

void paintScrollDown(Canvas& c, const std::string& name, const std::string& text, Painters& f) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const bool pressed = isPressedLook(name);
    c.roundRect(0, 0, w, h, h * 0.3f, pressed ? Rgba{18, 22, 30, 235} : kDark);
    c.roundRectOutline(0, 0, w, h, h * 0.3f, std::max(2.f, h / 24), kGold);
    // The pay table drops from here: a caption and a down chevron, side by side on a wide button,
    // one above the other on a tab that hangs from the top edge (its upper part is left free for
    // what a table writes on it).
    const bool tall = h > w;
    // The caption box differs with the shape: the tall tab has a low, wide box under its middle,
    // the wide button one that ends before the chevron at 0.84 of the width.
    if (tall)
        caption(c, f.bold, text, w * 0.5f, h * 0.58f, w * 0.84f, h * 0.16f, kGold, false);
    else
        caption(c, f.bold, text, w * 0.42f, h * 0.5f, w * 0.6f, h * 0.5f, kGold, false);
    const float t = std::max(2.f, std::min(w, h) * 0.08f), cx = tall ? w * 0.5f : w * 0.84f,
                cy = tall ? h * 0.8f : h * 0.5f, s = std::min(w, h) * 0.18f;
    // The chevron is two strokes meeting at the bottom point, s to either side and s / 2 above and
    // below its centre.
    c.line(cx - s, cy - s * 0.5f, cx, cy + s * 0.5f, t, kGold);
    c.line(cx, cy + s * 0.5f, cx + s, cy - s * 0.5f, t, kGold);
}

void paintShadow(Canvas& c, const std::string& name) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const Rgba shade{0, 0, 0, 90};
    // This test has to come first: "play_diamond" also contains "diamond" and would otherwise be
    // painted as the filled dark spot.
    if (has(lower(name), "play_diamond")) {
        // The mark a played hand's area shows: a thin diamond outline, tinted by the table.
        const float t = std::max(2.f, w * 0.06f);
        c.line(w / 2, t, w - t, h / 2, t, kWhite);
        c.line(w - t, h / 2, w / 2, h - t, t, kWhite);
        c.line(w / 2, h - t, t, h / 2, t, kWhite);
        c.line(t, h / 2, w / 2, t, t, kWhite);
        return;
    }
    if (has(lower(name), "diamond") || has(lower(name), "ante")) {
        // A diamond-shaped darker spot, the outline of an ante area.
        for (float k = 0; k < 1.f; k += 0.01f) {
            // The half width grows from 0 at the top to 0.48 of the canvas in the middle and
            // shrinks again. The strips lie 0.01 of the height apart and are 0.012 thick, so no
            // gaps show between them.
            const float half = (1.f - std::abs(k * 2 - 1)) * w * 0.48f;
            c.line(w / 2 - half, h * k, w / 2 + half, h * k, std::max(1.f, h * 0.012f), shade);
        }
        return;
    }
    c.circle(w / 2, h / 2, std::min(w, h) / 2 - 1, shade);
}

// Paints the pay lines of a game in columns. file must be the bare file name with its extension,
// since that is what payTableFor looks up.
void paintPayTable(Canvas& c, const std::string& file, const std::string& text, Painters& f) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float r = std::min(w, h) * 0.06f;
    // Opaque: the cards under the panel must not show through the pay lines.
    c.roundRect(0, 0, w, h, r, {12, 40, 26, 255});
    c.roundRectOutline(0, 0, w, h, r, std::max(3.f, std::min(w, h) / 80), kGold);
    const auto columns = payTableFor(file);
    // A picture without known pay lines still gets a readable panel with its caption. Leaving here
    // also keeps the column width below from dividing by zero.
    if (columns.empty()) {
        caption(c, f.bold, text, w / 2, h / 2, w * 0.8f, h * 0.2f, kGold);
        return;
    }
    const float colW = (w * 0.94f) / static_cast<float>(columns.size());
    std::size_t rows = 0;
    for (const auto& col : columns) rows = std::max(rows, col.rows.size());
    // Rows share one height across the columns, set by the longest column. At 600 high a row is 45
    // until there are more than ten rows; with 12 it shrinks to 480 / 12 = 40. Should the columns
    // hold no rows, the float division gives infinity and the 0.075 limit wins.
    const float top = h * 0.16f, rowH = std::min(h * 0.075f, (h * 0.8f) / static_cast<float>(rows));
    // One size for each pay line, measured on a long hand name, so short and long names look
    // alike. In a 900 by 600 picture one column gives 31, limited by the row height; two columns
    // give 28, limited by the width.
    const int px = captionPx(rowH * 0.7f, colW * 0.58f, "STRAIGHT FLUSH");
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const float x0 = w * 0.03f + colW * static_cast<float>(i);
        caption(c, f.bold, columns[i].title, x0 + colW / 2, h * 0.08f, colW * 0.9f, h * 0.08f, kGold, false);
        for (std::size_t k = 0; k < columns[i].rows.size(); ++k) {
            const float y = top + rowH * (static_cast<float>(k) + 0.5f);
            // A hand and what it pays keep a gap between them, however long either is.
            c.text(columns[i].rows[k].hand, f.regular, px, x0 + colW * 0.33f, y, colW * 0.58f, rowH * 0.8f,
                   kWhite);
            // The hand's box covers 0.04 to 0.62 of the column and this one 0.66 to 0.96, so a
            // strip of 0.04 stays free between them.
            c.text(columns[i].rows[k].pays, f.bold, px, x0 + colW * 0.81f, y, colW * 0.3f, rowH * 0.8f,
                   kGold);
        }
        // Dividers stand between columns only, so the first column gets none on its left.
        if (i > 0) c.line(x0, h * 0.05f, x0, h * 0.95f, 2.f, {238, 201, 0, 120});
    }
}

// An outline that is drawn over other art (a grid's frame, a highlight): the inside stays clear.
void paintFrame(Canvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float t = std::max(2.f, std::min(w, h) * 0.06f);
    c.roundRectOutline(0, 0, w, h, std::min(w, h) * 0.12f, t, kGold);
}

// A light card-like panel for screens that write dark text on their rows (coin screen, statistics,
// the daily bonus's deal).
void paintLightPanel(Canvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float r = std::min(w, h) * 0.15f;
    // A clear margin, so a panel a screen sets against the frame's edge shows its whole rim.
    const float m = std::round(0.03f * std::min(w, h));
    c.roundRectGradient(m, m, w - 2 * m, h - 2 * m, r, {250, 244, 226, 255}, {228, 216, 186, 255});
    c.roundRectOutline(m, m, w - 2 * m, h - 2 * m, r, std::max(2.f, std::min(w, h) / 30),
                       darker(kGold, 0.8f));
}

// Composes the start picture from other painters: background first, then a fan of cards, then the
// two captions.
void paintSplash(Canvas& c, Painters& f) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    // With an empty name no dark or blue word can match, so this yields the green felt, and false
    // leaves out the table's arcs.
    paintBackground(c, "", "", f, false);
    for (int i = 0; i < 5; ++i) {
        static const char* ranks[] = {"10", "J", "Q", "K", "A"};
        // Cards are 0.1 of the width wide and 0.08 apart, so each covers a little of the one
        // before it, and the index in the left half stays visible. The middle card sits lowest,
        // the outer ones 0.03 of the height above it.
        miniCard(c, f, w * (0.31f + 0.08f * static_cast<float>(i)), h * (0.52f - 0.015f * std::abs(i - 2)),
                 w * 0.1f, h * 0.24f, ranks[i], 2);
    }
    caption(c, f.bold, kAppName, w / 2, h * 0.26f, w * 0.7f, h * 0.16f, kGold);
    caption(c, f.bold, "LET IT RIDE", w / 2, h * 0.86f, w * 0.5f, h * 0.09f, kWhite);
}

}  // namespace

// Looks up a hint regardless of case. Panel is both a real answer and the value for an unknown
// hint, so callers must look at known to tell the two apart.
Kind kindFromHint(const std::string& hint, bool& known) {
    static const std::map<std::string, Kind> kinds{{"card", Kind::CardFace},
                                                   {"face", Kind::CardFace},
                                                   {"back", Kind::CardBack},
                                                   {"cardback", Kind::CardBack},
                                                   {"joker", Kind::Joker},
                                                   {"chip", Kind::Chip},
                                                   {"coin", Kind::Coin},
                                                   {"button", Kind::Button},
                                                   {"background", Kind::Background},
                                                   {"table", Kind::Table},
                                                   {"icon", Kind::Icon},
                                                   {"tile", Kind::Icon},
                                                   {"title", Kind::Title},
                                                   {"ring", Kind::Ring},
                                                   {"circle", Kind::Ring},
                                                   {"finger", Kind::Finger},
                                                   {"banner", Kind::Banner},
                                                   {"tintable", Kind::Tintable},
                                                   {"panel", Kind::Panel},
                                                   {"back-arrow", Kind::BackArrow},
                                                   {"store-icon", Kind::StoreIcon},
                                                   {"speaker", Kind::Speaker},
                                                   {"scroll-down", Kind::ScrollDown},
                                                   {"shadow", Kind::Shadow},
                                                   {"paytable", Kind::PayTable},
                                                   {"splash", Kind::Splash},
                                                   {"frame", Kind::Frame},
                                                   {"light-panel", Kind::LightPanel}};
    auto it = kinds.find(lower(hint));
    known = it != kinds.end();
    return known ? it->second : Kind::Panel;
}

// Decides the Kind by the first rule that matches, so the order carries meaning: narrow patterns
// stand before the broad ones that would also catch them. Put a new rule above any broader one
// that shares its words.
Kind classify(const std::string& name, const std::string& hint) {
    if (!hint.empty()) {
        bool known = false;
        const Kind k = kindFromHint(hint, known);
        // A hint that is not in the list is ignored and the name decides, as if no hint had been
        // given.
        if (known) return k;
    }
    const std::string b = lower(baseName(name));
    CardName card;
    if (parseCard(b, card)) return Kind::CardFace;
    if (has(b, "joker")) return Kind::Joker;
    // Has to precede the banner rule near the end, which takes names ending in four digits and
    // would claim "chip_5000".
    if (std::regex_match(b, std::regex("^chip_[0-9]+$"))) return Kind::Chip;
    // Buttons about coins, payouts or titles have "btn" in their names; excluding it lets them
    // reach the button rule further down.
    if (has(b, "coin") && !has(b, "btn")) return Kind::Coin;
    if (has(b, "finger")) return Kind::Finger;
    if (has(b, "payout") && !has(b, "btn")) return Kind::PayTable;
    if (has(b, "feature")) return Kind::Splash;
    if (has(b, "total_amount_back") || std::regex_search(b, std::regex("(^|_)back[12]$")))
        return Kind::BackArrow;
    // Stands before the button rule, whose "store_" would also match a name such as
    // "total_amount_store_1".
    if (has(b, "total_amount_store")) return Kind::StoreIcon;
    // Only these two exact names get the speaker; other names with "sound" become ordinary
    // buttons.
    if (b == "soundon" || b == "soundoff") return Kind::Speaker;
    if (has(b, "scrolldown")) return Kind::ScrollDown;
    if (has(b, "shadow") || has(b, "play_diamond")) return Kind::Shadow;
    if (has(b, "tintable") || has(b, "speck")) return Kind::Tintable;
    if (has(b, "icon")) return Kind::Icon;
    if (has(b, "title") && !has(b, "btn")) return Kind::Title;
    if (has(b, "btn") || has(b, "button") || std::regex_search(b, std::regex("(^|_)back[12]$")) ||
        has(b, "close") || has(b, "sound") || has(b, "store_") || has(b, "leaderboard"))
        return Kind::Button;
    // "table" alone is not enough; it takes a second mark of a full-size picture, or the name goes
    // on to the rules below.
    if (has(b, "table") && (has(b, "full") || has(b, "_m-") || has(b, "casino"))) return Kind::Table;
    if (has(b, "background") || has(b, "_bg") || b == "blue" || has(b, "black") || has(b, "feature"))
        return Kind::Background;
    // Reached only by names that are neither a suit and rank nor a joker, so what is left with
    // "card" in it is painted as a back.
    if (has(b, "card")) return Kind::CardBack;
    if (has(b, "circle")) return Kind::Ring;
    if (std::regex_search(b, std::regex("[0-9]{4}$")) || has(b, "result") || has(b, "banner"))
        return Kind::Banner;
    return Kind::Panel;
}

// Tells from the base name whether a picture is the pressed or selected look, so folders play no
// part.
bool isPressedLook(const std::string& name) {
    const std::string b = lower(baseName(name));
    if (has(b, "pressed") || has(b, "selected")) return true;
    // "...btn-play2" is the pressed twin of "...btn-play1"; "Chip_5000" or "icon512" are not looks.
    return b.size() >= 2 && b.back() == '2' && !std::isdigit(static_cast<unsigned char>(b[b.size() - 2]));
}

// Derives a caption in steps: known betting spots first, then the words of the name, less look
// numbers and filler words, less the game's prefix if anything else remains, and finally the
// longer wording for known short forms. "lir-btn-rules1" becomes "RULES", while "lir-icon" becomes
// "LET IT RIDE".
std::string captionFor(const std::string& name) {
    const std::string base = baseName(name);
    // Betting spots carry the bet's name, as the felt's print does.
    static const std::map<std::string, std::string> spots{
        {"symbol-ante_diamond", "ANTE"}, {"symbol-play2", "PLAY"},      {"symbol-pair", "PAIR PLUS"},
        {"symbol-6c", "6 CARD BONUS"},   {"symbol-3c", "3 CARD BONUS"}, {"symbol-bonus_off", "$1 BONUS"},
        {"symbol-bonus_on", "$1 BONUS"}, {"symbol-queens", "QUEENS"},   {"symbol-bigbonus", "BONUS"},
        {"symbol-5c_bonus", "BONUS"}};
    // Checked before the words are split, because the general path would read some spots
    // differently: "symbol-3c" would come out as "3 CARD POKER" instead of "3 CARD BONUS".
    if (auto spot = spots.find(lower(base)); spot != spots.end()) return spot->second;
    std::vector<std::string> w = words(base);
    static const std::set<std::string> noise{
        "gp",     "ms",  "m",    "btn",     "button",   "titlescreen", "hd",  "hd2",   "wrenfold", "full",
        "img",    "png", "icon", "pressed", "selected", "normal",      "vlt", "title", "cool",     "item",
        "symbol", "en",  "fr",   "it",      "ge",       "sp",          "ru",  "jp"};
    static const std::map<std::string, std::string> expand{
        {"lir", "LET IT RIDE"},       {"bj", "BLACKJACK"},       {"3c", "3 CARD POKER"},
        {"4c", "4 CARD POKER"},       {"azn", "ASIAN STUD"},     {"aznstud", "ASIAN STUD"},
        {"reddog", "RED DOG"},        {"ad", "RED DOG"},         {"db", "DAILY BONUS"},
        {"other", "OTHER GAMES"},     {"fb", "FACEBOOK"},        {"multi", kAppName},
        {"letitride", "LET IT RIDE"}, {"pullback", "PULL BACK"}, {"rebet", "REBET"}};
    // Words that only say which game a picture belongs to. A new game's short form belongs here as
    // well as in expand, or its prefix will stay in front of each caption.
    static const std::set<std::string> games{"lir", "bj", "3c", "4c", "azn", "aznstud", "reddog", "ad"};

    std::vector<std::string> kept;
    for (std::size_t i = 0; i < w.size(); ++i) {
        std::string t = w[i];
        // Trailing look and frame numbers go: "play1" -> "play", "icon512" -> "icon", "0001" -> gone.
        if (!allDigits(t)) {
            while (t.size() > 1 && std::isdigit(static_cast<unsigned char>(t.back())) &&
                   !(t.size() == 2 && (t == "3c" || t == "4c")))
                t.pop_back();
        } else if (t.size() >= 3) {
            continue;
        }
        // Tested after the digits are cut, so "btn2" is recognised as filler just like "btn".
        if (noise.count(t)) continue;
        kept.push_back(t);
    }
    // A game's prefix is dropped when something else names the picture.
    std::vector<std::string> named;
    for (const auto& t : kept)
        if (!games.count(t)) named.push_back(t);
    // If the game's name is all there is, it becomes the caption; otherwise the more telling words
    // win.
    const std::vector<std::string>& use = named.empty() ? kept : named;
    std::string out;
    for (const auto& t : use) {
        if (!out.empty()) out += ' ';
        auto e = expand.find(t);
        out += e == expand.end() ? upper(t) : e->second;
    }
    // When each word was filtered out, the raw base name is used, so "btn-0001" reads "BTN-0001"
    // and the picture is not left blank.
    return out.empty() ? upper(base) : out;
}

// Returns the full name of the first game whose short form appears as a whole word, or an empty
// string if there is none. Digits are not trimmed here, so "lir2" is not recognised.
std::string gameNameIn(const std::string& name) {
    static const std::map<std::string, std::string> games{
        {"lir", "LET IT RIDE"}, {"bj", "BLACKJACK"},       {"3c", "3 CARD POKER"}, {"4c", "4 CARD POKER"},
        {"azn", "ASIAN STUD"},  {"aznstud", "ASIAN STUD"}, {"reddog", "RED DOG"}};
    for (const auto& t : words(baseName(name))) {
        auto g = games.find(t);
        if (g != games.end()) return g->second;
    }
    return "";
}

// Gives the size to use for a Kind. There is no default branch, so a Kind added without a case
// here would leave w and h as the caller set them.
void defaultSize(Kind kind, int& w, int& h) {
    switch (kind) {
        case Kind::CardFace:
        case Kind::CardBack:
        case Kind::Joker:
            w = 100, h = 140;
            return;
        case Kind::Chip:
            w = h = 72;
            return;
        case Kind::Coin:
            w = h = 40;
            return;
        case Kind::Button:
            w = 220, h = 70;
            return;
        case Kind::Background:
        case Kind::Table:
            w = 1136, h = 640;
            return;
        case Kind::Icon:
            w = h = 256;
            return;
        case Kind::Title:
            w = 600, h = 280;
            return;
        case Kind::Ring:
            w = h = 120;
            return;
        case Kind::Finger:
            w = 80, h = 110;
            return;
        case Kind::Banner:
            w = 500, h = 120;
            return;
        case Kind::Tintable:
            w = h = 128;
            return;
        case Kind::Panel:
            w = 300, h = 110;
            return;
        case Kind::BackArrow:
        case Kind::StoreIcon:
            w = 110, h = 70;
            return;
        case Kind::Speaker:
            w = h = 64;
            return;
        case Kind::ScrollDown:
            w = 160, h = 60;
            return;
        case Kind::Shadow:
            w = h = 150;
            return;
        case Kind::PayTable:
            w = 900, h = 600;
            return;
        case Kind::Splash:
            w = 1136, h = 640;
            return;
        case Kind::Frame:
        case Kind::LightPanel:
            w = 300, h = 110;
            return;
    }
}

// Creates the canvas, settles the caption, runs the painter for kind, then writes the rows on top.
// The caller owns the result. A text passed in wins over anything derived from the name.
std::unique_ptr<Canvas> paint(const std::string& name, Kind kind, int w, int h, const std::string& text,
                              Painters& fonts, const std::vector<TextRow>& rows) {
    auto c = std::make_unique<Canvas>(w, h);
    std::string cap = text.empty() ? captionFor(name) : text;
    // Tiles, titles and tables are named after their game.
    if (text.empty() && (kind == Kind::Icon || kind == Kind::Title || kind == Kind::Table)) {
        // For these kinds the game matters more than the other words: "lir-table_full" would be
        // captioned "TABLE" by captionFor, and becomes "LET IT RIDE" here. Without a known game
        // the first caption stays.
        const std::string game = gameNameIn(name);
        if (!game.empty()) cap = game;
    }
    switch (kind) {
        case Kind::CardFace: {
            CardName card;
            // A hint can ask for a card face under a name that is no card; it then gets a plain
            // panel.
            if (parseCard(baseName(name), card)) {
                paintCardFace(*c, card, fonts);
            } else {
                paintPanel(*c, cap, fonts, false);
            }
            break;
        }
        case Kind::CardBack:
            paintCardBack(*c);
            break;
        case Kind::Joker:
            paintJoker(*c, fonts);
            break;
        case Kind::Chip: {
            const std::string b = baseName(name);
            const auto us = b.find_last_of('_');
            // Reads the number after the last underscore, so "Chip_5000" gives 5000. A name
            // without an underscore, or without digits after it, gives 0 and a chip marked "0".
            const long value = us == std::string::npos ? 0 : std::strtol(b.c_str() + us + 1, nullptr, 10);
            paintChip(*c, value, fonts);
            break;
        }
        case Kind::Coin:
            paintCoin(*c, fonts);
            break;
        case Kind::Button:
            paintButton(*c, name, cap, fonts);
            break;
        case Kind::Background:
            paintBackground(*c, name, cap, fonts, false);
            break;
        case Kind::Table:
            paintBackground(*c, name, cap, fonts, true);
            break;
        case Kind::Icon:
            paintIcon(*c, cap, fonts);
            break;
        case Kind::Title:
            paintTitle(*c, name, cap, fonts);
            break;
        case Kind::Ring:
            paintRing(*c, name, cap, fonts);
            break;
        case Kind::Finger:
            paintFinger(*c);
            break;
        case Kind::Banner:
            paintPanel(*c, cap, fonts, true);
            break;
        case Kind::Tintable:
            paintTintable(*c);
            break;
        case Kind::Panel:
            paintPanel(*c, cap, fonts, false);
            break;
        case Kind::BackArrow:
            paintBackArrow(*c, name);
            break;
        case Kind::StoreIcon:
            paintStoreIcon(*c, name, fonts);
            break;
        case Kind::Speaker:
            paintSpeaker(*c, name);
            break;
        case Kind::ScrollDown:
            // The tab names what it drops unless its language copy names it otherwise.
            paintScrollDown(*c, name, text.empty() ? "PAYOUTS" : text, fonts);
            break;
        case Kind::Shadow:
            paintShadow(*c, name);
            break;
        case Kind::PayTable:
            // Cuts the folders but keeps the extension, because the pay tables are looked up by
            // names such as "lir-payout.png".
            paintPayTable(*c, name.substr(name.find_last_of('/') + 1), cap, fonts);
            break;
        case Kind::Splash:
            paintSplash(*c, fonts);
            break;
        case Kind::Frame:
            paintFrame(*c);
            break;
        case Kind::LightPanel:
            paintLightPanel(*c);
            break;
    }
    // The rows share one size, the largest that fits the longest word.
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // The empty text yields the largest size the box permits; each row can then only lower it.
    int px = captionPx(fh * 0.07f, fw * 0.4f, "");
    for (const TextRow& row : rows) px = std::min(px, captionPx(fh * 0.07f, fw * 0.4f, row.text));
    // row.y counts upwards from the bottom edge while the canvas counts down, hence 1 - row.y: a
    // row at 0.25 is centred at three quarters of the height. The boxes span 0.1 to 0.5 of the
    // width, in the left half. Being drawn last, the rows lie over whatever the painter put there.
    for (const TextRow& row : rows)
        c->text(row.text, fonts.bold, px, fw * 0.3f, fh * (1.f - row.y), fw * 0.4f, fh * 0.07f, kGold, false);
    return c;
}

}  // namespace gen
