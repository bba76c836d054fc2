#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace korvex {

// The text around a compile error that the customisation and relief
// selector languages show: up to five characters before the scan position,
// "<Here>", and the characters from it on, sixteen characters of the text in
// all. Characters are whole UTF-8 sequences.
std::string ParseErrorWindow(std::string_view text, std::size_t pos);

}  // namespace korvex
