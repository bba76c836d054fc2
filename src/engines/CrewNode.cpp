/*
 * Counts the people ahead who hold a code, turning the context's 1-based group and line into
 * 0-based ones; without a document it gives 0.
 */
#include "engines/CrewNode.h"

#include "model/CKXDoc.h"

namespace korvex {

std::int32_t CrewNode::Evaluate(const CustomisationContext& context) const
{
    if (context.document == nullptr) {
        return 0;
    }
    return context.document->CountCrewBefore(code_, context.date, context.groupNumber - 1,
                                             context.lineNumber - 1, context.cycle);
}

}  // namespace korvex
