/*
 * Turns the live scene into one back-to-front list of textured quads in target pixels. Collect
 * resets the list, refreshes the root scales and sorts the enabled widgets; for each one it asks
 * Frame for a clip and a projection, adds its quads, then adds the draw sources that a
 * UIWidgetSort ties to it. Sources not drawn by then come last, on top of everything. Frame lives
 * for one call and caches projections by layer and clips by panel, so transforms must stay put
 * while it is in use.
 */
#include "engine/ui/UIDrawCollector.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/FrameRateSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawSource.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRevision.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/UIWidgetSort.h"

namespace engine {

namespace {

// World to target pixels (origin top-left) through one camera.
struct Projection {
    Vector3 position{0.0f};
    Quaternion inverseRotation = QuaternionIdentity();
    float pixelsPerUnit = 1.0f;
    float halfWidth = 0.0f, halfHeight = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f;
    float targetHeight = 0.0f;

    Vector2 operator()(const Vector3& world) const {
        const Vector3 o = inverseRotation * (world - position);
        // Camera-space units become logical pixels measured from the bottom-left. On a 1280x720
        // screen at 360 pixels per unit, the point (0, 1) in front of the camera gives x 640 and y
        // 720, which the flip below turns into row 0 of a 720-high target.
        const float x = o.x * pixelsPerUnit + halfWidth, y = o.y * pixelsPerUnit + halfHeight;
        return {x * scaleX, targetHeight - y * scaleY};
    }
};

struct Frame {
    DrawList& out;
    int width, height;
    std::unordered_map<int, Projection> projections;
    std::unordered_map<const UIPanel*, int> clips;  // clip index, or -1; -3 for "clipped away"

    // The returned reference stays valid while other layers are added, because unordered_map does
    // not move its elements when it grows.
    const Projection& ForLayer(int layer) {
        auto it = projections.find(layer);
        if (it != projections.end()) return it->second;
        Projection p;
        const float sw = float(Screen::width()), sh = float(Screen::height());
        p.halfWidth = sw * 0.5f;
        p.halfHeight = sh * 0.5f;
        // Stands when no camera shows the layer: a 720-pixel screen gives 360, so world y from -1
        // to 1 fills its height.
        p.pixelsPerUnit = sh * 0.5f;
        // Each axis stretches by itself: a 640-wide target for a 1280-wide screen halves x
        // whatever happens to y.
        p.scaleX = float(width) / sw;
        p.scaleY = float(height) / sh;
        p.targetHeight = float(height);
        if (const Camera* c = Camera::ForLayer(layer)) {
            p.position = c->GetTransform().Position();
            p.inverseRotation = glm::inverse(c->GetTransform().Rotation());
            p.pixelsPerUnit = c->PixelsPerUnit();
        }
        return projections.emplace(layer, p).first->second;
    }

    // Clip of a panel: the intersection of its own and every clipping panel's region above it.
    int ClipOf(const UIPanel* panel) {
        if (!panel) return -1;
        auto it = clips.find(panel);
        if (it != clips.end()) return it->second;
        bool any = false;
        // Starting from the whole target keeps the clip from reaching past its edges.
        float x0 = 0, y0 = 0, x1 = float(width), y1 = float(height);
        for (const UIPanel* p = panel; p;) {
            if (p->ClipsDrawing()) {
                const Projection& proj = ForLayer(p->GetSceneObject().Layer());
                // The region is the upright box around the projected corners, so a rotated panel
                // clips to its bounding box. Each panel is projected through its own layer, which
                // may differ from that of the panel inside it.
                float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
                for (const Vector3& c : p->WorldCorners()) {
                    const Vector2 s = proj(c);
                    minX = std::min(minX, s.x), maxX = std::max(maxX, s.x);
                    minY = std::min(minY, s.y), maxY = std::max(maxY, s.y);
                }
                x0 = std::max(x0, minX), y0 = std::max(y0, minY);
                x1 = std::min(x1, maxX), y1 = std::min(y1, maxY);
                any = true;
            }
            // The search resumes at the parent object, so the walk does not meet the same panel
            // again.
            const SceneObject* above = p->GetSceneObject().Parent();
            p = above ? UIPanel::Find(*above) : nullptr;
        }
        int index = -1;
        if (any) {
            // Edges are rounded, not the size, so panels sharing an edge also share the pixel
            // boundary: 10.4 to 20.6 becomes 10 to 21, a width of 11. An empty result must be -3,
            // since -1 would draw the widgets unclipped.
            const int ix0 = int(std::lround(x0)), iy0 = int(std::lround(y0));
            const int ix1 = int(std::lround(x1)), iy1 = int(std::lround(y1));
            index = (ix1 <= ix0 || iy1 <= iy0) ? -3 : out.AddClip({ix0, iy0, ix1 - ix0, iy1 - iy0});
        }
        // Remembering the result also means that each panel adds its clip to the list only once.
        clips.emplace(panel, index);
        return index;
    }

    // Adds a quad unless it lies wholly outside the target or its clip.
    void Add(std::shared_ptr<const Texture> texture, const std::array<Vector2, 4>& pos,
             const std::array<Vector2, 4>& uv, Color32 color, int clip, int frameRate = 0) {
        // The test uses the quad's bounding box, so a rotated quad may be kept although it shows
        // nothing, but a visible one is not dropped. Merely touching an edge counts as outside.
        float minX = pos[0].x, maxX = pos[0].x, minY = pos[0].y, maxY = pos[0].y;
        for (int i = 1; i < 4; ++i) {
            minX = std::min(minX, pos[i].x), maxX = std::max(maxX, pos[i].x);
            minY = std::min(minY, pos[i].y), maxY = std::max(maxY, pos[i].y);
        }
        float cx0 = 0, cy0 = 0, cx1 = float(width), cy1 = float(height);
        if (clip >= 0) {
            const PixelRect& c = out.clips[std::size_t(clip)];
            cx0 = float(c.x), cy0 = float(c.y), cx1 = float(c.x + c.w), cy1 = float(c.y + c.h);
        }
        if (maxX <= cx0 || minX >= cx1 || maxY <= cy0 || minY >= cy1) return;
        out.AddQuad(std::move(texture), pos, uv, color, clip, frameRate);
    }

    // Geometry of a source is projected through its own object's layer and gets clip -1, so panels
    // do not cut it. The scratch vector is emptied first and only lends its storage.
    void AddSource(DrawSource& source, std::vector<WorldQuad>& scratch) {
        scratch.clear();
        source.AppendWorldQuads(scratch);
        const Projection& proj = ForLayer(source.GetSceneObject().Layer());
        for (const WorldQuad& q : scratch) {
            std::array<Vector2, 4> pos, uv;
            for (int i = 0; i < 4; ++i) {
                pos[i] = proj(q.corners[i]);
                // Source quads count v from the bottom and the draw list from the top: 0.25
                // becomes 0.75.
                uv[i] = {q.uv[i].x, 1.0f - q.uv[i].y};
            }
            const Color32 c = Color32::From(q.color);
            if (c.a == 0) continue;
            Add(q.texture, pos, uv, c, -1);
        }
    }
};

// A widget with its panel keys and alpha read once, so that sorting does not fetch them again. The
// panel may be null.
struct Item {
    UIWidget* widget;
    const UIPanel* panel;
    int panelDepth;
    std::uint64_t panelOrder;
    float alpha;
};

}  // namespace

void UIDrawCollector::Collect(DrawList& out) {
    Collect(out, Screen::width(), Screen::height());
}

DrawList UIDrawCollector::Collect() {
    DrawList list;
    Collect(list);
    return list;
}

void UIDrawCollector::Collect(DrawList& out, int targetWidth, int targetHeight) {
    out.Clear();
    out.width = targetWidth;
    out.height = targetHeight;
    out.revision = detail::UIRevision();
    const auto cameras = Camera::allCameras();
    out.clearColor =
        cameras.empty() ? Color32{0, 0, 0, 255} : Color32::From(cameras.front()->BackgroundColor());
    // Must run before any transform is read below, so that the quads use current scales.
    UIRoot::UpdateAllScales();

    Frame frame{out, targetWidth, targetHeight, {}, {}};

    std::vector<Item> items;
    items.reserve(UIWidget::All().size());
    for (UIWidget* w : UIWidget::All()) {
        if (!w->IsActiveAndEnabled()) continue;
        const UIPanel* panel = w->Panel();
        // A disabled panel hides its widgets, whereas a widget with no panel at all still draws.
        if (panel && !panel->IsActiveAndEnabled()) continue;
        // Widgets outside any panel draw as though in one of depth 0 made before all others.
        items.push_back(
            {w, panel, panel ? panel->Depth() : 0, panel ? panel->CreationOrder() : 0, w->FinalAlpha()});
    }
    // Panel keys come first, so a widget of depth 50 in a panel of depth 0 is drawn before one of
    // depth 0 in a panel of depth 1, and panels of equal depth do not interleave. Creation order
    // settles ties because std::sort does not keep equal items in place.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.panelDepth != b.panelDepth) return a.panelDepth < b.panelDepth;
        if (a.panelOrder != b.panelOrder) return a.panelOrder < b.panelOrder;
        if (a.widget->Depth() != b.widget->Depth()) return a.widget->Depth() < b.widget->Depth();
        return a.widget->CreationOrder() < b.widget->CreationOrder();
    });

    // A multimap, since several sorts may name the same widget.
    std::unordered_multimap<const UIWidget*, UIWidgetSort*> sorts;
    for (UIWidgetSort* s : UIWidgetSort::All()) {
        if (s->IsActiveAndEnabled() && s->WidgetInFront) sorts.emplace(s->WidgetInFront.Get(), s);
    }
    // Makes each source draw once, even when it lies below two sorts.
    std::unordered_set<const DrawSource*> drawnSources;
    std::vector<WorldQuad> sourceQuads;
    std::vector<UIWidget::LocalQuad> local;

    for (const Item& item : items) {
        UIWidget& w = *item.widget;
        engine::Color color = w.Color();
        // The final alpha replaces the colour's own alpha; it is not multiplied into it.
        color.a = item.alpha;
        const Color32 c32 = Color32::From(color);
        const int clip = frame.ClipOf(item.panel);
        // Only the widget's own quads are skipped here. Sources tied to it are still drawn below,
        // even if it is transparent or clipped away.
        if (c32.a > 0 && clip != -3) {
            local.clear();
            std::shared_ptr<const Texture> texture = w.DrawnTexture();
            if (texture) w.Fill(local);
            if (!local.empty()) {
                const Matrix4 m = w.GetTransform().LocalToWorldMatrix();
                // The panel's layer chooses the camera, so a widget on another layer still lands
                // where its panel does.
                const Projection& proj = frame.ForLayer(item.panel ? item.panel->GetSceneObject().Layer()
                                                                   : w.GetSceneObject().Layer());
                // The nearest animating component above decides how often the widget's changes
                // need showing.
                const FrameRateSource* source = w.GetSceneObject().GetComponentInParent<FrameRateSource>();
                const int frameRate = source ? source->FrameRateNeeded() : 0;
                for (const auto& q : local) {
                    std::array<Vector2, 4> pos;
                    for (int i = 0; i < 4; ++i)
                        pos[i] = proj(Vector3(m * Vector4(q.position[i], 0.0f, 1.0f)));
                    frame.Add(texture, pos, q.uv, c32, clip, frameRate);
                }
            }
        }
        // Drawn straight after the widget, so these sources cover it and later widgets cover them.
        auto [first, last] = sorts.equal_range(&w);
        for (auto it = first; it != last; ++it) {
            for (DrawSource* s : it->second->GetComponentsInChildren<DrawSource>()) {
                if (!s->IsActiveAndEnabled() || !drawnSources.insert(s).second) continue;
                frame.AddSource(*s, sourceQuads);
            }
        }
    }

    // This also catches sources whose sort names a widget that is disabled or has a disabled
    // panel, as the loop above never reached it.
    std::vector<DrawSource*> rest;
    for (DrawSource* s : DrawSource::All()) {
        if (s->IsActiveAndEnabled() && !drawnSources.count(s)) rest.push_back(s);
    }
    std::sort(rest.begin(), rest.end(), [](const DrawSource* a, const DrawSource* b) {
        return a->CreationOrder() < b->CreationOrder();
    });
    for (DrawSource* s : rest) frame.AddSource(*s, sourceQuads);
}

void UIDrawCollector::DrawFrame(Renderer& renderer) {
    DrawList list;
    Collect(list);
    renderer.Draw(list);
}

// Collecting is done in full on every call, because the renderer needs the new list to compare.
bool UIDrawCollector::DrawFrameIfChanged(Renderer& renderer, bool exposed) {
    DrawList list;
    Collect(list);
    return renderer.DrawIfChanged(list, exposed);
}

}  // namespace engine
