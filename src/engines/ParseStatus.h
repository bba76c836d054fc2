#pragma once

namespace korvex {

// How the last compilation of a customisation or relief selector text ended.
// A stopped customisation keeps the rules compiled before the error; a
// stopped selector has no root.
enum class ParseStatus {
    Stopped = 0,   // an error ended it
    Compiled = 1,  // no error
};

}  // namespace korvex
