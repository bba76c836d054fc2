/*
 * Looks the context's date up in the shared holiday table; a context without a person passes an
 * empty calendar name.
 */
#include "engines/HolNode.h"

#include "model/HolTab.h"
#include "model/RstrPersonC.h"

#include <string_view>

namespace korvex {

std::int32_t HolNode::Evaluate(const CustomisationContext& context) const
{
    const std::string_view calendar =
        context.person == nullptr ? std::string_view {} : context.person->GetHolidayCalendar();
    return HolidayTable().IsHoliday(context.date, calendar) ? 1 : 0;
}

}  // namespace korvex
