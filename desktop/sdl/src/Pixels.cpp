#include "Pixels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace desktop::pixels {

namespace {

constexpr int kBlock = 16;
constexpr Uint32 kOpaque = 0xFF000000u;

/// a * b / 255, rounded, for bytes.
inline Uint32 mul(Uint32 a, Uint32 b) {
    const Uint32 t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

inline Uint32* row(SDL_Surface* s, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) +
                                     static_cast<std::ptrdiff_t>(y) * s->pitch);
}
inline const Uint32* row(const SDL_Surface* s, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                           static_cast<std::ptrdiff_t>(y) * s->pitch);
}

bool clipTo(const SDL_Surface* dst, const SDL_Rect& clip, const SDL_Rect& r, SDL_Rect& out) {
    const SDL_Rect bounds{0, 0, dst->w, dst->h};
    SDL_Rect c{};
    return SDL_IntersectRect(&clip, &bounds, &c) && SDL_IntersectRect(&c, &r, &out);
}

/// Source colour times the modulation, alpha times the alpha modulation: the pixel as it will blend.
inline Uint32 modulate(Uint32 p, Uint32 mr, Uint32 mg, Uint32 mb, Uint32 ma) {
    return (mul(p >> 24, ma) << 24) | (mul((p >> 16) & 0xFF, mr) << 16) | (mul((p >> 8) & 0xFF, mg) << 8) |
           mul(p & 0xFF, mb);
}

inline Uint32 over(Uint32 s, Uint32 d) {
    Uint32 a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    // Red and blue blend together in one word, green in another: two multiplies a pixel.
    a += a >> 7;
    const Uint32 drb = d & 0xFF00FF, dg = d & 0x00FF00;
    const Uint32 rb = (drb + ((((s & 0xFF00FF) - drb) * a) >> 8)) & 0xFF00FF;
    const Uint32 g = (dg + ((((s & 0x00FF00) - dg) * a) >> 8)) & 0x00FF00;
    return kOpaque | rb | g;
}

inline Uint32 add(Uint32 s, Uint32 d) {
    const Uint32 a = s >> 24;
    if (a == 0) return d;
    const Uint32 r = std::min<Uint32>(255, ((d >> 16) & 0xFF) + mul((s >> 16) & 0xFF, a));
    const Uint32 g = std::min<Uint32>(255, ((d >> 8) & 0xFF) + mul((s >> 8) & 0xFF, a));
    const Uint32 b = std::min<Uint32>(255, (d & 0xFF) + mul(s & 0xFF, a));
    return (d & kOpaque) | (r << 16) | (g << 8) | b;
}

}  // namespace

namespace {

/// One row of compose, with the blend and whether there is any modulation fixed, so the loop holds no
/// branch on either.
template <Blend B, bool Plain>
void composeRow(Uint32* __restrict d, const Uint32* __restrict s, int n, SDL_Color mod) {
    for (int i = 0; i < n; ++i) {
        const Uint32 p = Plain ? s[i] : modulate(s[i], mod.r, mod.g, mod.b, mod.a);
        if constexpr (B == Blend::Replace)
            d[i] = p | kOpaque;
        else if constexpr (B == Blend::Over)
            d[i] = over(p, d[i]);
        else
            d[i] = add(p, d[i]);
    }
}

template <Blend B, bool Plain>
void composeRows(SDL_Surface* dst, const SDL_Surface* src, const SDL_Rect& c, int sx, int sy, SDL_Color mod) {
    for (int j = 0; j < c.h; ++j) {
        const Uint32* s = row(src, sy + j) + sx;
        Uint32* d = row(dst, c.y + j) + c.x;
        if constexpr (B == Blend::Replace && Plain)
            std::memcpy(d, s, static_cast<std::size_t>(c.w) * 4);
        else
            composeRow<B, Plain>(d, s, c.w, mod);
    }
}

template <Blend B>
void composeRows(SDL_Surface* dst, const SDL_Surface* src, const SDL_Rect& c, int sx, int sy, SDL_Color mod,
                 bool plain) {
    if (plain)
        composeRows<B, true>(dst, src, c, sx, sy, mod);
    else
        composeRows<B, false>(dst, src, c, sx, sy, mod);
}

}  // namespace

void compose(SDL_Surface* dst, const SDL_Rect& clip, const SDL_Surface* src, const SDL_Rect& from, int x,
             int y, SDL_Color mod, Blend blend) {
    SDL_Rect c{};
    if (!clipTo(dst, clip, {x, y, from.w, from.h}, c)) return;
    const int sx = from.x + (c.x - x), sy = from.y + (c.y - y);
    if (sx < 0 || sy < 0 || sx + c.w > src->w || sy + c.h > src->h) return;
    const bool plain = mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255;
    switch (blend) {
        case Blend::Replace:
            return composeRows<Blend::Replace>(dst, src, c, sx, sy, mod, plain);
        case Blend::Over:
            return composeRows<Blend::Over>(dst, src, c, sx, sy, mod, plain);
        case Blend::Add:
            return composeRows<Blend::Add>(dst, src, c, sx, sy, mod, plain);
    }
}

void fill(SDL_Surface* dst, const SDL_Rect& clip, const SDL_Rect& rect, SDL_Color colour) {
    SDL_Rect c{};
    if (colour.a == 0 || !clipTo(dst, clip, rect, c)) return;
    const Uint32 p = (Uint32{colour.a} << 24) | (Uint32{colour.r} << 16) | (Uint32{colour.g} << 8) | colour.b;
    for (int j = 0; j < c.h; ++j) {
        Uint32* d = row(dst, c.y + j) + c.x;
        if (colour.a == 255)
            std::fill(d, d + c.w, p);
        else
            for (int i = 0; i < c.w; ++i) d[i] = over(p, d[i]);
    }
}

void fillOver(SDL_Surface* dst, const SDL_Surface* src, SDL_Color colour) {
    fillOver(dst, src, colour, 0, std::min(dst->h, src->h));
}

void fillOver(SDL_Surface* dst, const SDL_Surface* src, SDL_Color colour, int firstRow, int endRow) {
    const Uint32 p = (Uint32{colour.a} << 24) | (Uint32{colour.r} << 16) | (Uint32{colour.g} << 8) | colour.b;
    const int w = std::min(dst->w, src->w);
    endRow = std::min({endRow, dst->h, src->h});
    for (int j = std::max(firstRow, 0); j < endRow; ++j) {
        Uint32* d = row(dst, j);
        const Uint32* s = row(src, j);
        if (colour.a == 0)
            std::copy(s, s + w, d);
        else if (colour.a == 255)
            std::fill(d, d + w, p);
        else
            for (int i = 0; i < w; ++i) d[i] = over(p, s[i]);
    }
}

namespace {

/// Where each pixel of one axis samples: two texel indices, the weight of the second in 16ths, and how
/// much of the pixel the quad covers (edges fade over a pixel).
struct Taps {
    std::vector<int> first, second;
    std::vector<Uint32> weight, cover;
};

Taps taps(int n, float q0, float dq, float p0, float dp, int lo, int hi) {
    Taps t;
    t.first.resize(static_cast<std::size_t>(n));
    t.second.resize(static_cast<std::size_t>(n));
    t.weight.resize(static_cast<std::size_t>(n));
    t.cover.resize(static_cast<std::size_t>(n));
    const float perUnit = 1.f / std::max(std::fabs(dp), 1e-6f);
    for (int i = 0; i < n; ++i) {
        const float c = static_cast<float>(i) + 0.5f;
        const float q = std::clamp(q0 + dq * c - 0.5f, static_cast<float>(lo), static_cast<float>(hi));
        const float p = p0 + dp * c;
        const int k = static_cast<int>(q);
        const auto at = static_cast<std::size_t>(i);
        t.first[at] = k;
        t.second[at] = std::min(k + 1, hi);
        t.weight[at] = static_cast<Uint32>((q - static_cast<float>(k)) * 16.f);
        t.cover[at] =
            static_cast<Uint32>(std::clamp(std::min(p, 1.f - p) * perUnit + 0.5f, 0.f, 1.f) * 255.f + 0.5f);
    }
    return t;
}

/// The colour of four opaque texels weighted bilinearly in 16ths: red and blue share one word, green
/// another, so each row and then the column take two multiplies a word. The sums are exact, so this is
/// the per-channel weighting to the bit.
inline Uint32 bilinearOpaque(Uint32 t0, Uint32 t1, Uint32 t2, Uint32 t3, Uint32 fu, Uint32 fv) {
    constexpr Uint32 kRB = 0xFF00FF, kG = 0x00FF00;
    // Each channel of a row sum is at most 255 * 16, of the total 255 * 256: no lane overflows.
    const Uint32 topRB = (t0 & kRB) * (16 - fu) + (t1 & kRB) * fu;
    const Uint32 bottomRB = (t2 & kRB) * (16 - fu) + (t3 & kRB) * fu;
    const Uint32 topG = (t0 & kG) * (16 - fu) + (t1 & kG) * fu;
    const Uint32 bottomG = (t2 & kG) * (16 - fu) + (t3 & kG) * fu;
    const Uint32 rb = ((topRB * (16 - fv) + bottomRB * fv) >> 8) & kRB;
    const Uint32 g = ((topG * (16 - fv) + bottomG * fv) >> 8) & kG;
    return rb | g;
}

/// Upright scaling, the usual case: the taps of each column and row are worked out once.
void resampleUpright(SDL_Surface* dst, const SDL_Surface* src, const Mapping& m, int firstRow, int endRow) {
    const int lastU = m.texels.x + m.texels.w - 1, lastV = m.texels.y + m.texels.h - 1;
    const Taps cols = taps(dst->w, m.u0, m.ux, m.s0, m.sx, m.texels.x, lastU);
    const Taps rows = taps(dst->h, m.v0, m.vy, m.t0, m.ty, m.texels.y, lastV);
    for (int y = firstRow; y < endRow; ++y) {
        const auto ry = static_cast<std::size_t>(y);
        Uint32* out = row(dst, y);
        const Uint32* r0 = row(src, rows.first[ry]);
        const Uint32* r1 = row(src, rows.second[ry]);
        const Uint32 fv = rows.weight[ry], coverY = rows.cover[ry];
        for (int x = 0; x < dst->w; ++x) {
            const auto cx = static_cast<std::size_t>(x);
            const Uint32 cover = mul(cols.cover[cx], coverY);
            if (cover == 0) {
                out[x] = 0;
                continue;
            }
            const int a0 = cols.first[cx], a1 = cols.second[cx];
            const Uint32 fu = cols.weight[cx];
            const Uint32 t0 = r0[a0], t1 = r0[a1], t2 = r1[a0], t3 = r1[a1];
            if (((t0 | t1 | t2 | t3) >> 24) == 0) {
                out[x] = 0;
                continue;
            }
            if ((t0 & t1 & t2 & t3) >> 24 == 0xFF) {
                out[x] = (cover << 24) | bilinearOpaque(t0, t1, t2, t3, fu, fv);
                continue;
            }
            const Uint32 w0 = (16 - fu) * (16 - fv), w1 = fu * (16 - fv), w2 = (16 - fu) * fv, w3 = fu * fv;
            // Weighted with alpha so transparent texels lend no colour to the edges.
            const Uint32 wa0 = w0 * (t0 >> 24), wa1 = w1 * (t1 >> 24), wa2 = w2 * (t2 >> 24),
                         wa3 = w3 * (t3 >> 24);
            const Uint32 a = wa0 + wa1 + wa2 + wa3;
            if (a == 0) {
                out[x] = 0;
                continue;
            }
            // One division a pixel: the channels are scaled by the reciprocal of the alpha weight.
            const Uint64 inverse = (Uint64{1} << 32) / a;
            auto channel = [&](int shift) {
                const Uint64 sum =
                    Uint64{wa0} * ((t0 >> shift) & 0xFF) + Uint64{wa1} * ((t1 >> shift) & 0xFF) +
                    Uint64{wa2} * ((t2 >> shift) & 0xFF) + Uint64{wa3} * ((t3 >> shift) & 0xFF);
                return static_cast<Uint32>(std::min<Uint64>((sum * inverse + (Uint64{1} << 31)) >> 32, 255));
            };
            out[x] =
                (mul((a + 128) >> 8, cover) << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
        }
    }
}

}  // namespace

void resample(SDL_Surface* dst, const SDL_Surface* src, const Mapping& m) {
    resample(dst, src, m, 0, dst->h);
}

void resample(SDL_Surface* dst, const SDL_Surface* src, const Mapping& m, int firstRow, int endRow) {
    firstRow = std::max(firstRow, 0);
    endRow = std::min(endRow, dst->h);
    if (m.uy == 0 && m.vx == 0 && m.sy == 0 && m.tx == 0)
        return resampleUpright(dst, src, m, firstRow, endRow);
    const float minU = static_cast<float>(m.texels.x), maxU = static_cast<float>(m.texels.x + m.texels.w - 1);
    const float minV = static_cast<float>(m.texels.y), maxV = static_cast<float>(m.texels.y + m.texels.h - 1);
    const int lastU = m.texels.x + m.texels.w - 1, lastV = m.texels.y + m.texels.h - 1;
    // Pixels per unit of s and t, so an edge fades over one pixel instead of stepping.
    const float sPixels = 1.f / std::max(std::hypot(m.sx, m.sy), 1e-6f);
    const float tPixels = 1.f / std::max(std::hypot(m.tx, m.ty), 1e-6f);
    for (int y = firstRow; y < endRow; ++y) {
        Uint32* out = row(dst, y);
        const float py = static_cast<float>(y) + 0.5f;
        float s = m.s0 + m.sx * 0.5f + m.sy * py, t = m.t0 + m.tx * 0.5f + m.ty * py;
        float u = m.u0 + m.ux * 0.5f + m.uy * py - 0.5f, v = m.v0 + m.vx * 0.5f + m.vy * py - 0.5f;
        for (int x = 0; x < dst->w; ++x, s += m.sx, t += m.tx, u += m.ux, v += m.vx) {
            const float cover = std::clamp(std::min(s, 1.f - s) * sPixels + 0.5f, 0.f, 1.f) *
                                std::clamp(std::min(t, 1.f - t) * tPixels + 0.5f, 0.f, 1.f);
            if (cover <= 0.f) {
                out[x] = 0;
                continue;
            }
            const float cu = std::clamp(u, minU, maxU), cv = std::clamp(v, minV, maxV);
            const int iu = static_cast<int>(cu), iv = static_cast<int>(cv);
            const int iu1 = std::min(iu + 1, lastU), iv1 = std::min(iv + 1, lastV);
            const Uint32 fu = static_cast<Uint32>((cu - static_cast<float>(iu)) * 16.f);
            const Uint32 fv = static_cast<Uint32>((cv - static_cast<float>(iv)) * 16.f);
            const Uint32* r0 = row(src, iv);
            const Uint32* r1 = row(src, iv1);
            const Uint32 texel[4] = {r0[iu], r0[iu1], r1[iu], r1[iu1]};
            // Weights in 16ths each way: 256 in all.
            const Uint32 weight[4] = {(16 - fu) * (16 - fv), fu * (16 - fv), (16 - fu) * fv, fu * fv};
            if ((texel[0] & texel[1] & texel[2] & texel[3]) >> 24 == 0xFF) {
                Uint32 r = 0, g = 0, b = 0;
                for (int k = 0; k < 4; ++k) {
                    r += weight[k] * ((texel[k] >> 16) & 0xFF);
                    g += weight[k] * ((texel[k] >> 8) & 0xFF);
                    b += weight[k] * (texel[k] & 0xFF);
                }
                const Uint32 alpha = static_cast<Uint32>(cover * 255.f + 0.5f);
                out[x] = (alpha << 24) | ((r >> 8) << 16) | ((g >> 8) << 8) | (b >> 8);
                continue;
            }
            // Weighted with alpha so transparent texels lend no colour to the edges.
            Uint32 a = 0, r = 0, g = 0, b = 0;
            for (int k = 0; k < 4; ++k) {
                const Uint32 wa = weight[k] * (texel[k] >> 24);
                a += wa;
                r += wa * ((texel[k] >> 16) & 0xFF);
                g += wa * ((texel[k] >> 8) & 0xFF);
                b += wa * (texel[k] & 0xFF);
            }
            if (a == 0) {
                out[x] = 0;
                continue;
            }
            const float inv = 1.f / static_cast<float>(a);
            const Uint32 alpha =
                std::min<Uint32>(static_cast<Uint32>(static_cast<float>(a) * cover / 256.f + 0.5f), 255);
            out[x] = (alpha << 24) | (static_cast<Uint32>(static_cast<float>(r) * inv + 0.5f) << 16) |
                     (static_cast<Uint32>(static_cast<float>(g) * inv + 0.5f) << 8) |
                     static_cast<Uint32>(static_cast<float>(b) * inv + 0.5f);
        }
    }
}

std::vector<bool> opaqueBlocks(const SDL_Surface* s) {
    const int bw = (s->w + kBlock - 1) / kBlock, bh = (s->h + kBlock - 1) / kBlock;
    std::vector<bool> blocks(static_cast<std::size_t>(bw) * static_cast<std::size_t>(bh), true);
    // Alphas are ANDed a block's width at a time: one test a block row, not one a pixel.
    std::vector<Uint32> all(static_cast<std::size_t>(bw));
    for (int by = 0; by < bh; ++by) {
        std::fill(all.begin(), all.end(), 0xFFFFFFFFu);
        for (int y = by * kBlock; y < std::min(s->h, (by + 1) * kBlock); ++y) {
            const Uint32* r = row(s, y);
            for (int bx = 0; bx < bw; ++bx) {
                Uint32 acc = all[static_cast<std::size_t>(bx)];
                for (int x = bx * kBlock; x < std::min(s->w, (bx + 1) * kBlock); ++x) acc &= r[x];
                all[static_cast<std::size_t>(bx)] = acc;
            }
        }
        for (int bx = 0; bx < bw; ++bx)
            if ((all[static_cast<std::size_t>(bx)] >> 24) != 0xFF)
                blocks[static_cast<std::size_t>(by * bw + bx)] = false;
    }
    if (std::none_of(blocks.begin(), blocks.end(), [](bool b) { return b; })) blocks.clear();
    return blocks;
}

bool isOpaque(const std::vector<bool>& blocks, int width, const SDL_Rect& r) {
    if (blocks.empty() || r.w <= 0 || r.h <= 0) return false;
    const int bw = (width + kBlock - 1) / kBlock;
    for (int by = r.y / kBlock; by <= (r.y + r.h - 1) / kBlock; ++by)
        for (int bx = r.x / kBlock; bx <= (r.x + r.w - 1) / kBlock; ++bx) {
            const std::size_t i = static_cast<std::size_t>(by * bw + bx);
            if (i >= blocks.size() || !blocks[i]) return false;
        }
    return true;
}

namespace {
// Tiles this many pixels square: small enough that a frame cut wastes little decoding around it.
constexpr int kTile = PackedImage::kTile;
}  // namespace

PackedImage::PackedImage(int width, int height)
    : width_(width), height_(height), across_((width + kTile - 1) / kTile) {
    const int down = (height + kTile - 1) / kTile;
    tiles_.resize(static_cast<std::size_t>(across_) * static_cast<std::size_t>(down));
}

PackedImage::PackedImage(const SDL_Surface* s) : PackedImage(s->w, s->h) { packRows(s, 0, s->h); }

void PackedImage::packRows(const SDL_Surface* s, int firstRow, int rows) {
    const int lastRow = std::min(firstRow + rows, height_);
    for (int ty = firstRow / kTile; ty * kTile < lastRow; ++ty)
        for (int tx = 0; tx < across_; ++tx) {
            Tile& tile = tiles_[static_cast<std::size_t>(ty * across_ + tx)];
            std::vector<Uint32>& runs = tile.runs;
            const int x0 = tx * kTile, x1 = std::min(x0 + kTile, width_);
            const int y0 = ty * kTile, y1 = std::min(y0 + kTile, lastRow);
            const auto pixelCount = static_cast<std::size_t>(x1 - x0) * static_cast<std::size_t>(y1 - y0);
            // The strip's row y holds the image's row firstRow + y.
            for (int y = y0; y < y1 && runs.size() < pixelCount; ++y) {
                const Uint32* r = row(s, y - firstRow);
                for (int x = x0; x < x1; ++x) {
                    if (!runs.empty() && runs.back() == r[x])
                        ++runs[runs.size() - 2];
                    else
                        runs.insert(runs.end(), {1u, r[x]});
                }
            }
            if (runs.size() >= pixelCount) {
                tile.raw = true;
                runs.clear();
                for (int y = y0; y < y1; ++y)
                    runs.insert(runs.end(), row(s, y - firstRow) + x0, row(s, y - firstRow) + x1);
            }
            runs.shrink_to_fit();
        }
}

SDL_Surface* PackedImage::cut(const SDL_Rect& r) const {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, r.w, r.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    cutInto(r, out, 0, r.h);
    return out;
}

void PackedImage::cutInto(const SDL_Rect& whole, SDL_Surface* out, int firstRow, int endRow) const {
    const SDL_Rect r{whole.x, whole.y + firstRow, whole.w, std::min(endRow, whole.h) - firstRow};
    if (r.h <= 0) return;
    std::vector<Uint32> tile(static_cast<std::size_t>(kTile) * kTile);
    for (int ty = r.y / kTile; ty <= (r.y + r.h - 1) / kTile; ++ty)
        for (int tx = r.x / kTile; tx <= (r.x + r.w - 1) / kTile; ++tx) {
            const int x0 = tx * kTile, y0 = ty * kTile;
            const int tw = std::min(kTile, width_ - x0);
            const Tile& packed = tiles_[static_cast<std::size_t>(ty * across_ + tx)];
            const Uint32* pixels = packed.runs.data();
            if (!packed.raw) {
                std::size_t at = 0;
                for (std::size_t k = 0; k + 1 < packed.runs.size(); k += 2) {
                    std::fill_n(tile.begin() + static_cast<std::ptrdiff_t>(at), packed.runs[k],
                                packed.runs[k + 1]);
                    at += packed.runs[k];
                }
                pixels = tile.data();
            }
            // The part of this tile inside r, in tile and in output coordinates.
            const int cx0 = std::max(x0, r.x), cx1 = std::min(x0 + tw, r.x + r.w);
            const int cy0 = std::max(y0, r.y), cy1 = std::min(y0 + kTile, std::min(height_, r.y + r.h));
            for (int y = cy0; y < cy1; ++y)
                std::memcpy(row(out, y - whole.y) + (cx0 - r.x),
                            pixels + static_cast<std::ptrdiff_t>(y - y0) * tw + (cx0 - x0),
                            static_cast<std::size_t>(cx1 - cx0) * 4);
        }
}

std::size_t PackedImage::bytes() const {
    std::size_t n = tiles_.size() * sizeof(Tile);
    for (const Tile& t : tiles_) n += t.runs.capacity() * sizeof(Uint32);
    return n;
}

}  // namespace desktop::pixels
