#pragma once
// Compositing of ARGB8888 surfaces (straight alpha) for the renderer: the few operations a frame needs,
// written so the compiler can keep them tight, where SDL's generic blitters cost many times a copy.
#include <SDL2/SDL.h>

#include <vector>

namespace desktop::pixels {

/// How a source pixel meets the one under it.
enum class Blend {
    Replace,  ///< the source as it is (opaque sources)
    Over,     ///< source alpha blends over what is there
    Add,      ///< source colour times its alpha is added
};

/// Draws `src`'s rect `from` at (x, y) of `dst`, only inside `clip` (a rect of dst), with the colour
/// and alpha modulation `mod`. The frame stays opaque: its alpha is not touched except by Replace.
void compose(SDL_Surface* dst, const SDL_Rect& clip, const SDL_Surface* src, const SDL_Rect& from, int x,
             int y, SDL_Color mod, Blend blend);

/// Fills `rect` inside `clip` with a colour whose alpha blends it over what is there.
void fill(SDL_Surface* dst, const SDL_Rect& clip, const SDL_Rect& rect, SDL_Color colour);

/// `dst` becomes `src` (of the same size) with a colour whose alpha blends it over, as fill() would.
void fillOver(SDL_Surface* dst, const SDL_Surface* src, SDL_Color colour);

/// Affine map from a target pixel to a source texel: (u, v) = (u0 + ux*x + uy*y, v0 + vx*x + vy*y) at
/// pixel centres, with the quad's own coordinates (s, t) alike; pixels with s or t outside [0, 1] are
/// left transparent.
struct Mapping {
    float u0, ux, uy, v0, vx, vy;
    float s0, sx, sy, t0, tx, ty;
    SDL_Rect texels;  ///< the source rect sampled (edges are clamped into it, so atlas neighbours never show)
};

/// Fills `dst` (cleared to transparent first) by sampling `src` bilinearly through `map`.
void resample(SDL_Surface* dst, const SDL_Surface* src, const Mapping& map);
/// The same for the rows [firstRow, endRow) of `dst` only: rows are independent, so bands of one copy can
/// be made on several threads with the same pixels as made whole.
void resample(SDL_Surface* dst, const SDL_Surface* src, const Mapping& map, int firstRow, int endRow);

/// Which 16 x 16 blocks of a surface are fully opaque, row by row; empty when none is.
std::vector<bool> opaqueBlocks(const SDL_Surface* s);
/// Whether every pixel of `r` lies in an opaque block of a surface `width` wide.
bool isOpaque(const std::vector<bool>& blocks, int width, const SDL_Rect& r);

/// An image kept as runs of equal pixels in square tiles, so a large atlas sheet need not sit decoded
/// whole: its frames are cut out of it one at a time.
class PackedImage {
  public:
    /// Tiles are this many pixels square.
    static constexpr int kTile = 64;
    /// Packs an ARGB8888 surface.
    explicit PackedImage(const SDL_Surface* s);
    /// An image of w x h whose rows are packed strip by strip with packRows().
    PackedImage(int width, int height);
    /// Packs `rows` rows of the ARGB8888 surface `strip` (as wide as the image) as the image's rows from
    /// `y0` on; `y0` is a multiple of kTile and the rows end at a multiple of it or at the image's end.
    void packRows(const SDL_Surface* strip, int y0, int rows);
    /// A new ARGB8888 surface holding the rect `r` (which must lie inside the image); nullptr when out of
    /// memory.
    SDL_Surface* cut(const SDL_Rect& r) const;
    /// Writes the rows [firstRow, endRow) of what cut(r) holds into `out` (r.w x r.h, ARGB8888): parts
    /// of one cut can be made on several threads.
    void cutInto(const SDL_Rect& r, SDL_Surface* out, int firstRow, int endRow) const;
    int width() const { return width_; }
    int height() const { return height_; }
    /// Bytes held.
    std::size_t bytes() const;

  private:
    struct Tile {
        /// Run lengths and pixels, alternately, over the tile's rows left to right, top to bottom; or the
        /// pixels themselves where runs would take more room.
        std::vector<Uint32> runs;
        bool raw = false;
    };
    int width_ = 0, height_ = 0, across_ = 0;
    std::vector<Tile> tiles_;
};

}  // namespace desktop::pixels
