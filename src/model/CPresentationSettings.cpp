#include "model/CPresentationSettings.h"

namespace korvex {

CPresentationSettings& GetPresentationSettings()
{
    static CPresentationSettings settings;
    return settings;
}

void ResetPresentationSettings()
{
    GetPresentationSettings() = CPresentationSettings {};
}

}  // namespace korvex
