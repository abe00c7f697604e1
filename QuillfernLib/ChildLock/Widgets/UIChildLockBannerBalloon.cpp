/*
 * Draws the balloon beside the held button and builds the fade that removes it. DrawBanner puts
 * the balloon under the button's transform, sizes it against the screen and picks one of four
 * placements from the signs of the button's world position. The placement sets the rotations and,
 * through _getYPosition, the edge of the button that the balloon is measured from.
 * CreateHideAnimation builds the fade without starting it, and the end of the fade kills the
 * balloon. Init must run first, because both work on the panel it finds.
 */
#include "QuillfernLib/ChildLock/Widgets/UIChildLockBannerBalloon.h"

#include <chrono>
#include <string>

#include "QuillfernLib/Animations/DoubleAnimation.h"
#include "QuillfernLib/Animations/Storyboard.h"
#include "QuillfernLib/ChildLock/UIButtonLockableBase.h"
#include "QuillfernLib/Timer/DispatcherTimer.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"

namespace QuillfernLib::ChildLock {

namespace {
constexpr std::chrono::milliseconds kFadeDuration{700};

// Corner 0 is the bottom left, 1 the top left and 2 the top right, so the y of corners 0 and 1
// gives the two horizontal edges.
float BottomEdge(const engine::UIWidget& w) {
    return w.WorldCorners()[0].y;
}
float TopEdge(const engine::UIWidget& w) {
    return w.WorldCorners()[1].y;
}
}  // namespace

void UIChildLockBannerBalloon::Init() {
    _panel = GetComponent<engine::UIPanel>();
    if (!_panel) {
        engine::Log::Error(TypeName() + ": there is no UIPanel attached to the balloon.");
        // _isInitialized stays unset on this path.
        return;
    }
    _panel->SetAlpha(1.0f);
    PrepareTimerBeforeHide();
    _getYPosition = BottomEdge;
    _isInitialized = true;
}

void UIChildLockBannerBalloon::DrawBanner(UIButtonLockableBase& button) {
    engine::Transform& balloon = GetTransform();
    engine::Transform& parent = button.GetTransform();
    balloon.SetParent(&parent, /*worldPositionStays=*/true);

    // The same size relative to the screen's width, whatever the button's own scale.
    const float parentScale = parent.LossyScale().x;
    // Read after SetParent, so this is the root of the tree the button belongs to.
    const float rootScale = GetSceneObject().Root().GetTransform().LocalScale().x;
    float s =
        static_cast<float>(engine::Screen::width()) / DefaultScreenSize.x * DefaultLocalScale.x * rootScale;
    // Cancels the scale inherited from the button. With a screen twice the default width, a
    // default scale of 1, a root scale of 0.5 and a parent scale of 0.25, s is 2 * 1 * 0.5 / 0.25
    // = 4, and 4 * 0.25 gives a world scale of 1. A parent scale of zero is left out, as it cannot
    // be divided by.
    if (parentScale != 0.0f) s /= parentScale;
    balloon.SetLocalScale({s, s, s});

    _panel->SetDepth(engine::UIPanel::NextUnusedDepth());
    // A fade that had already begun may have left the panel partly transparent.
    _panel->SetAlpha(1.0f);

    const engine::Vector3 at = parent.Position();
    // World zero counts as the middle of the screen and belongs to the right and to the top: a
    // button at (0, 0) gets the right-top placement, one at (-1, 0) the left-top one.
    if (at.x >= 0.0f && at.y >= 0.0f) {
        MakeRightTop();
    } else if (at.x >= 0.0f) {
        MakeRightBottom();
    } else if (at.y >= 0.0f) {
        MakeLeftTop();
    } else {
        MakeLeftBottom();
    }

    const auto* widget = button.GetComponent<engine::UIWidget>();
    if (!widget) {
        engine::Log::Error(TypeName() + ": '" + button.Name() + "' has no widget to place the balloon by.");
        // Without a widget there are no edges to measure, so the balloon goes to the button's own
        // position and ChildLockBannerShift is not applied.
        balloon.SetPosition({at.x, at.y, 0.0f});
        return;
    }
    const auto corners = widget->WorldCorners();
    const float left = corners[0].x;
    const float right = corners[2].x;
    const float bottom = corners[0].y;
    const float top = corners[1].y;
    const float width = right - left;
    // The shift is in fractions of the button's size. With left 2, right 6 and a shift x of 0.25,
    // x is 2 + 2 + 1 = 5; with bottom 1, top 3, a top placement and a shift y of -0.5, y is 1 + 2
    // * -0.5 = 0.
    balloon.SetPosition({left + width * 0.5f + width * button.ChildLockBannerShift.x,
                         _getYPosition(*widget) + (top - bottom) * button.ChildLockBannerShift.y, 0.0f});
}

void UIChildLockBannerBalloon::SetRotations(const engine::Vector3& balloon, const engine::Vector3& background,
                                            const engine::Vector3& text) {
    GetTransform().SetLocalEulerAngles(balloon);
    if (auto* t = Background.Get()) t->SetLocalEulerAngles(background);
    if (auto* t = Text.Get()) t->SetLocalEulerAngles(text);
}

void UIChildLockBannerBalloon::MakeLeftTop() {
    SetRotations({0, 0, 0}, {0, 0, 0}, {0, 0, 0});
    _getYPosition = BottomEdge;
}

void UIChildLockBannerBalloon::MakeRightTop() {
    // A half turn about y swaps left and right. The text gets the same turn again, and the two add
    // up to a full one, so it is not mirrored.
    SetRotations({0, 180, 0}, {0, 0, 0}, {0, 180, 0});
    _getYPosition = BottomEdge;
}

void UIChildLockBannerBalloon::MakeLeftBottom() {
    SetRotations({180, 0, 0}, {0, 0, 0}, {180, 0, 0});
    _getYPosition = TopEdge;
}

void UIChildLockBannerBalloon::MakeRightBottom() {
    // A half turn about z reverses x and y together, which does the work of both mirrorings at
    // once.
    SetRotations({0, 0, 180}, {0, 0, 0}, {0, 0, 180});
    _getYPosition = TopEdge;
}

void UIChildLockBannerBalloon::SetSeconds(std::uint32_t seconds) {
    if (auto* sprite = Seconds.Get()) {
        sprite->SetSpriteName(std::to_string(seconds));
        // Comes after the name, because the new sprite may differ in size from the last one.
        sprite->MakePixelPerfect();
    }
}

void UIChildLockBannerBalloon::SetSuffix(std::uint32_t seconds) {
    if (auto* sprite = Suffix.Get()) {
        sprite->SetSpriteName(seconds == 1 ? "singular_suffix" : "plural_suffix");
        sprite->MakePixelPerfect();
    }
}

void UIChildLockBannerBalloon::CreateHideAnimation() {
    // The old fade must stop before the alpha is restored, or its next tick would lower it again.
    if (auto* previous = _hideStoryboard.Get()) previous->Stop();
    _panel->SetAlpha(1.0f);
    if (auto* timer = _timerBeforeHide.Get()) timer->Stop();

    auto& fade = GetSceneObject().AddComponent<Animations::Storyboard>();
    auto& alpha = fade.Add<Animations::DoubleAnimation>();
    alpha.From = 1.0f;
    alpha.To = 0.0f;
    alpha.Duration = kFadeDuration;
    // Both callbacks hold handles and look them up on each call, so they do nothing once the panel
    // or the balloon is gone.
    alpha.Tick
        .Subscribe([panel = _panel](float v) {
            if (auto* p = panel.Get()) p->SetAlpha(v);
        })
        .Forever();
    fade.Completed
        .Subscribe([self = engine::Handle<UIChildLockBannerBalloon>(this)](Animations::Storyboard&) {
            if (auto* balloon = self.Get()) balloon->Kill();
        })
        .Forever();
    // Begun by the wait before hide, after an early release.
    _hideStoryboard = &fade;
}

const engine::FieldTable& UIChildLockBannerBalloon::Fields() const {
    static const auto table =
        engine::FieldTable::Of<UIChildLockBannerBalloon>(&this->UIChildLockBannerBalloonBase::Fields())
            .Add("Seconds", &UIChildLockBannerBalloon::Seconds)
            .Add("Suffix", &UIChildLockBannerBalloon::Suffix);
    return table;
}

}  // namespace QuillfernLib::ChildLock
