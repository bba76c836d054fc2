/*
 * Holds both labels in one process-wide object that the getters, setters and reset share.
 */
#include "model/CustomLabels.h"

#include <utility>

namespace korvex {

namespace {

struct Labels {
    std::string first = "custom1";
    std::string second = "custom2";
};

// The object is built on first use, so code running during static initialisation can already call
// the getters.
Labels& TheLabels()
{
    static Labels labels;
    return labels;
}

}  // namespace

const std::string& GetCustom1Label() { return TheLabels().first; }
const std::string& GetCustom2Label() { return TheLabels().second; }
void SetCustom1Label(std::string label) { TheLabels().first = std::move(label); }
void SetCustom2Label(std::string label) { TheLabels().second = std::move(label); }
void ResetCustomLabels() { TheLabels() = Labels {}; }

}  // namespace korvex
