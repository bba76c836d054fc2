#include "dialogs/EventFields.h"

#include "base/ErrorLog.h"
#include "model/HolEntry.h"
#include "model/HolTab.h"

#include <QComboBox>

namespace korvex {

QComboBox* EventStateField(QWidget* parent)
{
    auto* field = new QComboBox(parent);
    field->setObjectName(QStringLiteral("state"));
    field->setEditable(true);
    field->addItems({QString(), QStringLiteral("ACT"), QStringLiteral("NSW"), QStringLiteral("NT"),
                     QStringLiteral("QLD"), QStringLiteral("SA"), QStringLiteral("TAS"), QStringLiteral("VIC"),
                     QStringLiteral("WA")});
    return field;
}

bool AcceptEventFields(const HolEntry& entry)
{
    std::string problem = ValidateHolidayName(entry.name);
    if (problem.empty())
        problem = ValidateHolidayState(entry.state);
    if (problem.empty())
        return true;
    ShowMessageF("%s", problem);
    return false;
}

}  // namespace korvex
