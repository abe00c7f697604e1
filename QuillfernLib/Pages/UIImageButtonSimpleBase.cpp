/*
 * Publishes the button's picture names and resize flag in a field table that is built on the first
 * call and shared by every later one.
 */
#include "QuillfernLib/Pages/UIImageButtonSimpleBase.h"

namespace QuillfernLib::Pages {

const engine::FieldTable& UIImageButtonSimpleBase::Fields() const {
    static const auto table = engine::FieldTable::Of<UIImageButtonSimpleBase>()
                                  .Add("SetSourceSize", &UIImageButtonSimpleBase::SetSourceSize)
                                  .Add("PressedSpriteName", &UIImageButtonSimpleBase::PressedSpriteName)
                                  .Add("NormalSpriteName", &UIImageButtonSimpleBase::NormalSpriteName);
    return table;
}

}  // namespace QuillfernLib::Pages
