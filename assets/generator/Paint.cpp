/*
 * Draws anti-aliased shapes and text into an RGBA surface, which can be saved or copied into a
 * larger sheet. Most shapes hand shade a function that gives the coverage at a pixel's centre;
 * shade walks the bounding box and blend clamps the coverage, drops pixels off the canvas and
 * composites the rest. Text is rendered by SDL_ttf with a face from Fonts and goes through the
 * same blend. If the surface could not be created, drawing does nothing and save returns false.
 */
#include "Paint.h"

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace gen {

namespace {

float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

// Signed distance to a rounded rectangle (negative inside).
float roundRectDistance(float px, float py, float x, float y, float w, float h, float r) {
    // A radius above half the shorter side would turn the inner box below inside out. A 20 x 10
    // rectangle with r = 8 uses 5 and gets round ends.
    r = std::min(r, std::min(w, h) / 2);
    const float cx = x + w / 2, cy = y + h / 2;
    // qx and qy are measured from an inner box whose corners are the centres of the corner arcs.
    // For a 10 x 10 square with r = 2, the middle has qx = qy = -3 and the result is -3 - 2 = -5;
    // a point halfway up the right edge has qx = 2 and the result is 0.
    const float qx = std::fabs(px - cx) - (w / 2 - r), qy = std::fabs(py - cy) - (h / 2 - r);
    const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.f) - r;
}

}  // namespace

// Alpha is mixed like the colours, and t outside 0..1 gives one of the two ends. 0 and 255 at t =
// 0.5 give 128.
Rgba mix(Rgba a, Rgba b, float t) {
    auto m = [t](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(std::lround(x + (y - x) * clamp01(t)));
    };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// k is the share of the colour that is kept: 1 leaves it, 0 gives black, and more than 1 is
// clamped, so the result is never brighter. Alpha is untouched.
Rgba darker(Rgba c, float k) {
    auto d = [k](uint8_t x) { return static_cast<uint8_t>(std::lround(x * clamp01(k))); };
    return {d(c.r), d(c.g), d(c.b), c.a};
}

// Sizes below 1 are raised to 1, so width() and height() can be larger than what was asked for.
Canvas::Canvas(int w, int h) : w_(std::max(w, 1)), h_(std::max(h, 1)) {
    s_ = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_RGBA32);
    if (s_) SDL_FillRect(s_, nullptr, 0);
}

Canvas::~Canvas() {
    if (s_) SDL_FreeSurface(s_);
}

// Overwrites pixels, alpha included, with no blending.
void Canvas::clear(Rgba c) {
    if (s_) SDL_FillRect(s_, nullptr, SDL_MapRGBA(s_->format, c.r, c.g, c.b, c.a));
}

// Source-over with straight alpha. Dividing by the resulting alpha keeps edges from darkening:
// opaque white at coverage 0.5 on a clear pixel stays 255 in colour and gets alpha 128.
void Canvas::blend(int x, int y, Rgba c, float coverage) {
    if (!s_ || x < 0 || y < 0 || x >= w_ || y >= h_) return;
    const float a = clamp01(coverage) * (c.a / 255.f);
    // Coverage functions go negative outside their shape; those pixels end here unchanged.
    if (a <= 0) return;
    auto* p = static_cast<uint8_t*>(s_->pixels) + y * s_->pitch + x * 4;  // RGBA32 is bytes R, G, B, A
    const float da = p[3] / 255.f;
    const float oa = a + da * (1 - a);
    if (oa <= 0) return;
    auto ch = [&](uint8_t src, uint8_t dst) {
        return static_cast<uint8_t>(std::lround((src * a + dst * da * (1 - a)) / oa));
    };
    p[0] = ch(c.r, p[0]);
    p[1] = ch(c.g, p[1]);
    p[2] = ch(c.b, p[2]);
    p[3] = static_cast<uint8_t>(std::lround(oa * 255));
}

template <class Coverage>
void Canvas::shade(float x0, float y0, float x1, float y1, Rgba c, Coverage cov) {
    // The box is widened by a pixel for the soft edge and cut to the canvas; a shape wholly
    // outside leaves the loops empty.
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1),
              iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    const int ix1 = std::min(w_ - 1, static_cast<int>(std::ceil(x1)) + 1),
              iy1 = std::min(h_ - 1, static_cast<int>(std::ceil(y1)) + 1);
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) blend(x, y, c, cov(x + 0.5f, y + 0.5f));
}

void Canvas::roundRect(float x, float y, float w, float h, float r, Rgba c) {
    // Half a pixel minus the distance makes the edge one pixel wide: a centre on the edge gets
    // 0.5, one half a pixel inside gets 1.
    shade(x, y, x + w, y + h, c,
          [&](float px, float py) { return 0.5f - roundRectDistance(px, py, x, y, w, h, r); });
}

void Canvas::roundRectOutline(float x, float y, float w, float h, float r, float t, Rgba c) {
    shade(x, y, x + w, y + h, c, [&](float px, float py) {
        const float d = roundRectDistance(px, py, x, y, w, h, r);
        // The first term fades at the outer edge, the second at the inner edge t further in. With
        // t = 2, d = -1 gives 1.5 (full), d = -2 gives 0.5 and d = -3 gives -0.5 (nothing).
        return std::min(0.5f - d, 0.5f + d + t);
    });
}

void Canvas::roundRectGradient(float x, float y, float w, float h, float r, Rgba top, Rgba bottom) {
    const int iy0 = std::max(0, static_cast<int>(std::floor(y))),
              iy1 = std::min(h_ - 1, static_cast<int>(std::ceil(y + h)));
    const int ix0 = std::max(0, static_cast<int>(std::floor(x))),
              ix1 = std::min(w_ - 1, static_cast<int>(std::ceil(x + w)));
    for (int py = iy0; py <= iy1; ++py) {
        // The colour changes by row, which shade with its single colour cannot do, so the loop is
        // written out here. A height of 0 takes the top colour instead of dividing.
        const Rgba c = mix(top, bottom, h > 0 ? (py - y) / h : 0);
        for (int px = ix0; px <= ix1; ++px)
            blend(px, py, c, 0.5f - roundRectDistance(px + 0.5f, py + 0.5f, x, y, w, h, r));
    }
}

void Canvas::circle(float cx, float cy, float r, Rgba c) {
    shade(cx - r, cy - r, cx + r, cy + r, c,
          [&](float px, float py) { return r - std::hypot(px - cx, py - cy) + 0.5f; });
}

void Canvas::ring(float cx, float cy, float r, float t, Rgba c) {
    shade(cx - r, cy - r, cx + r, cy + r, c, [&](float px, float py) {
        const float d = std::hypot(px - cx, py - cy);
        // Covers the band from r - t to r, soft on both sides.
        return std::min(r - d + 0.5f, d - (r - t) + 0.5f);
    });
}

void Canvas::line(float x0, float y0, float x1, float y1, float t, Rgba c) {
    const float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    shade(std::min(x0, x1) - t, std::min(y0, y1) - t, std::max(x0, x1) + t, std::max(y0, y1) + t, c,
          [&](float px, float py) {
              // k is the nearest point along the segment. Clamping it to 0..1 gives round ends,
              // and a segment of no length becomes a dot of diameter t.
              const float k = len2 > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / len2, 0.f, 1.f) : 0.f;
              const float d = std::hypot(px - (x0 + k * dx), py - (y0 + k * dy));
              return t / 2 - d + 0.5f;
          });
}

// Renders once at the wanted size, again at a smaller size if that is too large, then copies pixel
// by pixel with any remaining reduction. Nothing is drawn when no font or surface can be had.
void Canvas::text(const std::string& s, Fonts& fonts, int px, float cx, float cy, float maxW, float maxH,
                  Rgba c, bool outline) {
    if (!s_ || s.empty()) return;
    const SDL_Color col{c.r, c.g, c.b, c.a};
    // The caller owns the returned surface. A wrap width of 0 breaks lines only at newlines, and
    // the conversion gives the R, G, B, A byte order that sample reads.
    auto render = [&](int size) -> SDL_Surface* {
        TTF_Font* font = fonts.at(size);
        if (!font) return nullptr;
        TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
        SDL_Surface* t = TTF_RenderUTF8_Blended_Wrapped(font, s.c_str(), col, 0);
        if (!t) return nullptr;
        SDL_Surface* conv = SDL_ConvertSurfaceFormat(t, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(t);
        return conv;
    };
    SDL_Surface* rgba = render(px);
    if (!rgba) return;
    // Text 200 wide with maxW 100 gives fit 0.5, so px 40 is rendered again at 20. The floor of 1
    // avoids dividing by zero.
    const float fit = std::min({1.f, maxW / std::max(1, rgba->w), maxH / std::max(1, rgba->h)});
    if (fit < 1.f && px > 4) {
        // Re-render at the size that fits rather than scaling the glyphs down.
        if (SDL_Surface* smaller = render(std::max(4, static_cast<int>(px * fit)))) {
            SDL_FreeSurface(rgba);
            rgba = smaller;
        }
    }
    // What rounding left too large is scaled down while copying.
    const float k = std::min({1.f, maxW / std::max(1, rgba->w), maxH / std::max(1, rgba->h)});
    const float dw = rgba->w * k, dh = rgba->h * k;
    const float left = cx - dw / 2, top = cy - dh / 2;
    // Takes the nearest source pixel; the clamps catch coordinates that rounding puts just past
    // the edge.
    auto sample = [&](float u, float v) -> Rgba {
        const int sx = std::clamp(static_cast<int>(u), 0, rgba->w - 1),
                  sy = std::clamp(static_cast<int>(v), 0, rgba->h - 1);
        const auto* p = static_cast<const uint8_t*>(rgba->pixels) + sy * rgba->pitch + sx * 4;
        return {p[0], p[1], p[2], p[3]};
    };
    // Goes over the target pixels and maps each centre back to the source, so scaling leaves no
    // gaps. A shadow keeps the glyph's alpha but is black.
    auto paint = [&](float ox, float oy, bool shadow) {
        for (int y = static_cast<int>(std::floor(top)); y < static_cast<int>(std::ceil(top + dh)); ++y)
            for (int x = static_cast<int>(std::floor(left)); x < static_cast<int>(std::ceil(left + dw));
                 ++x) {
                Rgba p = sample((x + 0.5f - left) / k, (y + 0.5f - top) / k);
                if (p.a == 0) continue;
                if (shadow) p = {0, 0, 0, p.a};
                blend(x + static_cast<int>(ox), y + static_cast<int>(oy), p, 1.f);
            }
    };
    // The outline is eight black copies shifted around the text, by 2 pixels for text 48 high and
    // at least 1. They are painted first so that the text covers their middle.
    if (outline) {
        const float o = std::max(1.f, dh / 24);
        for (float ox : {-o, 0.f, o})
            for (float oy : {-o, 0.f, o})
                if (ox != 0 || oy != 0) paint(ox, oy, true);
    }
    paint(0, 0, false);
    SDL_FreeSurface(rgba);
}

// An extension other than .jpg or .jpeg, or none, still writes a PNG. Upper-case extensions are
// recognised too.
bool Canvas::save(const std::string& path) const {
    if (!s_) return false;
    const auto dot = path.find_last_of('.');
    std::string ext = dot == std::string::npos ? "" : path.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char ch) { return std::tolower(ch); });
    if (ext == ".jpg" || ext == ".jpeg") return IMG_SaveJPG(s_, path.c_str(), 90) == 0;
    return IMG_SavePNG(s_, path.c_str()) == 0;
}

void Canvas::blitTo(Canvas& dst, int x, int y, int extrude) const {
    if (!s_ || !dst.s_) return;
    // Without this, transparent pixels would be blended with what dst holds instead of replacing
    // it, alpha included.
    SDL_SetSurfaceBlendMode(s_, SDL_BLENDMODE_NONE);
    // Edge pixels repeated into the padding, so that filtering at a frame's border does not pick up
    // its neighbours in the sheet.
    for (int e = extrude; e >= 1; --e) {
        // The four strips are top, bottom, left and right, each one pixel thick. They run only
        // along the sides, so the corner squares of the padding are not written.
        const SDL_Rect rows[] = {{0, 0, w_, 1}, {0, h_ - 1, w_, 1}, {0, 0, 1, h_}, {w_ - 1, 0, 1, h_}};
        SDL_Rect to[] = {
            {x, y - e, w_, 1}, {x, y + h_ - 1 + e, w_, 1}, {x - e, y, 1, h_}, {x + w_ - 1 + e, y, 1, h_}};
        for (int k = 0; k < 4; ++k) SDL_BlitSurface(s_, &rows[k], dst.s_, &to[k]);
    }
    SDL_Rect to{x, y, w_, h_};
    SDL_BlitSurface(s_, nullptr, dst.s_, &to);
}

// The faces must be closed while SDL_ttf is still initialised, so this object has to go before
// TTF_Quit.
Fonts::~Fonts() {
    for (TTF_Font* f : open_)
        if (f) TTF_CloseFont(f);
}

TTF_Font* Fonts::at(int px) {
    // Keeps the index inside open_, which has 257 entries. The returned face stays owned by this
    // object; one that failed to open is left null and tried again at the next call.
    px = std::clamp(px, 4, 256);
    if (!open_[px]) open_[px] = TTF_OpenFont(path_.c_str(), px);
    return open_[px];
}

}  // namespace gen
