#pragma once
// Draws the engine's node tree through an SDL renderer (a window's or a software one on a surface).
#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/Director.h"
#include "engine/Types.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

namespace desktop {

class FontLibrary;
class PluginOverlays;

class SdlRenderer : public engine::Renderer {
  public:
    /// Draws into `output`, which must outlive this object. The target's size is the renderer's logical
    /// size when one is set, else its output size; the director's visible size is stretched onto it.
    explicit SdlRenderer(SDL_Renderer* output);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    /// Clears, draws the running scene (during a fade the scene of the current half under black),
    /// then the plug-in overlays when enabled. Does not present.
    void drawFrame(const engine::Director& director) override;
    /// Draws one tree on top of what is there, with the root's parent transform the identity.
    void drawTree(engine::Node* root, const engine::Director& director);

    /// Shows the ad and game-service stand-ins on top of the scene (video ads, leaderboard lists).
    void setPluginOverlaysEnabled(bool enabled);
    /// True while an overlay covers the screen: clicks go to clickOverlay(), not to the scene.
    bool isOverlayActive() const;
    /// A click while an overlay is up; true when the overlay took it.
    bool clickOverlay();

    /// Frees the images and texts that no node of the running or incoming scene uses.
    void collectUnused(const engine::Director& director);
    std::size_t cachedImageCount() const;
    std::size_t cachedTextCount() const;
    /// Quads drawn by the last drawFrame (sprites and labels).
    int quadsDrawnLastFrame() const { return quads_; }

    // --- screen-space drawing in target pixels, y down (overlays)
    void fillRect(const SDL_FRect& r, SDL_Color c);
    /// Draws one or more lines of text centred on x (or starting at x for Left), top at y.
    void drawText(const std::string& text, int pixelSize, SDL_Color c, float x, float y,
                  engine::HAlign h = engine::HAlign::Center);
    /// A target pixel (y down, as mouse events give it) in the engine's world points (y up).
    engine::Vec2 targetToWorld(float x, float y, const engine::Director& director);
    /// Target size in pixels (as of the last frame drawn).
    int targetWidth() const { return targetW_; }
    int targetHeight() const { return targetH_; }
    SDL_Renderer* output() const { return out_; }

  private:
    struct Image {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    struct Text {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        uint64_t lastUsed = 0;
    };
    struct Walk;

    void visit(engine::Node* node, const engine::AffineTransform& parent, float parentOpacity, Walk& walk);
    void drawSprite(const engine::Sprite* s, const engine::AffineTransform& world, float opacity);
    void drawLabel(const engine::Label* l, const engine::AffineTransform& world, float opacity);
    void drawQuad(SDL_Texture* tex, int texW, int texH, const engine::AffineTransform& world,
                  const float quad[4], const float uv[8], SDL_Color color, bool additive);
    const Image* image(const std::string& path);
    const Text* text(const std::string& s, const std::string& fontPath, int px, int wrapPx,
                     engine::HAlign align);
    void updateTarget(const engine::Director& director);
    void pushClip(const SDL_Rect& r, Walk& walk);

    SDL_Renderer* out_;
    std::shared_ptr<FontLibrary> fonts_;
    std::unique_ptr<PluginOverlays> overlays_;
    std::map<std::string, Image> images_;
    std::map<std::string, Text> texts_;
    uint64_t frame_ = 0;
    uint64_t lastCollect_ = 0;
    const void* lastScene_ = nullptr;
    int targetW_ = 0, targetH_ = 0;
    float pxPerPointX_ = 1, pxPerPointY_ = 1;
    int quads_ = 0;
};

}  // namespace desktop
