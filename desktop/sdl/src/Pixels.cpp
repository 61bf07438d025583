#include "Pixels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

/// Black at alpha `a` over each pixel of `s`, into `d`: what over() gives, per channel
/// c - ceil(c * a' / 256). A fade darkens the whole frame with it every frame, four pixels a step.
void darken(Uint32* d, const Uint32* s, int w, Uint32 a) {
    a += a >> 7;
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), k = _mm_set1_epi16(static_cast<short>(a));
    const __m128i up = _mm_set1_epi16(255), opaque = _mm_set1_epi32(static_cast<int>(kOpaque));
    auto channels = [&](__m128i c) {
        return _mm_sub_epi16(c, _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(c, k), up), 8));
    };
    for (; i + 4 <= w; i += 4) {
        const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i low = channels(_mm_unpacklo_epi8(px, zero)),
                      high = channels(_mm_unpackhi_epi8(px, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i),
                         _mm_or_si128(_mm_packus_epi16(low, high), opaque));
    }
#endif
    for (; i < w; ++i) {
        Uint32 r = (s[i] >> 16) & 0xFF, g = (s[i] >> 8) & 0xFF, b = s[i] & 0xFF;
        r -= (r * a + 255) >> 8;
        g -= (g * a + 255) >> 8;
        b -= (b * a + 255) >> 8;
        d[i] = kOpaque | (r << 16) | (g << 8) | b;
    }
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
    const bool black = colour.r == 0 && colour.g == 0 && colour.b == 0;
    for (int j = 0; j < c.h; ++j) {
        Uint32* d = row(dst, c.y + j) + c.x;
        if (colour.a == 255)
            std::fill(d, d + c.w, p);
        else if (black)
            darken(d, d, c.w, colour.a);
        else
            for (int i = 0; i < c.w; ++i) d[i] = over(p, d[i]);
    }
}

void fillOver(SDL_Surface* dst, const SDL_Surface* src, SDL_Color colour) {
    const Uint32 p = (Uint32{colour.a} << 24) | (Uint32{colour.r} << 16) | (Uint32{colour.g} << 8) | colour.b;
    const int w = std::min(dst->w, src->w), h = std::min(dst->h, src->h);
    const bool black = colour.r == 0 && colour.g == 0 && colour.b == 0;
    for (int j = 0; j < h; ++j) {
        Uint32* d = row(dst, j);
        const Uint32* s = row(src, j);
        if (colour.a == 0)
            std::copy(s, s + w, d);
        else if (colour.a == 255)
            std::fill(d, d + w, p);
        else if (black)
            darken(d, s, w, colour.a);
        else
            for (int i = 0; i < w; ++i) d[i] = over(p, s[i]);
    }
}

namespace {

/// Where each pixel of one axis samples: two texel indices, the weight of the second in 16ths, and how
/// much of the pixel the quad covers (edges fade over a pixel). Only the pixels [begin, end) are worked
/// out, at [0, end - begin): each pixel's taps depend on it alone, so a band gets the taps of the whole.
struct Taps {
    std::vector<int> first, second;
    std::vector<Uint32> weight, cover;
};

Taps taps(int begin, int end, float q0, float dq, float p0, float dp, int lo, int hi) {
    Taps t;
    const auto n = static_cast<std::size_t>(std::max(end - begin, 0));
    t.first.resize(n);
    t.second.resize(n);
    t.weight.resize(n);
    t.cover.resize(n);
    const float perUnit = 1.f / std::max(std::fabs(dp), 1e-6f);
    for (int i = begin; i < end; ++i) {
        const float c = static_cast<float>(i) + 0.5f;
        const float q = std::clamp(q0 + dq * c - 0.5f, static_cast<float>(lo), static_cast<float>(hi));
        const float p = p0 + dp * c;
        const int k = static_cast<int>(q);
        const auto at = static_cast<std::size_t>(i - begin);
        t.first[at] = k;
        t.second[at] = std::min(k + 1, hi);
        t.weight[at] = static_cast<Uint32>((q - static_cast<float>(k)) * 16.f);
        t.cover[at] =
            static_cast<Uint32>(std::clamp(std::min(p, 1.f - p) * perUnit + 0.5f, 0.f, 1.f) * 255.f + 0.5f);
    }
    return t;
}

/// Four texels, not all opaque, weighted bilinearly in 16ths and with their alpha, so transparent texels
/// lend no colour to the edges; `cover` scales the alpha.
inline Uint32 bilinearMixed(Uint32 t0, Uint32 t1, Uint32 t2, Uint32 t3, Uint32 fu, Uint32 fv, Uint32 cover) {
    const Uint32 w0 = (16 - fu) * (16 - fv), w1 = fu * (16 - fv), w2 = (16 - fu) * fv, w3 = fu * fv;
    const Uint32 wa0 = w0 * (t0 >> 24), wa1 = w1 * (t1 >> 24), wa2 = w2 * (t2 >> 24), wa3 = w3 * (t3 >> 24);
    const Uint32 a = wa0 + wa1 + wa2 + wa3;
    if (a == 0) return 0;
    // One division a pixel: the channels are scaled by the reciprocal of the alpha weight.
    const Uint64 inverse = (Uint64{1} << 32) / a;
    auto channel = [&](int shift) {
        const Uint64 sum = Uint64{wa0} * ((t0 >> shift) & 0xFF) + Uint64{wa1} * ((t1 >> shift) & 0xFF) +
                           Uint64{wa2} * ((t2 >> shift) & 0xFF) + Uint64{wa3} * ((t3 >> shift) & 0xFF);
        return static_cast<Uint32>(std::min<Uint64>((sum * inverse + (Uint64{1} << 31)) >> 32, 255));
    };
    return (mul((a + 128) >> 8, cover) << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
}

/// What the two texels a target column takes from one source row are: both opaque, both transparent,
/// or neither (then the pixel takes the alpha-weighted path).
constexpr Uint32 kBothOpaque = 1, kBothClear = 2;

/// The columns of an upright copy: their taps, and the weights of each column's left and right texel
/// for each of the four byte lanes of a pixel.
struct Columns {
    Taps taps;
    std::vector<Uint16> left, right;  // 4 a column
    /// For each four columns from the first: whether each one's right texel is next to its left one.
    std::vector<bool> adjacent;
};

/// The columns of a copy `width` wide sampled through `m`. The bands of one copy share them, so each
/// thread keeps the last it worked out.
const Columns& columnsOf(const Mapping& m, int width) {
    struct Key {
        float u0, ux, s0, sx;
        int x, w, width;
    };
    const Key key{m.u0, m.ux, m.s0, m.sx, m.texels.x, m.texels.w, width};
    thread_local Key last{};
    thread_local Columns c;
    if (!c.taps.first.empty() && std::memcmp(&key, &last, sizeof key) == 0) return c;
    last = key;
    c.taps = taps(0, width, m.u0, m.ux, m.s0, m.sx, m.texels.x, m.texels.x + m.texels.w - 1);
    const auto n = static_cast<std::size_t>(width);
    c.left.resize(n * 4);
    c.right.resize(n * 4);
    for (std::size_t x = 0; x < n; ++x) {
        const auto fu = static_cast<Uint16>(c.taps.weight[x]);
        for (std::size_t lane = 0; lane < 4; ++lane) {
            c.right[x * 4 + lane] = fu;
            c.left[x * 4 + lane] = static_cast<Uint16>(16 - fu);
        }
    }
    c.adjacent.assign(n / 4, true);
    for (std::size_t x = 0; x < n / 4 * 4; ++x)
        if (c.taps.second[x] != c.taps.first[x] + 1) c.adjacent[x / 4] = false;
    return c;
}

/// One source row weighted across for every target column: each channel of each pixel as
/// left * (16 - fu) + right * fu, at most 255 * 16, so a byte lane of the pixel becomes one 16-bit lane.
/// The rows are blended down with the same exact sums, which gives the two-way weighting to the bit.
struct Across {
    int source = -1;
    std::vector<Uint16> sums;  // 4 lanes a column, in the pixel's byte order
    std::vector<Uint32> kind;  // kBothOpaque / kBothClear a column
};

/// Weights the source row `r` across into `a`.
void across(const Columns& c, const Uint32* r, Across& a) {
    const std::size_t n = c.taps.first.size();
    const int* first = c.taps.first.data();
    const int* second = c.taps.second.data();
    Uint16* sums = a.sums.data();
    Uint32* kind = a.kind.data();
    std::size_t x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), ones = _mm_set1_epi32(-1);
    const __m128i opaqueKind = _mm_set1_epi32(kBothOpaque), clearKind = _mm_set1_epi32(kBothClear);
    auto gather = [r](const int* at) {
        const __m128i low = _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(r[at[0]])),
                                               _mm_cvtsi32_si128(static_cast<int>(r[at[1]])));
        const __m128i high = _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(r[at[2]])),
                                                _mm_cvtsi32_si128(static_cast<int>(r[at[3]])));
        return _mm_unpacklo_epi64(low, high);
    };
    auto pair = [r](int at) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r + at)); };
    auto load = [](const Uint16* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    for (; x + 4 <= n; x += 4) {
        __m128i left, right;
        if (c.adjacent[x / 4]) {
            // The right texels are the left ones' neighbours: each column's two in one load.
            const __m128 p01 = _mm_castsi128_ps(_mm_unpacklo_epi64(pair(first[x]), pair(first[x + 1])));
            const __m128 p23 = _mm_castsi128_ps(_mm_unpacklo_epi64(pair(first[x + 2]), pair(first[x + 3])));
            left = _mm_castps_si128(_mm_shuffle_ps(p01, p23, _MM_SHUFFLE(2, 0, 2, 0)));
            right = _mm_castps_si128(_mm_shuffle_ps(p01, p23, _MM_SHUFFLE(3, 1, 3, 1)));
        } else {
            left = gather(first + x);
            right = gather(second + x);
        }
        const __m128i both = _mm_and_si128(left, right), either = _mm_or_si128(left, right);
        const __m128i opaque = _mm_cmpeq_epi32(_mm_srai_epi32(both, 24), ones);
        const __m128i clear = _mm_cmpeq_epi32(_mm_srli_epi32(either, 24), zero);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(kind + x),
                         _mm_or_si128(_mm_and_si128(opaque, opaqueKind), _mm_and_si128(clear, clearKind)));
        const std::size_t at = x * 4;
        const __m128i sums01 =
            _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(left, zero), load(c.left.data() + at)),
                          _mm_mullo_epi16(_mm_unpacklo_epi8(right, zero), load(c.right.data() + at)));
        const __m128i sums23 =
            _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(left, zero), load(c.left.data() + at + 8)),
                          _mm_mullo_epi16(_mm_unpackhi_epi8(right, zero), load(c.right.data() + at + 8)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + at), sums01);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + at + 8), sums23);
    }
#endif
    for (; x < n; ++x) {
        const Uint32 left = r[first[x]], right = r[second[x]];
        kind[x] =
            ((left & right) >> 24 == 0xFF ? kBothOpaque : 0) | ((left | right) >> 24 == 0 ? kBothClear : 0);
        for (std::size_t lane = 0; lane < 4; ++lane)
            sums[x * 4 + lane] = static_cast<Uint16>(((left >> (8 * lane)) & 0xFF) * c.left[x * 4 + lane] +
                                                     ((right >> (8 * lane)) & 0xFF) * c.right[x * 4 + lane]);
    }
}

/// One target row: `top` and `bottom`, the source rows r0 and r1 weighted across, blended down with the
/// weight `fv` of r1. Where all four texels are opaque, the colour with the cover as alpha; where all
/// are transparent or the cover is none, nothing; the rest takes the alpha-weighted sum.
void down(const Columns& c, const Across& top, const Across& bottom, const Uint32* r0, const Uint32* r1,
          Uint32 fv, Uint32 coverY, Uint32* out) {
    const std::size_t n = c.taps.first.size();
    const Uint32* coverX = c.taps.cover.data();
    auto mixed = [&](std::size_t x) {
        const int a0 = c.taps.first[x], a1 = c.taps.second[x];
        out[x] = bilinearMixed(r0[a0], r0[a1], r1[a0], r1[a1], c.taps.weight[x], fv, mul(coverX[x], coverY));
    };
    std::size_t x = 0;
#if defined(__SSE2__)
    const __m128i topWeight = _mm_set1_epi16(static_cast<short>(16 - fv));
    const __m128i bottomWeight = _mm_set1_epi16(static_cast<short>(fv));
    const __m128i rowCover = _mm_set1_epi32(static_cast<int>(coverY));
    const __m128i half = _mm_set1_epi32(128), colourBits = _mm_set1_epi32(0x00FFFFFF);
    const __m128i opaqueKind = _mm_set1_epi32(kBothOpaque), zero = _mm_setzero_si128();
    auto load = [](const auto* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    auto blend = [&](std::size_t at) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(load(top.sums.data() + at), topWeight),
                                            _mm_mullo_epi16(load(bottom.sums.data() + at), bottomWeight)),
                              8);
    };
    for (; x + 4 <= n; x += 4) {
        const __m128i colour = _mm_and_si128(_mm_packus_epi16(blend(x * 4), blend(x * 4 + 8)), colourBits);
        // mul(): the covers are bytes, so their product fits the low 16 bits of each lane.
        const __m128i product = _mm_add_epi32(_mm_mullo_epi16(load(coverX + x), rowCover), half);
        const __m128i cover = _mm_srli_epi32(_mm_add_epi32(product, _mm_srli_epi32(product, 8)), 8);
        const __m128i kind = _mm_and_si128(load(top.kind.data() + x), load(bottom.kind.data() + x));
        const __m128i none = _mm_cmpeq_epi32(cover, zero);
        const __m128i opaque =
            _mm_andnot_si128(none, _mm_cmpeq_epi32(_mm_and_si128(kind, opaqueKind), opaqueKind));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x),
                         _mm_and_si128(opaque, _mm_or_si128(colour, _mm_slli_epi32(cover, 24))));
        const int marks =
            _mm_movemask_ps(_mm_castsi128_ps(_mm_andnot_si128(none, _mm_cmpeq_epi32(kind, zero))));
        if (marks == 0) continue;
        for (std::size_t i = 0; i < 4; ++i)
            if ((marks >> i) & 1) mixed(x + i);
    }
#endif
    for (; x < n; ++x) {
        const Uint32 cover = mul(coverX[x], coverY), kind = top.kind[x] & bottom.kind[x];
        if (cover != 0 && kind == 0) {
            mixed(x);
            continue;
        }
        if (cover == 0 || (kind & kBothOpaque) == 0) {
            out[x] = 0;
            continue;
        }
        Uint32 colour = cover << 24;
        for (std::size_t lane = 0; lane < 3; ++lane) {
            const Uint32 sum = top.sums[x * 4 + lane] * (16 - fv) + bottom.sums[x * 4 + lane] * fv;
            colour |= (sum >> 8) << (8 * lane);
        }
        out[x] = colour;
    }
}

/// Upright scaling, the usual case, done in two passes: each source row a band needs is weighted
/// across once, into one of two rows kept (a row of the target takes two neighbouring ones), and each
/// target row blends its two down. Opaque and transparent pixels take no branch; those with partly
/// transparent texels take the alpha-weighted sum one by one.
void resampleUpright(SDL_Surface* dst, const SDL_Surface* src, const Mapping& m, int firstRow, int endRow) {
    if (firstRow >= endRow || dst->w <= 0) return;
    const int w = dst->w;
    const auto wn = static_cast<std::size_t>(w);
    const Columns& cols = columnsOf(m, w);
    const Taps rows = taps(firstRow, endRow, m.v0, m.vy, m.t0, m.ty, m.texels.y, m.texels.y + m.texels.h - 1);
    Across kept[2];
    for (Across& a : kept) {
        a.sums.resize(wn * 4);
        a.kind.resize(wn);
    }
    // The kept row holding `source`, weighting it across into the one not holding `keep` when neither does.
    auto fetch = [&](int source, int keep) -> const Across& {
        for (const Across& a : kept)
            if (a.source == source) return a;
        Across& free = kept[0].source == keep ? kept[1] : kept[0];
        free.source = source;
        across(cols, row(src, source), free);
        return free;
    };
    for (int y = firstRow; y < endRow; ++y) {
        const auto ry = static_cast<std::size_t>(y - firstRow);
        Uint32* out = row(dst, y);
        const Uint32 coverY = rows.cover[ry];
        if (coverY == 0) {
            std::fill(out, out + w, 0u);
            continue;
        }
        const int s0 = rows.first[ry], s1 = rows.second[ry];
        const Across& top = fetch(s0, s1);
        const Across& bottom = fetch(s1, s0);
        down(cols, top, bottom, row(src, s0), row(src, s1), rows.weight[ry], coverY, out);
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
    for (int ty = r.y / kTile; ty <= (r.y + r.h - 1) / kTile; ++ty)
        for (int tx = r.x / kTile; tx <= (r.x + r.w - 1) / kTile; ++tx) {
            const int x0 = tx * kTile, y0 = ty * kTile;
            const int tw = std::min(kTile, width_ - x0);
            const Tile& packed = tiles_[static_cast<std::size_t>(ty * across_ + tx)];
            // The part of this tile inside r, in tile coordinates.
            const int left = std::max(x0, r.x) - x0, right = std::min(x0 + tw, r.x + r.w) - x0;
            const int top = std::max(y0, r.y) - y0,
                      bottom = std::min(y0 + kTile, std::min(height_, r.y + r.h)) - y0;
            auto target = [&](int y, int x) { return row(out, y0 + y - whole.y) + (x0 + x - r.x); };
            if (packed.raw) {
                for (int y = top; y < bottom; ++y)
                    std::memcpy(target(y, left),
                                packed.runs.data() + static_cast<std::ptrdiff_t>(y) * tw + left,
                                static_cast<std::size_t>(right - left) * 4);
                continue;
            }
            // Runs go on from row to row: each is laid down straight into the rows it crosses, up to the
            // last row wanted.
            int y = 0, x = 0;
            for (std::size_t k = 0; k + 1 < packed.runs.size() && y < bottom; k += 2) {
                const Uint32 pixel = packed.runs[k + 1];
                for (int remaining = static_cast<int>(packed.runs[k]); remaining > 0 && y < bottom;) {
                    const int span = std::min(remaining, tw - x);
                    if (y >= top) {
                        const int from = std::max(x, left), to = std::min(x + span, right);
                        if (from < to) std::fill_n(target(y, from), to - from, pixel);
                    }
                    remaining -= span;
                    x += span;
                    if (x == tw) {
                        x = 0;
                        ++y;
                    }
                }
            }
        }
}

std::size_t PackedImage::bytes() const {
    std::size_t n = tiles_.size() * sizeof(Tile);
    for (const Tile& t : tiles_) n += t.runs.capacity() * sizeof(Uint32);
    return n;
}

}  // namespace desktop::pixels
