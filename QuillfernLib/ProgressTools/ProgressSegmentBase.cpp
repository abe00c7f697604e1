/*
 * Registers a segment's index under its field name, in a table built on the first call and reused
 * afterwards.
 */
#include "QuillfernLib/ProgressTools/ProgressSegmentBase.h"

namespace QuillfernLib::ProgressTools {

const engine::FieldTable& ProgressSegmentBase::Fields() const {
    static const auto table = engine::FieldTable::Of<ProgressSegmentBase>().Add(
        "CountMarketStarsBefore", &ProgressSegmentBase::CountMarketStarsBefore);
    return table;
}

}  // namespace QuillfernLib::ProgressTools
