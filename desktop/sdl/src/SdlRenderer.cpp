#include "desktop/SdlRenderer.h"

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "FontLibrary.h"
#include "PluginOverlays.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"

namespace desktop {

namespace {

// Unused images and texts are looked for this often (frames); a scene change also triggers it.
constexpr uint64_t kCollectEveryFrames = 120;

float effectiveScale(const engine::AffineTransform& t) { return std::sqrt(std::fabs(t.a * t.d - t.b * t.c)); }

SDL_Color tint(engine::Color3B c, float opacity) {
    return {c.r, c.g, c.b, static_cast<Uint8>(std::lround(std::clamp(opacity, 0.f, 1.f) * 255.f))};
}

int ttfAlign(engine::HAlign h) {
    switch (h) {
        case engine::HAlign::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case engine::HAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case engine::HAlign::Left:
            break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

void collectPaths(const engine::Node* n, std::set<std::string>& out) {
    if (!n) return;
    if (auto* s = dynamic_cast<const engine::Sprite*>(n); s && !s->getTexturePath().empty())
        out.insert(s->getTexturePath());
    for (const engine::Node* c : n->getChildren()) collectPaths(c, out);
}

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect r{};
    if (!SDL_IntersectRect(&a, &b, &r)) r = {a.x, a.y, 0, 0};
    return r;
}

}  // namespace

// What the walk down one tree carries besides transform and opacity.
struct SdlRenderer::Walk {
    std::vector<SDL_Rect> clips;
};

SdlRenderer::SdlRenderer(SDL_Renderer* output) : out_(output), fonts_(FontLibrary::shared()) {}

SdlRenderer::~SdlRenderer() {
    for (auto& [path, img] : images_)
        if (img.texture) SDL_DestroyTexture(img.texture);
    for (auto& [key, t] : texts_)
        if (t.texture) SDL_DestroyTexture(t.texture);
}

void SdlRenderer::setPluginOverlaysEnabled(bool enabled) {
    if (enabled && !overlays_) overlays_ = std::make_unique<PluginOverlays>();
    if (!enabled) overlays_.reset();
}

bool SdlRenderer::isOverlayActive() const { return overlays_ && overlays_->active(); }

bool SdlRenderer::clickOverlay() { return overlays_ && overlays_->click(); }

std::size_t SdlRenderer::cachedImageCount() const { return images_.size(); }
std::size_t SdlRenderer::cachedTextCount() const { return texts_.size(); }

void SdlRenderer::updateTarget(const engine::Director& director) {
    int w = 0, h = 0;
    SDL_RenderGetLogicalSize(out_, &w, &h);
    if (w <= 0 || h <= 0) SDL_GetRendererOutputSize(out_, &w, &h);
    targetW_ = std::max(w, 1);
    targetH_ = std::max(h, 1);
    const engine::Size visible = director.getVisibleSize();
    pxPerPointX_ = visible.width > 0 ? static_cast<float>(targetW_) / visible.width : 1.f;
    pxPerPointY_ = visible.height > 0 ? static_cast<float>(targetH_) / visible.height : 1.f;
}

engine::Vec2 SdlRenderer::targetToWorld(float x, float y, const engine::Director& director) {
    updateTarget(director);
    return {x / pxPerPointX_, (static_cast<float>(targetH_) - y) / pxPerPointY_};
}

void SdlRenderer::drawFrame(const engine::Director& director) {
    ++frame_;
    quads_ = 0;
    updateTarget(director);
    SDL_RenderSetClipRect(out_, nullptr);
    SDL_SetRenderDrawBlendMode(out_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(out_, 0, 0, 0, 255);
    SDL_RenderClear(out_);

    engine::Scene* running = director.getRunningScene();
    engine::Scene* incoming = director.getIncomingScene();
    if (incoming) {
        // Fade through black: the old scene darkens over the first half, the new one brightens over the
        // second.
        const float p = std::clamp(director.getTransitionProgress(), 0.f, 1.f);
        const bool firstHalf = p < 0.5f;
        drawTree(firstHalf ? running : incoming, director);
        const float black = firstHalf ? p * 2.f : (1.f - p) * 2.f;
        fillRect({0, 0, static_cast<float>(targetW_), static_cast<float>(targetH_)},
                 {0, 0, 0, static_cast<Uint8>(std::lround(std::clamp(black, 0.f, 1.f) * 255.f))});
    } else {
        drawTree(running, director);
    }

    if (overlays_) overlays_->draw(*this);
    // A software target is read right after the frame (screenshots, tests).
    SDL_RenderFlush(out_);

    const void* sceneNow = incoming ? static_cast<const void*>(incoming) : static_cast<const void*>(running);
    if (frame_ - lastCollect_ >= kCollectEveryFrames || (sceneNow != lastScene_ && !incoming))
        collectUnused(director);
    lastScene_ = sceneNow;
}

void SdlRenderer::collectUnused(const engine::Director& director) {
    lastCollect_ = frame_;
    std::set<std::string> used;
    collectPaths(director.getRunningScene(), used);
    collectPaths(director.getIncomingScene(), used);
    for (auto it = images_.begin(); it != images_.end();) {
        if (used.count(it->first)) {
            ++it;
            continue;
        }
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it = images_.erase(it);
    }
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed < kCollectEveryFrames) {
            ++it;
            continue;
        }
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it = texts_.erase(it);
    }
}

void SdlRenderer::drawTree(engine::Node* root, const engine::Director& director) {
    if (!root) return;
    if (targetW_ == 0) updateTarget(director);
    // Engine space is y up in points; the target is y down in pixels.
    engine::AffineTransform toTarget;
    toTarget.a = pxPerPointX_;
    toTarget.d = -pxPerPointY_;
    toTarget.ty = static_cast<float>(targetH_);
    Walk walk;
    visit(root, toTarget, 1.f, walk);
    SDL_RenderSetClipRect(out_, nullptr);
}

void SdlRenderer::pushClip(const SDL_Rect& r, Walk& walk) {
    const SDL_Rect clip = walk.clips.empty() ? r : intersect(walk.clips.back(), r);
    walk.clips.push_back(clip);
    SDL_RenderSetClipRect(out_, &clip);
}

void SdlRenderer::visit(engine::Node* node, const engine::AffineTransform& parent, float parentOpacity,
                        Walk& walk) {
    if (!node->isVisible()) return;
    const engine::AffineTransform world = parent.concat(node->nodeToParentTransform());
    const float opacity = parentOpacity * static_cast<float>(node->getOpacity()) / 255.f;

    bool clipped = false;
    if (auto* sv = dynamic_cast<const engine::ScrollView*>(node); sv && sv->isClippingEnabled()) {
        const engine::Size cs = sv->getContentSize();
        const engine::Vec2 corners[4] = {world.apply({0, 0}), world.apply({cs.width, 0}),
                                         world.apply({0, cs.height}), world.apply({cs.width, cs.height})};
        float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
        for (const auto& c : corners) {
            x0 = std::min(x0, c.x);
            x1 = std::max(x1, c.x);
            y0 = std::min(y0, c.y);
            y1 = std::max(y1, c.y);
        }
        const int ix = static_cast<int>(std::floor(x0)), iy = static_cast<int>(std::floor(y0));
        pushClip({ix, iy, static_cast<int>(std::ceil(x1)) - ix, static_cast<int>(std::ceil(y1)) - iy}, walk);
        clipped = true;
    }

    // Children are kept in z-order; a negative z draws under its parent.
    const auto& children = node->getChildren();
    std::vector<engine::Node*> sorted;
    const std::vector<engine::Node*>* order = &children;
    auto byZ = [](const engine::Node* a, const engine::Node* b) {
        return a->getLocalZOrder() < b->getLocalZOrder();
    };
    if (!std::is_sorted(children.begin(), children.end(), byZ)) {
        sorted = children;
        std::stable_sort(sorted.begin(), sorted.end(), byZ);
        order = &sorted;
    }
    std::size_t i = 0;
    for (; i < order->size() && (*order)[i]->getLocalZOrder() < 0; ++i)
        visit((*order)[i], world, opacity, walk);
    if (auto* s = dynamic_cast<const engine::Sprite*>(node)) {
        drawSprite(s, world, opacity);
    } else if (auto* l = dynamic_cast<const engine::Label*>(node)) {
        drawLabel(l, world, opacity);
    }
    for (; i < order->size(); ++i) visit((*order)[i], world, opacity, walk);

    if (clipped) {
        walk.clips.pop_back();
        if (walk.clips.empty())
            SDL_RenderSetClipRect(out_, nullptr);
        else
            SDL_RenderSetClipRect(out_, &walk.clips.back());
    }
}

const SdlRenderer::Image* SdlRenderer::image(const std::string& path) {
    auto it = images_.find(path);
    if (it == images_.end()) {
        Image img;
        if (SDL_Surface* surf = IMG_Load(path.c_str())) {
            img.texture = SDL_CreateTextureFromSurface(out_, surf);
            img.width = surf->w;
            img.height = surf->h;
            SDL_FreeSurface(surf);
            if (!img.texture)
                engine::log("desktop: cannot make a texture of %s: %s", path.c_str(), SDL_GetError());
        } else {
            engine::log("desktop: cannot load image %s: %s", path.c_str(), IMG_GetError());
        }
        if (img.texture) SDL_SetTextureScaleMode(img.texture, SDL_ScaleModeLinear);
        // A failed load is remembered (as an empty entry) so it is tried and logged once.
        it = images_.emplace(path, img).first;
    }
    return it->second.texture ? &it->second : nullptr;
}

void SdlRenderer::drawQuad(SDL_Texture* tex, int texW, int texH, const engine::AffineTransform& world,
                           const float quad[4], const float uv[8], SDL_Color color, bool additive) {
    if (color.a == 0) return;
    ++quads_;
    SDL_SetTextureBlendMode(tex, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    const bool uvTurned = uv[1] != uv[3];
    const float det = world.a * world.d - world.b * world.c;
    // Rotation and scale without shear or mirroring (the usual case) is a plain copy, which SDL draws
    // far faster than triangles in software.
    if (!uvTurned && det < 0 && std::fabs(world.a * world.c + world.b * world.d) <= 1e-4f * std::fabs(det)) {
        const float sx = std::hypot(world.a, world.b), sy = std::hypot(world.c, world.d);
        const engine::Vec2 mid = world.apply({(quad[0] + quad[2]) / 2, (quad[1] + quad[3]) / 2});
        const float dw = (quad[2] - quad[0]) * sx, dh = (quad[3] - quad[1]) * sy;
        const SDL_FRect dst{mid.x - dw / 2, mid.y - dh / 2, dw, dh};
        const float u0 = std::min(uv[0], uv[2]), u1 = std::max(uv[0], uv[2]);
        const float v0 = std::min(uv[1], uv[5]), v1 = std::max(uv[1], uv[5]);
        const SDL_Rect src{static_cast<int>(std::lround(u0)), static_cast<int>(std::lround(v0)),
                           static_cast<int>(std::lround(u1 - u0)), static_cast<int>(std::lround(v1 - v0))};
        int flip = SDL_FLIP_NONE;
        if (uv[0] > uv[2]) flip |= SDL_FLIP_HORIZONTAL;
        if (uv[1] > uv[5]) flip |= SDL_FLIP_VERTICAL;
        const double angle = std::atan2(world.b, world.a) * 180.0 / M_PI;
        SDL_SetTextureColorMod(tex, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(tex, color.a);
        if (std::fabs(angle) < 1e-3 && flip == SDL_FLIP_NONE)
            SDL_RenderCopyF(out_, tex, &src, &dst);
        else
            SDL_RenderCopyExF(out_, tex, &src, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    // quad: x0, y0, x1, y1 in node space (y up). Corners top-left, top-right, bottom-right, bottom-left.
    const engine::Vec2 corners[4] = {
        {quad[0], quad[3]}, {quad[2], quad[3]}, {quad[2], quad[1]}, {quad[0], quad[1]}};
    SDL_Vertex v[4];
    for (int k = 0; k < 4; ++k) {
        const engine::Vec2 p = world.apply(corners[k]);
        v[k].position = {p.x, p.y};
        v[k].color = color;
        v[k].tex_coord = {uv[2 * k] / static_cast<float>(texW), uv[2 * k + 1] / static_cast<float>(texH)};
    }
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    // SDL turns an axis-aligned quad into a plain copy and then loses texture coordinates that are
    // turned (rotated atlas frames); two separate triangles keep them.
    if (uvTurned) {
        SDL_RenderGeometry(out_, tex, v, 4, indices, 3);
        SDL_RenderGeometry(out_, tex, v, 4, indices + 3, 3);
    } else {
        SDL_RenderGeometry(out_, tex, v, 4, indices, 6);
    }
}

void SdlRenderer::drawSprite(const engine::Sprite* s, const engine::AffineTransform& world, float opacity) {
    const std::string& path = s->getTexturePath();
    if (path.empty()) return;
    const Image* img = image(path);
    if (!img) return;
    const engine::Size cs = s->getContentSize();
    if (cs.width <= 0 || cs.height <= 0) return;

    float quad[4];
    float rx = 0, ry = 0, w = static_cast<float>(img->width), h = static_cast<float>(img->height);
    bool rotated = false;
    if (const engine::SpriteFrame* f = s->getSpriteFrame()) {
        rotated = f->rotated;
        rx = f->rect.origin.x;
        ry = f->rect.origin.y;
        // The frame's size is the sprite's upright size; a rotated frame occupies h x w of the texture.
        w = f->rect.size.width;
        h = f->rect.size.height;
        const float ow = f->originalSize.width > 0 ? f->originalSize.width : w;
        const float oh = f->originalSize.height > 0 ? f->originalSize.height : h;
        const float kx = cs.width / ow, ky = cs.height / oh;
        const float x0 = ((ow - w) / 2 + f->offset.x) * kx, y0 = ((oh - h) / 2 + f->offset.y) * ky;
        quad[0] = x0;
        quad[1] = y0;
        quad[2] = x0 + w * kx;
        quad[3] = y0 + h * ky;
    } else {
        quad[0] = 0;
        quad[1] = 0;
        quad[2] = cs.width;
        quad[3] = cs.height;
    }
    // Image coordinates (y down) of the corners top-left, top-right, bottom-right, bottom-left.
    float u[4] = {0, w, w, 0}, v[4] = {0, 0, h, h};
    if (s->isFlippedX())
        for (float& x : u) x = w - x;
    if (s->isFlippedY())
        for (float& y : v) y = h - y;
    float uv[8];
    for (int k = 0; k < 4; ++k) {
        if (rotated) {
            // Stored turned 90 degrees clockwise: upright (u, v) sits at (h - v, u) in the texture.
            uv[2 * k] = rx + h - v[k];
            uv[2 * k + 1] = ry + u[k];
        } else {
            uv[2 * k] = rx + u[k];
            uv[2 * k + 1] = ry + v[k];
        }
    }
    drawQuad(img->texture, img->width, img->height, world, quad, uv, tint(s->getColor(), opacity),
             s->isAdditiveBlend());
}

const SdlRenderer::Text* SdlRenderer::text(const std::string& s, const std::string& fontPath, int px,
                                           int wrapPx, engine::HAlign align) {
    std::string key = fontPath;
    key += '\x1f';
    key += std::to_string(px);
    key += '\x1f';
    key += std::to_string(wrapPx);
    key += '\x1f';
    key += static_cast<char>('0' + static_cast<int>(align));
    key += '\x1f';
    key += s;
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        Text t;
        if (TTF_Font* f = fonts_ ? fonts_->font(fontPath, px) : nullptr) {
            TTF_SetFontWrappedAlign(f, ttfAlign(align));
            const SDL_Color white{255, 255, 255, 255};
            SDL_Surface* surf =
                TTF_RenderUTF8_Blended_Wrapped(f, s.c_str(), white, static_cast<Uint32>(wrapPx));
            if (surf) {
                t.texture = SDL_CreateTextureFromSurface(out_, surf);
                t.width = surf->w;
                t.height = surf->h;
                SDL_FreeSurface(surf);
                if (t.texture) SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
            }
        }
        it = texts_.emplace(std::move(key), t).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture ? &it->second : nullptr;
}

void SdlRenderer::drawLabel(const engine::Label* l, const engine::AffineTransform& world, float opacity) {
    const std::string& str = l->getString();
    if (str.empty() || !fonts_) return;
    const float scale = effectiveScale(world);
    if (scale <= 0.f) return;
    // Rendered at the size it shows on the target, so scaled labels stay sharp.
    const int px = std::clamp(static_cast<int>(std::lround(l->getFontSize() * scale)), 1, 512);
    const float pxPerPoint = static_cast<float>(px) / std::max(l->getFontSize(), 0.01f);
    const engine::Size box = l->getDimensions();
    const int wrapPx = box.width > 0 ? static_cast<int>(std::lround(box.width * pxPerPoint)) : 0;
    const std::string& fontPath = fonts_->resolve(l->getFont());
    const Text* t = text(str, fontPath, px, wrapPx, l->getHAlign());
    if (!t) return;

    const engine::Size cs = l->getContentSize();
    const float bw = static_cast<float>(t->width) / pxPerPoint,
                bh = static_cast<float>(t->height) / pxPerPoint;
    float x0 = 0, y0 = 0;
    switch (l->getHAlign()) {
        case engine::HAlign::Left:
            x0 = 0;
            break;
        case engine::HAlign::Center:
            x0 = (cs.width - bw) / 2;
            break;
        case engine::HAlign::Right:
            x0 = cs.width - bw;
            break;
    }
    switch (l->getVAlign()) {
        case engine::VAlign::Top:
            y0 = cs.height - bh;
            break;
        case engine::VAlign::Center:
            y0 = (cs.height - bh) / 2;
            break;
        case engine::VAlign::Bottom:
            y0 = 0;
            break;
    }
    const float quad[4] = {x0, y0, x0 + bw, y0 + bh};
    const float tw = static_cast<float>(t->width), th = static_cast<float>(t->height);
    const float uv[8] = {0, 0, tw, 0, tw, th, 0, th};
    drawQuad(t->texture, t->width, t->height, world, quad, uv, tint(l->getColor(), opacity),
             l->isAdditiveBlend());
}

void SdlRenderer::fillRect(const SDL_FRect& r, SDL_Color c) {
    SDL_SetRenderDrawBlendMode(out_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(out_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(out_, &r);
}

void SdlRenderer::drawText(const std::string& s, int pixelSize, SDL_Color c, float x, float y,
                           engine::HAlign h) {
    if (s.empty() || !fonts_) return;
    const Text* t = text(s, fonts_->resolve(""), pixelSize, 0, h);
    if (!t) return;
    float left = x;
    if (h == engine::HAlign::Center) left = x - static_cast<float>(t->width) / 2;
    if (h == engine::HAlign::Right) left = x - static_cast<float>(t->width);
    const SDL_FRect dst{left, y, static_cast<float>(t->width), static_cast<float>(t->height)};
    SDL_SetTextureBlendMode(t->texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(t->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t->texture, c.a);
    SDL_RenderCopyF(out_, t->texture, nullptr, &dst);
}

}  // namespace desktop
