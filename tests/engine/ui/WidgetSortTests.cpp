// Geometry sources (particle systems) drawn in front of a chosen widget.

#include "WidgetTestScene.h"
#include "engine/render/DrawSource.h"
#include "engine/ui/UIWidgetSort.h"

using engine::Color32;

namespace {

// A square of one colour, `half` world units around its object.
class SquareSource : public engine::DrawSource {
  public:
    SquareSource(Color32 color, float half) : _color(color), _half(half) {}
    void AppendWorldQuads(std::vector<engine::WorldQuad>& out) override {
        engine::WorldQuad q;
        // Only the world position is used; turning or scaling the object does not change the
        // square.
        const engine::Vector3 p = GetTransform().Position();
        // Corners go bottom-left, top-left, top-right, bottom-right.
        q.corners = {p + engine::Vector3(-_half, -_half, 0), p + engine::Vector3(-_half, _half, 0),
                     p + engine::Vector3(_half, _half, 0), p + engine::Vector3(_half, -_half, 0)};
        q.color = _color.ToColor();
        out.push_back(q);
    }

  private:
    Color32 _color;
    float _half;
};

class WidgetSort : public uitest::WidgetScene {};

const Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

}  // namespace

TEST_F(WidgetSort, SourcesDrawRightAfterTheirWidget) {
    auto& back = AddSolid("Back", kRed, 120, 120);
    back.SetDepth(0);
    auto& front = AddSolid("Front", kGreen, 40, 40);
    front.SetDepth(10);
    auto& sparkles = engine::SceneObject::Create("Sparkles", root);
    auto& sort = sparkles.AddComponent<engine::UIWidgetSort>();
    // The source sits on a child, so the sort component has to reach sources below its own object.
    engine::SceneObject::Create("System", &sparkles)
        .AddComponent<SquareSource>(kBlue, 0.5f);  // covers the screen height
    sort.WidgetInFront = &back;
    Draw();
    // The order is back, source, front: a source slots in between widgets of one panel.
    EXPECT_EQ(At(0, 0), kGreen) << "the later widget stays in front";
    // x = 40 lies outside the front square, which ends at 20, but inside the back one, which ends
    // at 60.
    EXPECT_EQ(At(40, 0), kBlue) << "in front of the chosen widget";
    // Changing the widget takes effect with the next frame.
    sort.WidgetInFront = &front;
    Draw();
    EXPECT_EQ(At(0, 0), kBlue);
}

TEST_F(WidgetSort, SourcesWithoutASortDrawAfterAllPanels) {
    auto& top = Add<engine::UIPanel>("Top");
    // Even a high panel depth does not lift its widgets above a source without a sort.
    top.SetDepth(100);
    AddSolid("Widget", kGreen, 120, 120, &top.GetSceneObject());
    auto& source = engine::SceneObject::Create("Loose", root).AddComponent<SquareSource>(kBlue, 0.1f);
    Draw();
    EXPECT_EQ(At(0, 0), kBlue);
    // A disabled source adds nothing to the frame, so the widget beneath shows again.
    source.SetEnabled(false);
    Draw();
    EXPECT_EQ(At(0, 0), kGreen);
}
