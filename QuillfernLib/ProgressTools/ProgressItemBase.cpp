/*
 * Registers a star's two position flags as IsFirst and IsLast, in a table built on the first call
 * and shared by later ones.
 */
#include "QuillfernLib/ProgressTools/ProgressItemBase.h"

namespace QuillfernLib::ProgressTools {

const engine::FieldTable& ProgressItemBase::Fields() const {
    static const auto table = engine::FieldTable::Of<ProgressItemBase>()
                                  .Add("IsFirst", &ProgressItemBase::_isFirst)
                                  .Add("IsLast", &ProgressItemBase::_isLast);
    return table;
}

}  // namespace QuillfernLib::ProgressTools
