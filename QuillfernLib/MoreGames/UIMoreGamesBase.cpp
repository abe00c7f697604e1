/*
 * Registers the two header texts under fixed names, in a table built on the first call and
 * returned by reference afterwards.
 */
#include "QuillfernLib/MoreGames/UIMoreGamesBase.h"

namespace QuillfernLib::MoreGames {

const engine::FieldTable& UIMoreGamesBase::Fields() const {
    static const auto table = engine::FieldTable::Of<UIMoreGamesBase>()
                                  .Add("RelatedApplications", &UIMoreGamesBase::RelatedApplications)
                                  .Add("OtherApplications", &UIMoreGamesBase::OtherApplications);
    return table;
}

}  // namespace QuillfernLib::MoreGames
