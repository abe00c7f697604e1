#pragma once
// Draws the geometry sources on its object and below it (particle systems, DrawSource) right after
// one chosen widget, in that widget's panel, so that they appear in front of it and behind whatever
// is drawn after it.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UIWidget.h"

namespace engine {

class UIWidgetSort : public Component {
  public:
    UIWidgetSort();
    ~UIWidgetSort() override;

    // The widget the sources are drawn in front of; empty: they are drawn after all panels.
    Handle<UIWidget> WidgetInFront;

    static const std::vector<UIWidgetSort*>& All();
    const FieldTable& Fields() const override;
};

}  // namespace engine
