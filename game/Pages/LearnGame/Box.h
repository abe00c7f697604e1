#pragma once
// A box on the upper conveyor. It waits empty, shows the silhouette of the piece being dragged,
// receives a piece (SetShape), and in the robot turns it into its object (AnimateMakeShape): the
// cover (Progress) shrinks from 300 to 0 units and uncovers the object where the shape was. A
// finished box, parked, says its object's name when tapped (not again while the line still plays).
//
// IsAnimatoinStarted is set while the box rides (MoveAnimate) or transforms; a ride asked for
// meanwhile is ignored and its callback never runs.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine {
class UITexture;
class UIWidget;
}  // namespace engine
namespace QuillfernLib::Animations {
class Storyboard;
}
namespace QuillfernLib::Pages {
class UIButtonSimple;
class UIButtonSimpleBase;
}  // namespace QuillfernLib::Pages

namespace game {

class MediaPlayer;
class Shape;

class Box : public engine::Component {
  public:
    // The height of the cover before a transformation.
    static constexpr int ProgressFullHeight = 300;

    engine::Handle<engine::UITexture> ItemView;
    engine::Handle<engine::UITexture> ShapeView;
    engine::Handle<engine::UITexture> StaticShape;
    engine::Handle<engine::UITexture> Shadow;
    engine::Handle<engine::UITexture> Silhouette;
    // The box itself: any widget (the scene's is a picture).
    engine::Handle<engine::UIWidget> BoxView;
    engine::Handle<engine::UIWidget> Progress;
    bool IsEmpty = true;
    std::string ShapeName;
    std::string ObjectName;
    engine::Handle<QuillfernLib::Pages::UIButtonSimple> ButtonSimple;
    bool IsAnimatoinStarted = false;
    // Runs on every tap, spoken or not.
    std::function<void()> TapObjectAction;

    void MoveAnimate(float toX, std::function<void()> callback);
    void SetShape(const Shape& shape);
    void ShowSilhouette(const Shape& shape);
    void HideSilhouette();
    void AnimateMakeShape(const std::string& objectName, std::function<void()> callback);
    // Lets a finished box be tapped.
    void EnableButton();
    // A tap on the finished object.
    void OnTap();

    const engine::FieldTable& Fields() const override;

  protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

  private:
    void SetButtonCollider(bool enabled);
    QuillfernLib::Animations::Storyboard& ReplaceStoryboard();

    engine::Handle<QuillfernLib::Animations::Storyboard> _storyboard;
    // Game time (seconds) before which a tap says nothing.
    float _nextSoundTime = 0.0f;
    engine::Handle<QuillfernLib::Animations::Storyboard> _silhouetteStoryboard;
    MediaPlayer* _mediaPlayer = nullptr;
    engine::Subscriptions _subscriptions;
};

}  // namespace game
