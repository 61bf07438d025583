/*
 * Maps card asset names to element ids of an SVG deck and draws those elements onto canvases. A
 * caller opens a deck, gets an id from deckElementFor and passes it to render, which checks it
 * with has before drawing. With librsvg the picture is drawn on a cairo surface and its pixels are
 * then converted for the canvas. Without it, open reports the reason and returns null, so no deck
 * object comes into being.
 */
#include "CardDeck.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "Placeholders.h"

#ifdef HT_HAVE_RSVG
#include <cairo.h>
#include <librsvg/rsvg.h>
#endif

namespace gen {

// classify settles backs, jokers and assets that are not cards; only faces go on to have their
// names parsed. "cards/hearts_ace.png" becomes "hearts_ace", the underscore is at 6, and "heart" +
// "_" + "1" is the result. Ranks other than "ace" are passed through as written.
std::string deckElementFor(const std::string& name, const std::string& hint) {
    switch (classify(name, hint)) {
        case Kind::CardBack:
            return "back";
        case Kind::Joker:
            return "joker_red";
        case Kind::CardFace:
            break;
        default:
            return "";
    }
    // "hearts_ace.png": the suit's word without its plural s, the rank as the deck numbers it.
    std::string base = name.substr(name.find_last_of('/') + 1);
    base = base.substr(0, base.find_last_of('.'));
    std::transform(base.begin(), base.end(), base.begin(), [](unsigned char c) { return std::tolower(c); });
    const auto cut = base.find('_');
    // Requiring cut to be at least 2 keeps base[cut - 1] in range and leaves at least one letter
    // once the s is dropped.
    if (cut == std::string::npos || cut < 2 || base[cut - 1] != 's') return "";
    const std::string rank = base.substr(cut + 1);
    return base.substr(0, cut - 1) + "_" + (rank == "ace" ? "1" : rank);
}

#ifdef HT_HAVE_RSVG

// Owns the one reference to the librsvg handle and gives it back when the deck goes.
struct CardDeck::Impl {
    RsvgHandle* handle = nullptr;
    ~Impl() {
        if (handle) g_object_unref(handle);
    }
};

std::unique_ptr<CardDeck> CardDeck::open(const std::string& path, std::string& error) {
    GError* e = nullptr;
    // librsvg reads gzip-compressed decks (.svgz) as they are.
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &e);
    if (!handle) {
        error = e ? e->message : "cannot be read";
        if (e) g_error_free(e);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->handle = handle;
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<CardDeck>(new CardDeck(std::move(impl)));
}

bool CardDeck::has(const std::string& id) const {
    // librsvg looks elements up by fragment, hence the "#" here and in render.
    return !id.empty() && rsvg_handle_has_sub(impl_->handle, ("#" + id).c_str());
}

std::unique_ptr<Canvas> CardDeck::render(const std::string& id, int w, int h) const {
    if (!has(id) || w <= 0 || h <= 0) return nullptr;
    const std::string ref = "#" + id;
    RsvgRectangle ink{}, logical{};
    GError* e = nullptr;
    if (!rsvg_handle_get_geometry_for_element(impl_->handle, ref.c_str(), &ink, &logical, &e) ||
        logical.width <= 0 || logical.height <= 0) {
        if (e) g_error_free(e);
        return nullptr;
    }
    // The card's outline (the logical box) fills the frame at its own proportions; figures that
    // reach past the outline are cut at it, and stray parts of the element far away are not drawn.
    const double s = std::min(w / logical.width, h / logical.height);
    // Centres the card in the space left over. A 200 x 300 outline in a 100 x 100 frame gets s =
    // 1/3, is about 67 wide, and starts at ox = 16.7 and oy = 0.
    const double ox = (w - logical.width * s) / 2, oy = (h - logical.height * s) / 2;
    // The viewport receives the ink box, not the outline, so it is shifted by the offset between
    // the two; that puts the outline's corner exactly at (ox, oy).
    const RsvgRectangle viewport{ox - (logical.x - ink.x) * s, oy - (logical.y - ink.y) * s, ink.width * s,
                                 ink.height * s};
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    // The clip is one pixel wider on each side, so the soft edge of the outline survives.
    cairo_rectangle(cr, ox - 1, oy - 1, logical.width * s + 2, logical.height * s + 2);
    cairo_clip(cr);
    const bool drawn = rsvg_handle_render_element(impl_->handle, cr, ref.c_str(), &viewport, &e);
    if (e) g_error_free(e);
    cairo_destroy(cr);
    // Cairo requires a flush before the pixels are read directly.
    cairo_surface_flush(surface);
    std::unique_ptr<Canvas> out;
    if (drawn) {
        out = std::make_unique<Canvas>(w, h);
        SDL_Surface* dst = out->surface();
        const unsigned char* src = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(src + y * stride);
            auto* to = static_cast<uint8_t*>(dst->pixels) + y * dst->pitch;
            for (int x = 0; x < w; ++x) {
                // Cairo keeps premultiplied ARGB in native words; the canvas holds straight RGBA bytes.
                const uint32_t p = row[x];
                const unsigned a = p >> 24;
                // Undoes the premultiplication with rounding: alpha 128 and stored 64 give (64 *
                // 255 + 64) / 128 = 128. Alpha 0 has no colour to recover and gives 0.
                auto straight = [a](unsigned c) {
                    return static_cast<uint8_t>(a ? std::min(255u, (c * 255 + a / 2) / a) : 0);
                };
                to[4 * x] = straight((p >> 16) & 0xff);
                to[4 * x + 1] = straight((p >> 8) & 0xff);
                to[4 * x + 2] = straight(p & 0xff);
                to[4 * x + 3] = static_cast<uint8_t>(a);
            }
        }
    }
    cairo_surface_destroy(surface);
    return out;
}

#else

// Empty, but it must be a complete type for the destructor below to delete it.
struct CardDeck::Impl {};

std::unique_ptr<CardDeck> CardDeck::open(const std::string&, std::string& error) {
    error = "the generator was built without librsvg (librsvg2-dev)";
    return nullptr;
}

bool CardDeck::has(const std::string&) const { return false; }

std::unique_ptr<Canvas> CardDeck::render(const std::string&, int, int) const { return nullptr; }

#endif

CardDeck::CardDeck(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because Impl is incomplete in the header.
CardDeck::~CardDeck() = default;

}  // namespace gen
