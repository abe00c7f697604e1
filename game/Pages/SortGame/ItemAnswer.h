#pragma once
// An everyday object standing on the ground with its shadow. The piece's own local position is its
// slot, in game units; the picture (Item, pivot at its bottom centre) moves relative to it, (0, 0)
// standing in the slot. The child drags the picture; it flies back to the slot or drops into a
// cabin, where it stays (it becomes a child of the cabin's gondola).
//
// Dragging keeps the whole picture inside 98 % of the screen (ScaledScreenSize, in game units, set
// by the page). The shadow stays on the ground under the picture and shrinks as the picture is
// lifted, vanishing at 400 units.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"

namespace engine {
class UITexture;
}
namespace QuillfernLib::Animations {
class Storyboard;
}
namespace QuillfernLib::Pages {
class UIButtonSimple;
}
namespace QuillfernLib::Timer {
class DispatcherTimer;
}

namespace game {

class Cabin;
class MediaPlayer;

class ItemAnswer : public engine::Component {
  public:
    static constexpr const char* PictureSize = "66";
    static constexpr int DropMilliseconds = 600;
    static constexpr int DropHopMilliseconds = 300;
    static constexpr float DropHopHeight = 150.0f;
    static constexpr int FlyBackMilliseconds = 1000;
    // Released farther than this from its slot, the object lands with a thud.
    static constexpr float ThudDistance = 100.0f;
    static constexpr int DraggedDepth = 35;
    static constexpr int LoadedDepth = 3;

    // The screen in game units, shared by every piece.
    static engine::Vector2 ScaledScreenSize;

    // Loaded into a cabin.
    bool IsSnapped = false;
    engine::Handle<QuillfernLib::Pages::UIButtonSimple> ButtonSimple;
    std::string ShapeName;
    std::string ObjectName;
    engine::Handle<engine::UITexture> Item;
    engine::Handle<engine::UITexture> Shadow;
    bool IsAnimationRun = false;
    engine::AnimationCurve MoveToStartCurve;

    // Shows the object `objectName` of the shape `shapeName`, standing in its slot.
    void Init(const std::string& shapeName, const std::string& objectName);
    // Gives back both pictures.
    void Unload();
    // Draws the picture above everything else of the game area, while it is dragged.
    void UpDepth();
    // Grows in from nothing in 0.25 s.
    void AppearanceAnimation();
    void StopAnimations();

    // Is the game point `p` on the object standing in its slot?
    bool IsNearly(const engine::Vector2& p) const;
    // The picture's position minus `p`: what keeps the picture where the finger took it.
    engine::Vector2 GetHook(const engine::Vector2& p) const;
    // Puts the picture at `p` (limited to the screen), the shadow under it.
    void MoveTo(const engine::Vector2& p);
    // `p` moved so that the picture stays inside 98 % of the screen.
    engine::Vector2 LimitPosition(engine::Vector2 p) const;
    // Puts the shadow under a picture at `p`.
    void MoveShadow(const engine::Vector2& p);
    // Is the picture over `box` (world positions within the snap distance)?
    bool IsNearlyBox(const engine::Transform& box) const;
    // Loads the object into `cabin` (the picture hops in, in 600 ms); `callback` runs when it has
    // landed.
    void DropToBox(Cabin& cabin, std::function<void()> callback);
    // Flies the picture back to its slot in 1 s.
    void AnimateToStart();

    const engine::FieldTable& Fields() const override;

  protected:
    void Awake() override;

  private:
    QuillfernLib::Animations::Storyboard& ReplaceStoryboard();
    engine::Vector2 PictureSizeOf() const;
    engine::Vector2 ItemPosition() const;
    void SetItemPosition(const engine::Vector2& p);

    engine::Handle<QuillfernLib::Animations::Storyboard> _storyboard;
    engine::Handle<QuillfernLib::Timer::DispatcherTimer> _dispatcherTimer;
    int _defaultDepth = 6;
    float _epsilonSnap = 0.1f;
    MediaPlayer* _mediaPlayer = nullptr;
    engine::Subscriptions _subscriptions;
};

}  // namespace game
