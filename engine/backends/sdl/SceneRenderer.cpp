#include "engine/backends/sdl/SceneRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/backends/sdl/InverseMaskDrawing.h"
#include "engine/backends/sdl/RenderText.h"
#include "engine/backends/sdl/RenderTextureCache.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InverseMask.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTree.h"
#include "engine/world/Camera.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/SpriteRenderer.h"

namespace engine::sdl {
namespace {

SDL_Color ToSdl(Color c) {
    const auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Engine screen points have y up; SDL pixels have y down.
struct Flip {
    float height;
    SDL_FPoint operator()(Vector3 p) const { return {p.x, height - p.y}; }
};

// A quad from four SDL points in the order bottom left, top left, top right, bottom right; u runs
// left to right and v top to bottom.
void PushQuad(std::vector<SDL_Vertex>& v, std::vector<int>& idx, const SDL_FPoint (&p)[4], SDL_Color color,
              float u0 = 0, float u1 = 1, float v0 = 0, float v1 = 1) {
    const int base = static_cast<int>(v.size());
    const SDL_FPoint uv[4] = {{u0, v1}, {u0, v0}, {u1, v0}, {u1, v1}};
    for (int i = 0; i < 4; ++i) v.push_back({p[i], color, uv[i]});
    for (int i : {0, 1, 2, 0, 2, 3}) idx.push_back(base + i);
}

// A world item: a sprite or a particle system, with what orders it.
struct WorldItem {
    float z;
    int sortingOrder;
    std::size_t order;
    SpriteRenderer* sprite;
    ParticleSystem* particles;
};

}  // namespace

struct SceneRenderer::Impl {
    SDL_Renderer* renderer;
    RenderTextureCache textures;
    RenderText text;
    InverseMaskDrawing masks;
    Stats stats;
    std::vector<WorldItem> world;
    std::vector<ui::UiItem> ui;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    int width = 1;
    float height = 1;
    // The record pass: what a frame would draw, as bytes, so that an unchanged frame is not drawn again.
    bool recording = false;
    bool recordDirty = false;  // the frame draws something the record cannot hold (a mask)
    std::vector<std::uint8_t> record, lastRecord;
    bool hasLast = false;
    // Quads are counted by Submit in both passes, which walk the same scene alike. The record finds the
    // last quad that covers the whole target with opaque art at full alpha; the draw pass after it skips
    // every quad before that one, as none of their pixels would show.
    std::size_t submitted = 0;
    std::size_t cover = 0;       // found by the record
    std::size_t hiddenBelow = 0;  // skipped by the draw pass

    template <class T>
    void Note(const T& value) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&value);
        record.insert(record.end(), bytes, bytes + sizeof(T));
    }

    explicit Impl(SDL_Renderer* r) : renderer(r), textures(r), text(r), masks(r) {}

    // Runs the frame's drawing as a record; true when it differs from the last one recorded. New or
    // refilled textures count as a change, as their address alone does not tell their pixels.
    bool Changed(Runtime& runtime) {
        const std::uint64_t uploads = textures.Uploads(), made = text.Made();
        recording = true;
        recordDirty = false;
        record.clear();
        submitted = cover = 0;
        Note(width);
        DrawWorld(runtime, width, static_cast<int>(height));
        DrawUi(runtime);
        recording = false;
        const bool changed = !hasLast || recordDirty || uploads != textures.Uploads() || made != text.Made() ||
                             record != lastRecord;
        std::swap(record, lastRecord);
        hasLast = true;
        return changed;
    }

    // art, when given, is drawn in place of texture: through a copy at the drawn size where there is one,
    // else through its full-size texture, which is made only then (and freed once a frame does not draw it).
    void Submit(SDL_Texture* texture, const ImagePtr& art = nullptr) {
        const std::size_t index = submitted++;
        if (Unseen() || index < hiddenBelow) {
        } else if (recording) {
            // After a mask the passes no longer submit alike (the record leaves masked images out).
            if (!recordDirty && CoversTarget(art)) cover = index;
            if (art) Note(art->Id()), Note(art->Version());
            else Note(texture);
            Note(vertices.size());
            for (const SDL_Vertex& v : vertices) Note(v);
            Note(indices.size());
        } else if (vertices.size() == 4 && SubmitAsRect(texture, art)) {
        } else if (!vertices.empty()) {
            if (art) texture = textures.Get(art);
            if (texture || !art)
                SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                                   indices.data(), static_cast<int>(indices.size()));
        }
        vertices.clear();
        indices.clear();
    }

    // The box around the pending vertices, in target pixels.
    SDL_FRect Bounds() const {
        float left = vertices[0].position.x, right = left, top = vertices[0].position.y, bottom = top;
        for (const SDL_Vertex& v : vertices) {
            left = std::min(left, v.position.x), right = std::max(right, v.position.x);
            top = std::min(top, v.position.y), bottom = std::max(bottom, v.position.y);
        }
        return {left, top, right - left, bottom - top};
    }

    // True when the pending vertices would colour no pixel: wholly beyond one edge of the target
    // (whichever point of a pixel a rasterizer samples), or all at alpha 0, which blends to what is
    // there. They are neither drawn nor kept in the record, and their art needs no texture.
    bool Unseen() const {
        if (vertices.empty()) return false;
        if (std::all_of(vertices.begin(), vertices.end(), [](const SDL_Vertex& v) { return v.color.a == 0; }))
            return true;
        const SDL_FRect b = Bounds();
        return b.x + b.w < 0 || b.y + b.h < 0 || b.x >= static_cast<float>(width) || b.y >= height;
    }

    // The pending quad is an axis-aligned rect (in either winding), as PushQuad lays one out.
    bool Upright() const {
        const SDL_Vertex* v = vertices.data();
        return vertices.size() == 4 && v[0].position.x == v[1].position.x && v[2].position.x == v[3].position.x &&
               v[1].position.y == v[2].position.y && v[0].position.y == v[3].position.y;
    }

    // True when the pending quad replaces every pixel of the target: upright opaque art at full alpha is
    // drawn without blending, and a pixel's margin beyond each edge outlasts any rounding of its rect.
    bool CoversTarget(const ImagePtr& art) {
        if (!art || !Upright() || vertices[0].color.a != 255) return false;
        const SDL_FRect b = Bounds();
        return b.x <= -1 && b.y <= -1 && b.x + b.w >= static_cast<float>(width) + 1 && b.y + b.h >= height + 1 &&
               textures.IsOpaque(art);
    }

    // An upright quad goes through the rect blitters, which the software renderer runs many times
    // faster than its triangle path.
    bool SubmitAsRect(SDL_Texture* texture, const ImagePtr& art) {
        if (!Upright()) return false;
        const SDL_Vertex* v = vertices.data();
        const SDL_Color c = v[0].color;
        const SDL_FRect dst = Bounds();
        if (!texture && !art) {
            SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(renderer, &dst);
            return true;
        }
        // Mirrored by a negative scale or by the sprite's own flip: the quad's u or v runs backwards on screen.
        const bool flipX = (v[2].position.x < v[0].position.x) != (v[2].tex_coord.x < v[0].tex_coord.x);
        const bool flipY = (v[1].position.y > v[0].position.y) != (v[1].tex_coord.y > v[0].tex_coord.y);
        const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_Rect part;
        bool whole = !SourceRect(texture, art, part);
        // The blitters take the whole-pixel size the cast gives; at that size the copy blits unscaled.
        if (SDL_Texture* sized =
                textures.GetSized(art, whole ? nullptr : &part, static_cast<int>(dst.w), static_cast<int>(dst.h))) {
            texture = sized;
            whole = true;
        } else if (art && !(texture = textures.Get(art))) {
            return true;
        }
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        // Blending opaque pixels at full alpha gives the source pixels: the copy is the same, and faster.
        const bool opaque = c.a == 255 && art && textures.IsOpaque(art);
        SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderCopyExF(renderer, texture, whole ? nullptr : &part, &dst, 0, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
        return true;
    }

    // The pixels of art (else of texture) the pending quad's coordinates span; false when that is the whole.
    bool SourceRect(SDL_Texture* texture, const ImagePtr& art, SDL_Rect& part) const {
        const SDL_Vertex* v = vertices.data();
        const float u0 = std::min(v[0].tex_coord.x, v[2].tex_coord.x), u1 = std::max(v[0].tex_coord.x, v[2].tex_coord.x);
        const float v0 = std::min(v[0].tex_coord.y, v[1].tex_coord.y), v1 = std::max(v[0].tex_coord.y, v[1].tex_coord.y);
        if (u0 <= 0 && v0 <= 0 && u1 >= 1 && v1 >= 1) return false;
        int w = art ? art->Width() : 0, h = art ? art->Height() : 0;
        if (!art) SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        const auto at = [](float t, int size) { return static_cast<int>(std::lround(t * static_cast<float>(size))); };
        part = {at(u0, w), at(v0, h), at(u1, w) - at(u0, w), at(v1, h) - at(v0, h)};
        return true;
    }

    void CollectWorld(SceneObject& object) {
        if (!object.ActiveSelf()) return;
        for (const auto& c : object.Components()) {
            if (auto* canvas = ComponentCast<ui::Canvas>(c.get()); canvas && canvas->Enabled()) return;
        }
        for (const auto& c : object.Components()) {
            if (!c->Enabled()) continue;
            const float z = object.GetTransform().Position().z;
            if (auto* s = ComponentCast<SpriteRenderer>(c.get()); s && s->GetSprite())
                world.push_back({z, s->SortingOrder(), world.size(), s, nullptr});
            else if (auto* p = ComponentCast<ParticleSystem>(c.get()); p && !p->Particles().empty())
                world.push_back({z, 0, world.size(), nullptr, p});
        }
        for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectWorld(object.Child(i));
    }

    void DrawWorld(Runtime& runtime, int width, int height) {
        const auto& cameras = ComponentRegistry<Camera>::Of(runtime).Items();
        const Camera* camera = cameras.empty() ? nullptr : cameras.front();
        const SDL_Color clear = ToSdl(camera ? camera->BackgroundColor() : Color::Black());
        if (recording) {
            Note(clear);
        } else {
            SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, 255);
            SDL_RenderClear(renderer);
        }
        if (!camera) return;
        world.clear();
        for (const auto& scene : runtime.LoadedScenes())
            for (const auto& root : scene->Roots()) CollectWorld(*root);
        for (const auto& root : runtime.KeptScene().Roots()) CollectWorld(*root);
        // Far (large z) first; then sorting order; then hierarchy order.
        std::stable_sort(world.begin(), world.end(), [](const WorldItem& a, const WorldItem& b) {
            if (a.z != b.z) return a.z > b.z;
            return a.sortingOrder < b.sortingOrder;
        });
        const Camera::Projection projection = camera->GetProjection(width, height);
        for (const WorldItem& item : world) {
            if (item.sprite) DrawSprite(*item.sprite, projection);
            if (item.particles) DrawParticles(*item.particles, &projection);
        }
    }

    void DrawSprite(const SpriteRenderer& renderer, const Camera::Projection& projection) {
        const Sprite& sprite = *renderer.GetSprite();
        if (!sprite.GetImage()) return;
        const Vector2 size = sprite.Size(), pivot = sprite.Pivot();
        const float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y, x1 = x0 + size.x, y1 = y0 + size.y;
        if (renderer.DrawMode() == SpriteDrawMode::Sliced && !sprite.Border().IsZero())
            return DrawSlicedSprite(renderer, {x0, y0, size.x, size.y}, projection);
        const Vector3 local[4] = {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}};
        const engine::WorldPose pose = renderer.Transform().World();
        SDL_FPoint p[4];
        for (int i = 0; i < 4; ++i) p[i] = Flip{height}(projection.ToScreen(pose.ToWorld(local[i])));
        const bool flip = renderer.FlipX();
        PushQuad(vertices, indices, p, ToSdl(renderer.GetColor()), flip ? 1.0f : 0.0f, flip ? 0.0f : 1.0f);
        Submit(nullptr, sprite.GetImage());
        ++stats.sprites;
    }

    // The pieces are laid out in the scaled sprite's own plane, so the border is 1 / pixels-per-unit
    // world units a pixel whatever the scale; corners on whole pixels, as for sliced UI images.
    void DrawSlicedSprite(const SpriteRenderer& renderer, SliceRect local, const Camera::Projection& projection) {
        const Sprite& sprite = *renderer.GetSprite();
        const engine::WorldPose pose = renderer.Transform().World();
        const float sx = std::fabs(pose.scale.x), sy = std::fabs(pose.scale.y);
        const SliceRect scaled{local.x * sx, local.y * sy, local.width * sx, local.height * sy};
        DrawSlices(SliceSprite(sprite, scaled, 1 / sprite.PixelsPerUnit()), sprite.GetImage(),
                   ToSdl(renderer.GetColor()), [&](Vector3 local) {
                       return Flip{height}(projection.ToScreen(pose.position + pose.rotation * local));
                   });
        ++stats.sprites;
    }

    // Each piece on its own, so an upright one still takes the rect blitter. Corners on whole pixels, so
    // neighbouring pieces meet without a gap or a doubled seam. toScreen maps a point of the pieces'
    // plane to the screen.
    template <class ToScreen>
    void DrawSlices(const std::vector<SpriteSlice>& slices, const ImagePtr& art, SDL_Color color, ToScreen toScreen) {
        const auto w = static_cast<float>(art->Width()), h = static_cast<float>(art->Height());
        for (const SpriteSlice& slice : slices) {
            const SliceRect& r = slice.target;
            const SliceRect& s = slice.source;
            const Vector3 corners[4] = {{r.x, r.y, 0}, {r.x, r.y + r.height, 0}, {r.x + r.width, r.y + r.height, 0},
                                        {r.x + r.width, r.y, 0}};
            SDL_FPoint p[4];
            for (int i = 0; i < 4; ++i) {
                p[i] = toScreen(corners[i]);
                p[i] = {std::round(p[i].x), std::round(p[i].y)};
            }
            PushQuad(vertices, indices, p, color, s.x / w, (s.x + s.width) / w, s.y / h, (s.y + s.height) / h);
            Submit(nullptr, art);
        }
    }

    // World particles go through the camera; UI particles are already in screen pixels.
    void DrawParticles(const ParticleSystem& system, const Camera::Projection* projection, float alpha = 1) {
        SDL_Texture* dot = textures.Dot();
        if (!dot) return;
        const engine::Transform& t = system.Transform();
        const float scale = std::fabs(t.LossyScale().x);
        const float toPixels = projection ? projection->pixelsPerUnit : 1.0f;
        for (const auto& particle : system.Particles()) {
            Vector3 centre = t.TransformPoint({particle.position.x, particle.position.y, 0});
            if (projection) centre = projection->ToScreen(centre);
            const SDL_FPoint c = Flip{height}(centre);
            const float r = particle.size * scale * toPixels * 0.5f;
            const SDL_FPoint p[4] = {{c.x - r, c.y + r}, {c.x - r, c.y - r}, {c.x + r, c.y - r}, {c.x + r, c.y + r}};
            Color color = particle.color;
            color.a *= alpha;
            PushQuad(vertices, indices, p, ToSdl(color));
            ++stats.particles;
        }
        Submit(dot);
    }

    void DrawUi(Runtime& runtime) {
        ui::CollectUiItems(runtime, ui);
        for (const ui::UiItem& item : ui) {
            if (item.particles) DrawParticles(*item.particles, nullptr, item.group.alpha);
            if (auto* image = ComponentCast<ui::Image>(item.graphic)) DrawImageOrMasked(*image, item.group.alpha);
            if (auto* label = ComponentCast<ui::Label>(item.graphic)) DrawLabel(*label, item.group.alpha);
        }
    }

    // Maps local rect corners of a UI object to SDL points.
    void Corners(const engine::Transform& t, float x0, float y0, float x1, float y1, SDL_FPoint (&p)[4]) {
        const Vector3 local[4] = {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}};
        for (int i = 0; i < 4; ++i) p[i] = Flip{height}(t.TransformPoint(local[i]));
    }

    static Color ImageColor(ui::Image& image, float groupAlpha) {
        Color color = image.GetColor();
        if (auto* button = image.Object().GetComponent<ui::Button>()) color = Times(color, button->Tint());
        color.a *= groupAlpha;
        return color;
    }

    void DrawImageOrMasked(ui::Image& image, float groupAlpha) {
        const auto* mask = image.Object().GetComponent<ui::InverseMask>();
        const ui::Image* shape = mask ? mask->ActiveShape() : nullptr;
        const Color color = ImageColor(image, groupAlpha);
        if (!shape || color.a <= 0) return DrawImage(image, groupAlpha);
        if (recording) {
            recordDirty = true;
            return;
        }
        masks.Draw(image, color, *shape, width, static_cast<int>(height), [&] { DrawImage(image, groupAlpha); });
    }

    void DrawImage(ui::Image& image, float groupAlpha) {
        const Color color = ImageColor(image, groupAlpha);
        if (color.a <= 0) return;
        ui::Rect r = image.Rect().GetRect();
        const SpritePtr& sprite = image.GetSprite();
        if (sprite && !sprite->GetImage()) return;
        if (image.DrawsSliced()) return DrawSliced(image, r, ToSdl(color));
        if (sprite && image.PreserveAspect()) r = FitAspect(r, sprite->Size());
        SDL_FPoint p[4];
        Corners(image.Transform(), r.x, r.y, r.x + r.width, r.y + r.height, p);
        PushQuad(vertices, indices, p, ToSdl(color));
        Submit(nullptr, sprite ? sprite->GetImage() : nullptr);
        ++stats.images;
    }

    void DrawSliced(const ui::Image& image, ui::Rect r, SDL_Color color) {
        const engine::Transform& t = image.Transform();
        DrawSlices(image.Slices(r), image.GetSprite()->GetImage(), color,
                   [&](Vector3 local) { return Flip{height}(t.TransformPoint(local)); });
        ++stats.images;
    }

    static ui::Rect FitAspect(ui::Rect r, Vector2 spriteSize) {
        if (spriteSize.x <= 0 || spriteSize.y <= 0 || r.width <= 0 || r.height <= 0) return r;
        const float scale = std::min(r.width / spriteSize.x, r.height / spriteSize.y);
        const float w = spriteSize.x * scale, h = spriteSize.y * scale;
        return {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
    }

    void DrawLabel(ui::Label& label, float groupAlpha) {
        Color color = label.GetColor();
        color.a *= groupAlpha;
        if (color.a <= 0 || label.Text().empty()) return;
        const engine::Transform& t = label.Transform();
        const Vector3 scale = t.LossyScale();
        const float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
        if (sx <= 0 || sy <= 0) return;
        const ui::Rect r = label.Rect().GetRect();
        const int wrap = label.WordWrap() ? static_cast<int>(std::lround(r.width * sx)) : 0;
        const int pixelSize = static_cast<int>(std::lround(label.FontSize() * sy));
        const RenderText::Block* block = text.Get(label.Text(), pixelSize, wrap, label.HorizontalSlot());
        if (!block) return;
        const float w = static_cast<float>(block->width) / sx, h = static_cast<float>(block->height) / sy;
        const int hs = label.HorizontalSlot(), vs = label.VerticalSlot();
        const float x0 = hs == 0 ? r.x : (hs == 1 ? r.x + (r.width - w) * 0.5f : r.x + r.width - w);
        const float y0 = vs == 0 ? r.y + r.height - h : (vs == 1 ? r.y + (r.height - h) * 0.5f : r.y);
        SDL_FPoint p[4];
        Corners(t, x0, y0, x0 + w, y0 + h, p);
        // Whole pixels keep small text crisp on the software renderer.
        for (auto& q : p) q = {std::round(q.x), std::round(q.y)};
        PushQuad(vertices, indices, p, ToSdl(color));
        Submit(block->texture);
        ++stats.labels;
    }
};

SceneRenderer::SceneRenderer(SDL_Renderer* renderer) : _impl(std::make_unique<Impl>(renderer)) {}
SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::Draw(Runtime& runtime, int width, int height) { Render(runtime, width, height, false); }

bool SceneRenderer::DrawIfChanged(Runtime& runtime, int width, int height) {
    return Render(runtime, width, height, true);
}

void SceneRenderer::Invalidate() { _impl->hasLast = false; }

bool SceneRenderer::Render(Runtime& runtime, int width, int height, bool skipUnchanged) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    const int oldWidth = Screen::Width(), oldHeight = Screen::Height();
    const bool resized = oldWidth != width || oldHeight != height;
    if (resized) Screen::SetSize(width, height);
    _impl->width = width;
    _impl->height = static_cast<float>(height);
    if (!skipUnchanged) _impl->hasLast = false;  // the record no longer tells what the target holds
    const bool draw = !skipUnchanged || _impl->Changed(runtime);
    if (draw) {
        _impl->stats = {};
        _impl->submitted = 0;
        _impl->hiddenBelow = skipUnchanged ? _impl->cover : 0;  // only a record, just made, knows the cover
        SDL_SetRenderDrawBlendMode(_impl->renderer, SDL_BLENDMODE_BLEND);
        _impl->DrawWorld(runtime, width, height);
        _impl->DrawUi(runtime);
        _impl->text.EndFrame();
        _impl->masks.EndFrame();
        _impl->textures.Prune();
        _impl->hiddenBelow = 0;
    }
    if (resized) {
        Screen::SetSize(oldWidth, oldHeight);
        ui::RootCanvasesInDrawOrder(runtime);  // back to the real screen
    }
    return draw;
}

const SceneRenderer::Stats& SceneRenderer::LastFrame() const { return _impl->stats; }
std::size_t SceneRenderer::CachedTextures() const { return _impl->textures.Count(); }
std::size_t SceneRenderer::SizedCopies() const { return _impl->textures.SizedCount(); }

}  // namespace engine::sdl
