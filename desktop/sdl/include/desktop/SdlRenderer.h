#pragma once
// Draws the engine's node tree through an SDL renderer (a window's or a software one on a surface).
#include <SDL2/SDL.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Director.h"
#include "engine/Types.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

namespace desktop {

class BackgroundWork;
class FontLibrary;
class ImageLoader;
class TextMaker;
struct DecodedImage;
class PluginOverlays;
namespace pixels {
class PackedImage;
}

class SdlRenderer : public engine::Renderer {
  public:
    /// Draws for a window: frames are composed in memory and showFrame() copies them to `window`, which
    /// must outlive this object. The target's size is the renderer's logical size when one is set, else
    /// its output size; the director's visible size is stretched onto it.
    explicit SdlRenderer(SDL_Renderer* window);
    /// Draws for a window without an accelerated renderer: frames of w x h are composed in memory and
    /// showFrame() copies what changed to the window's surface and updates only those rectangles.
    SdlRenderer(SDL_Window* window, int width, int height);
    /// Draws straight into an ARGB8888 surface that keeps its pixels between frames (and outlives this).
    explicit SdlRenderer(SDL_Surface* canvas);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    /// Draws the running scene (during a fade the scene of the current half under black), then the
    /// plug-in overlays when enabled, repainting only the pixels that changed since the last frame.
    /// Does not present.
    void drawFrame(const engine::Director& director) override;
    /// Whether the last drawFrame changed any pixel (an unchanged frame need not be presented again).
    bool lastFrameChanged() const { return changed_; }
    /// Window renderers: copies the frame to the window's renderer, ready to present. Window surfaces:
    /// copies what changed since the last call to the window and updates it (all of it when `whole`).
    void showFrame(bool whole = false);
    /// The composed frame (nullptr before the first draw on a window). During a fade a window's frame
    /// holds the scene; it is shown darkened by shownBlack().
    const SDL_Surface* frame() const;
    /// The black a window lays over its frame as it shows it, 0 to 255 (0 but during fades).
    int shownBlack() const { return darkensAsShown() && fadeBlack_ > 0 ? fadeBlack_ : 0; }
    /// The next frame is painted whole (after the output lost its pixels or was drawn on by others).
    void invalidate() { invalid_ = true; }

    /// Shows the ad and game-service stand-ins on top of the scene (video ads, leaderboard lists).
    void setPluginOverlaysEnabled(bool enabled);
    /// True while an overlay covers the screen: clicks go to clickOverlay(), not to the scene.
    bool isOverlayActive() const;
    /// A click while an overlay is up; true when the overlay took it.
    bool clickOverlay();

    /// Frees the images and texts that no node of the running or incoming scene uses.
    void collectUnused(const engine::Director& director);
    std::size_t cachedImageCount() const;
    /// Images of the running or incoming scene decoded ahead of the frame that first shows them, not
    /// drawn yet.
    std::size_t preparedImageCount() const;
    /// Waits until the images being decoded ahead are ready.
    void finishPreparing();
    std::size_t cachedTextCount() const;
    /// Turned or scaled copies of images and texts kept for the frames to come.
    std::size_t cachedCopyCount() const { return copies_.size(); }
    /// Bytes of pixels in every texture this renderer holds.
    std::size_t textureBytes() const;
    /// Quads drawn by the last drawFrame (sprites and labels).
    int quadsDrawnLastFrame() const { return quads_; }
    /// Pixels repainted by the last drawFrame.
    long pixelsPaintedLastFrame() const { return painted_; }
    /// Pixels of the turned or scaled copies the last drawFrame had to make.
    long pixelsCopiedLastFrame() const { return copied_; }

    // --- screen-space drawing in target pixels, y down (overlays, during drawFrame)
    void fillRect(const SDL_FRect& r, SDL_Color c);
    /// Draws one or more lines of text centred on x (or starting at x for Left), top at y.
    void drawText(const std::string& text, int pixelSize, SDL_Color c, float x, float y,
                  engine::HAlign h = engine::HAlign::Center);
    /// A target pixel (y down, as mouse events give it) in the engine's world points (y up).
    engine::Vec2 targetToWorld(float x, float y, const engine::Director& director);
    /// A label as the last frame drew it, for checks of what a player can read.
    struct DrawnText {
        const engine::Label* label = nullptr;
        int pixelSize = 0;     ///< the font size it was rendered at, in target pixels
        SDL_Color color{};     ///< its colour, opacity in alpha
        std::size_t item = 0;  ///< its place in the frame's drawing order
    };
    /// The labels of the last frame drawn, in drawing order (surface renderers only).
    const std::vector<DrawnText>& textsDrawnLastFrame() const { return textsShown_; }
    /// The target rect (inside the frame) where a drawn text shows.
    SDL_Rect textRect(const DrawnText& t) const;
    /// How much of a drawn text's glyph covers a target pixel, 0 to 255.
    int textCoverage(const DrawnText& t, int x, int y) const;
    /// Paints into `out` (of the target's size), over `where`, what the last frame drew before the
    /// place `end` of its drawing order.
    void paintFirst(SDL_Surface* out, const SDL_Rect& where, std::size_t end) const;

    /// Target size in pixels (as of the last frame drawn).
    int targetWidth() const { return targetW_; }
    int targetHeight() const { return targetH_; }

  private:
    /// A texture and what the frame needs to know of it; `id` is never reused, so equal ids mean equal
    /// pixels.
    struct Tex {
        SDL_Surface* pixels = nullptr;  // ARGB8888
        int width = 0, height = 0;
        uint64_t id = 0;
        uint64_t lastUsed = 0;
        /// Fully opaque 16 x 16 blocks, row by row (images); empty when none is known to be.
        /// Worked out when first needed (frames cut from sheets are mostly drawn scaled, never 1:1).
        mutable std::vector<bool> opaqueBlocks;
        mutable bool opaqueLooked = false;  // whether opaqueBlocks was worked out
        mutable bool pending = false;       // pixels still to be made, with the frame's other copies
    };
    /// One rectangle of the frame: a 1:1 copy of a texture's rect, or a fill when `id` is 0.
    struct Item {
        const SDL_Surface* pixels = nullptr;
        uint64_t id = 0;
        SDL_Rect src{}, dst{};
        SDL_Rect clip{};  // the part of dst that shows: inside the target and any scroll view
        SDL_Color color{};
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        /// Blends like a copy where its pixels are opaque (no added blend, no alpha below 255).
        bool solid = false;
        const std::vector<bool>* opaqueBlocks = nullptr;  // of the texture, for copies
        bool operator==(const Item& o) const;
        /// Whether it hides everything under the target rect `r` (inside its clip).
        bool opaqueOver(const SDL_Rect& r) const;
    };
    struct CopyKey {
        uint64_t source;
        float uv[8], quad[4], linear[4];
        int originX, originY;  // where a copy cut to the target sits; 0 for a whole one
        bool operator==(const CopyKey& o) const;
    };
    struct CopyKeyHash {
        std::size_t operator()(const CopyKey& k) const;
    };
    /// A large atlas sheet kept packed: its frames are cut out as they are drawn.
    struct Sheet {
        std::unique_ptr<pixels::PackedImage> packed;
        uint64_t lastUsed = 0;
    };
    struct Walk;
    struct CopyJob;

    void visit(engine::Node* node, const engine::AffineTransform& parent, float parentOpacity, Walk& walk);
    void addTree(engine::Node* root, const engine::Director& director);
    void addSprite(const engine::Sprite* s, const engine::AffineTransform& world, float opacity, Walk& walk);
    void addLabel(const engine::Label* l, const engine::AffineTransform& world, float opacity, Walk& walk);
    void addQuad(const Tex& tex, const engine::AffineTransform& world, const float quad[4], const float uv[8],
                 SDL_Color color, bool additive, Walk& walk);
    void addItem(Item item, const SDL_Rect* clip);
    /// Makes the pixels of the copies and cuts asked for from the `firstJob`th on, together on several
    /// threads (from the first: those handed over are waited for).
    void runCopyJobs(std::size_t firstJob = 0);
    /// Hands the copies and cuts asked for to the background threads, to be made while the frames go
    /// on, unless they are still making the last ones handed (the next call hands these).
    void handOverCopies();
    /// Waits for the copies handed over; they are made then and leave the queue.
    void finishHandedCopies();
    /// Looks at the opaque blocks of the copies made that ask for it; the made ones leave the queue.
    void lookAtMadeCopies();
    /// The textures queued copies write or read, which stay until they are made.
    std::unordered_set<const void*> queuedTextures() const;
    /// During the first half of a fade: makes what the incoming scene's first frame will draw (copies,
    /// texts, frames cut from sheets, images decoded ahead) until `deadline`, so that frame finds them.
    void warm(engine::Scene* scene, const engine::Director& director,
              std::chrono::steady_clock::time_point deadline);
    /// Whether the time (or pixels) this frame may spend making copies, texts and cuts is spent, so
    /// nothing more is made in it: while warming, and in a window's first frames, which leave the rest
    /// to the frames after them.
    bool spent();
    /// Whether an image not decoded yet is left out of this frame rather than decoded in it (the
    /// warm-up, and a window's first frames).
    bool skipsUndecoded() const { return warming_ || launching_; }
    const Tex* preparedCopy(const Tex& source, const engine::AffineTransform& world, const float quad[4],
                            const float uv[8], SDL_Rect& dst);
    /// Repaints in `target` what differs between `shown` (what it holds) and items_, or all of it when
    /// `whole`; `shown` becomes items_. The areas repainted.
    std::vector<SDL_Rect> paintInto(SDL_Surface* target, std::vector<Item>& shown, bool whole);
    void paintRect(SDL_Surface* target, const SDL_Rect& area);
    static void paintItems(SDL_Surface* out, const std::vector<Item>& items, const SDL_Rect& where,
                           std::size_t end);
    std::vector<SDL_Rect> damage(const std::vector<Item>& was) const;
    /// A frame of a fade: the scene composed (once, then what changes) apart from the frame, which is
    /// that darkened by `black`.
    void paintFade(Uint8 black);
    /// Hands the frame's changed areas to the window.
    void frameChanged(const std::vector<SDL_Rect>& areas);
    /// The window surface's rect the frame is shown in (bars around it when the window's shape differs).
    SDL_Rect shownRect(const SDL_Surface* windowSurface) const;
    const Tex* image(const std::string& path);
    /// Keeps what the loader decoded for `path` as an image (an empty entry when it failed).
    void adopt(const std::string& path, DecodedImage decoded);
    /// The sheet at `path` packed when it is too large to keep decoded whole; nullptr for other images.
    const pixels::PackedImage* packedSheet(const std::string& path);
    /// The rect `r` of a packed sheet as an image of its own.
    const Tex* frameImage(const std::string& path, const pixels::PackedImage& sheet, const SDL_Rect& r);
    const Tex* text(const std::string& s, const std::string& fontPath, int px, int wrapPx,
                    engine::HAlign align);
    void updateTarget(const engine::Director& director);
    /// Has every image the running and incoming scenes can show decoded ahead (hidden nodes included).
    void prepareImages(const engine::Director& director);
    /// Frees what no scene uses (only `only` when given), and spares beyond their budget when asked to.
    void collect(const engine::Director& director, bool keepSpares, const engine::Node* only = nullptr);
    void dropOldCopies();
    void dropOldFrames();
    /// Frees the surfaces let go of this frame: in the background when it is idle.
    void freeDropped();

    SDL_Renderer* window_ = nullptr;
    SDL_Surface* frame_ = nullptr;         // what is painted: the canvas, or the window's kept frame
    SDL_Texture* frameTexture_ = nullptr;  // windows: the frame as the window's renderer shows it
    SDL_Window* surfaceWindow_ = nullptr;  // windows without an accelerated renderer
    int logicalW_ = 0, logicalH_ = 0;      // their frame size
    bool launching_ = false;               // windows: the first scene's frames, until one drew all
    bool frameIsWindow_ = false;           // surface windows: the frame is painted in the window's own
    /// Whether a fade darkens the frame as it is shown (windows with a frame of their own).
    bool darkensAsShown() const { return window_ || (surfaceWindow_ && !frameIsWindow_); }
    bool skipped_ = false;           // this frame left out an image not decoded yet
    std::vector<SDL_Rect> unshown_;  // their frame's areas changed since the last showFrame
    bool unshownWhole_ = true;
    SDL_Surface* fadeScene_ = nullptr;  // during a fade: the scene composed without the black
    std::vector<Item> fadeShown_;       // what fadeScene_ holds
    int fadeBlack_ = -1;                // the black over the frame last painted during a fade
    std::shared_ptr<FontLibrary> fonts_;
    std::unique_ptr<TextMaker> texter_;  // the warm-up's texts, made on a thread (started at the first)
    std::unique_ptr<ImageLoader> loader_;
    const void* preparedFor_[2] = {nullptr, nullptr};  // the running and incoming scenes last looked at
    uint64_t lastPrepare_ = 0;
    std::unique_ptr<PluginOverlays> overlays_;
    std::unique_ptr<BackgroundWork> background_;  // the warm-up's copies (started at the first)
    std::map<std::string, Tex> images_;
    std::map<std::string, Tex> texts_;
    std::map<std::string, Sheet> sheets_;
    std::map<std::string, Tex> frames_;  // cut from sheets_, by path and rect
    std::unordered_map<CopyKey, Tex, CopyKeyHash> copies_;
    std::vector<Item> items_, shown_;                 // this frame's and the last painted frame's rectangles
    std::vector<DrawnText> textsDrawn_, textsShown_;  // the labels among them
    std::vector<CopyJob> copyJobs_;                   // copies whose pixels are still to be made
    std::vector<SDL_Surface*> dropped_;               // let go of this frame, to be freed at its end
    bool trimWhenFreed_ = false;                      // the heap's free pages go back to the system too
    // The pixel size each label was drawn at last frame, and this frame's (windows: a label whose size
    // changes is drawn scaled from its text at the screen's own scale, not rendered anew each frame).
    std::unordered_map<const engine::Label*, int> labelPx_, labelPxNext_;
    bool warming_ = false;
    std::chrono::steady_clock::time_point warmDeadline_{};
    std::chrono::steady_clock::time_point launchDeadline_{};  // of this frame, while launching
    long warmPixels_ = 0;                                     // pixels of the copies the warm-up asked for
    bool drawsPending_ = false;  // this frame draws a texture the warm-up has not finished
    uint64_t nextId_ = 1;
    uint64_t frameCount_ = 0;
    uint64_t lastCollect_ = 0;
    const void* lastScene_ = nullptr;
    const void* lastIncoming_ = nullptr;  // the scene a fade brings in, as of the last frame
    const void* sparedFor_ = nullptr;     // the incoming scene the old scene's spares were let go for
    int targetW_ = 0, targetH_ = 0;
    float pxPerPointX_ = 1, pxPerPointY_ = 1;
    int quads_ = 0;
    long painted_ = 0, copied_ = 0;
    bool changed_ = false, invalid_ = true;
};

}  // namespace desktop
