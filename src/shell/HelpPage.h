#pragma once

#include <string_view>

namespace korvex {

// Opens a help topic, one HTML page under <program folder>/hlp/html/, in the
// desktop's browser; a page that is not there is said so in a message.
void OpenHelpPage(std::string_view page);

}  // namespace korvex
