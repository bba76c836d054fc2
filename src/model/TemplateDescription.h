#pragma once

#include <string>

namespace korvex {

class RstrTemplateC;

// The plain-text description of a template that the template list shows:
// its groups, long cycle, each pattern with its start day, offset,
// customisations and skipping, the relief strategy, the unavailable option
// and the column targets by activity type. Lines end with CR LF.
std::string DescribeTemplate(const RstrTemplateC& record);

// A customisation text as the description shows it: four blanks, then the
// text with a line break and four blanks after every ";".
std::string FormatCustomisationText(const std::string& text);

}  // namespace korvex
