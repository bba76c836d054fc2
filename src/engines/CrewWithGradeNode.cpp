/*
 * Counts the people ahead who hold a code and have one grade, turning the 1-based group and line
 * into 0-based ones; without a document it gives 0.
 */
#include "engines/CrewWithGradeNode.h"

#include "model/CKXDoc.h"

namespace korvex {

std::int32_t CrewWithGradeNode::Evaluate(const CustomisationContext& context) const
{
    if (context.document == nullptr) {
        return 0;
    }
    return context.document->CountCrewWithGradeBefore(code_, grade_, context.date,
                                                      context.groupNumber - 1,
                                                      context.lineNumber - 1, context.cycle);
}

}  // namespace korvex
