#pragma once

#include <string>

namespace korvex {

// The labels of the two custom personal details, process-wide. They start
// as "custom1" and "custom2"; the environment and the personnel-details file
// replace them. The values themselves live in each person's custom-details
// note under the keys "custom1" and "custom2".
const std::string& GetCustom1Label();
const std::string& GetCustom2Label();
void SetCustom1Label(std::string label);
void SetCustom2Label(std::string label);
// Back to "custom1" and "custom2" (for tests and a new environment).
void ResetCustomLabels();

}  // namespace korvex
