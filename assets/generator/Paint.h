#pragma once
// A small RGBA canvas with anti-aliased shapes and text, enough for legible placeholder art.
#include <SDL2/SDL.h>

#include <cstdint>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace gen {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

class Fonts;

Rgba mix(Rgba a, Rgba b, float t);
Rgba darker(Rgba c, float k);

class Canvas {
  public:
    Canvas(int w, int h);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return w_; }
    int height() const { return h_; }
    SDL_Surface* surface() const { return s_; }

    void clear(Rgba c);
    /// Rounded rectangle; r is the corner radius.
    void roundRect(float x, float y, float w, float h, float r, Rgba c);
    /// Rounded rectangle outline of the given thickness (drawn inside the rectangle).
    void roundRectOutline(float x, float y, float w, float h, float r, float thickness, Rgba c);
    void circle(float cx, float cy, float r, Rgba c);
    void ring(float cx, float cy, float r, float thickness, Rgba c);
    /// Vertical gradient inside a rounded rectangle.
    void roundRectGradient(float x, float y, float w, float h, float r, Rgba top, Rgba bottom);
    void line(float x0, float y0, float x1, float y1, float thickness, Rgba c);

    /// Text at `px` centred on (cx, cy), made smaller until it fits maxW x maxH; several lines at '\n'.
    void text(const std::string& s, Fonts& fonts, int px, float cx, float cy, float maxW, float maxH, Rgba c,
              bool outline = false);

    /// Saves as PNG, or JPEG when the name ends in .jpg/.jpeg.
    bool save(const std::string& path) const;
    /// Copies this canvas into `dst` at (x, y), its edges repeated `extrude` pixels outwards.
    void blitTo(Canvas& dst, int x, int y, int extrude = 0) const;

  private:
    template <class Coverage>
    void shade(float x0, float y0, float x1, float y1, Rgba c, Coverage cov);
    void blend(int x, int y, Rgba c, float coverage);
    int w_, h_;
    SDL_Surface* s_;
};

/// Font sizes in pixels are passed per call; this keeps one open face per size.
class Fonts {
  public:
    explicit Fonts(std::string path) : path_(std::move(path)) {}
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    TTF_Font* at(int px);
    const std::string& path() const { return path_; }

  private:
    std::string path_;
    TTF_Font* open_[257] = {};
};

}  // namespace gen
