#pragma once
// One card of the memory grid: its body (Background: "card_back" face down, "card_face" face up), the
// picture on its face (Item, hidden while the card is face down) and its movements:
//
//   turn      0.6 s: the card narrows to an edge in 0.3 s and widens again; back and face swap at the
//             edge. IsClosed changes at once when the turn is asked for.
//   vanish    0.4 s: a found pair shrinks to 40 % and fades out; the callback runs 500 ms after that.
//   pop-in    0.4 s: a card of a new grid grows from 40 % and fades in after 0.1 s (only when the card
//             was initialised with animateOnInit).
//
// IsAnimated is set while any of them runs; the page ignores taps meanwhile. A turn asked for while
// the card still moves only changes IsClosed.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine {
class BoxCollider;
class Texture;
class UISprite;
class UITexture;
}  // namespace engine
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

class MediaPlayer;

class Card : public engine::Component {
  public:
    static constexpr const char* BackSprite = "card_back";
    static constexpr const char* FaceSprite = "card_face";

    bool IsAnimated = false;
    bool IsClosed = true;
    bool IsSolved = false;
    engine::Handle<engine::UISprite> Background;
    engine::Handle<engine::BoxCollider> Collider;
    engine::Handle<QuillfernLib::Pages::UIButtonSimple> ButtonSimple;
    engine::Handle<engine::UITexture> Item;
    // The pair key: both cards of a pair have the same one.
    std::string Answer;

    // Shows `imagePath` on the face (giving back the picture shown before), face down, not solved.
    void Init(const std::string& imagePath, const std::string& answer, bool animateOnInit);
    // The pop-in, when the card was initialised with animateOnInit; otherwise nothing.
    void ShowInitAnimation();
    // Plays the turn sound and turns the card face up; `callback` (may be empty) runs when it lies flat.
    void StartOpenAnimation(std::function<void()> callback);
    // Turns the card face down, silently.
    void StartCloseAnimation();
    // Marks the card solved, plays the vanish sound and vanishes; `callback` (may be empty) runs
    // 500 ms after the card has gone.
    void StartFinalAnimation(std::function<void()> callback);

    // The picture path given to Init.
    const std::string& ImagePath() const { return _imagePath; }

    const engine::FieldTable& Fields() const override;

  protected:
    void Awake() override;
    void OnDisable() override;

  private:
    void AnimateCard(bool isClose, std::function<void()> callback);
    QuillfernLib::Animations::Storyboard& ReplaceStoryboard();
    QuillfernLib::Timer::DispatcherTimer& ReplaceTimer(
        engine::Handle<QuillfernLib::Timer::DispatcherTimer>& timer, int milliseconds);
    void SetAlpha(float alpha);
    void SetScale(float scale);
    void GiveBackPicture();

    std::string _imagePath;
    engine::Handle<QuillfernLib::Animations::Storyboard> _storyboard;
    engine::Handle<QuillfernLib::Timer::DispatcherTimer> _delayCallbackTimer;
    engine::Handle<QuillfernLib::Timer::DispatcherTimer> _showItemTimer;
    bool _animateOnInit = false;
    MediaPlayer* _mediaPlayer = nullptr;
    engine::Subscriptions _subscriptions;
};

}  // namespace game
