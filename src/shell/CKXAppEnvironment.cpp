// Changing the environment from its dialogs: the rights test and the one
// step in which each dialog's result is taken.

#include "shell/CKXApp.h"

#include "base/ErrorLog.h"
#include "engines/ReliefSelectorTable.h"
#include "model/ActivityTypeRows.h"
#include "model/ActivityTypeTable.h"
#include "model/CKXDoc.h"
#include "model/CShowItems.h"
#include "model/ColourSetC.h"
#include "model/FontsAndColours.h"
#include "model/PreferenceSettings.h"
#include "model/ReliefMap.h"
#include "model/TemplateList.h"
#include "model/TotalsItemSets.h"
#include "model/UserRight.h"
#include "platform/TextUtil.h"

#include <fmt/printf.h>

#include <algorithm>
#include <cctype>

namespace korvex {

namespace {

// Whether a word of the text, split at everything but letters and digits,
// equals the code.
bool HoldsCodeAsWord(std::string_view text, std::string_view code)
{
    if (code.empty())
        return false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto isWordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
        while (pos < text.size() && !isWordChar(text[pos]))
            ++pos;
        const std::size_t start = pos;
        while (pos < text.size() && isWordChar(text[pos]))
            ++pos;
        if (pos > start && text.substr(start, pos - start) == code)
            return true;
    }
    return false;
}

bool IsUsedByTemplate(const ActivityType& type, std::string& reason)
{
    for (const std::string& name : GetTemplateNames()) {
        const RstrTemplateC* record = FindTemplate(name);
        for (std::int32_t i = 0; record != nullptr && i < record->GetPatternCount(); ++i) {
            const std::vector<std::string_view> codes = SplitWords(record->GetPattern(i)->pattern, " \t");
            if (std::find(codes.begin(), codes.end(), type.code) != codes.end()) {
                reason = fmt::sprintf("Used in the pattern of template %s", name);
                return true;
            }
        }
    }
    return false;
}

bool IsUsedByReliefMap(const ActivityType& type, std::string& reason)
{
    for (const NamePairC& entry : GetReliefMap()) {
        if (entry.GetFirst() == type.name || (!type.code.empty() && entry.GetSecond() == type.code)) {
            reason = fmt::sprintf("Used in the relief map (%s)", entry.GetFirst());
            return true;
        }
    }
    return false;
}

bool IsUsedBySelector(const ActivityType& type, std::string& reason)
{
    for (const std::string& name : ReliefSelectors().GetNames()) {
        const ReliefSelectorEntry* entry = ReliefSelectors().Find(name);
        if (entry == nullptr)
            continue;
        const bool used = (entry->selector && HoldsCodeAsWord(entry->selector->GetSource(), type.code)) ||
                          (entry->final && HoldsCodeAsWord(entry->final->GetSource(), type.code));
        if (used) {
            reason = fmt::sprintf("Used in relief selector %s", name);
            return true;
        }
    }
    return false;
}

}  // namespace

bool CKXApp::MayAlterEnvironment() const
{
    return CheckRight(UserRight::CreateTemplates, "Current user is not permitted to alter environment.");
}

bool CKXApp::IsActivityTypeInUse(const ActivityType& type, std::string& reason) const
{
    reason.clear();
    if (ActivityTypes().IsUsedAsReliefCode(type, reason))
        return true;
    if (document_ != nullptr && document_->IsActivityTypeUsed(type, reason))
        return true;
    if (IsUsedByTemplate(type, reason) || IsUsedByReliefMap(type, reason) || IsUsedBySelector(type, reason))
        return true;
    if (type.id != 0 && GetPrefsUnavAct().GetId() == type.id) {
        reason = "Used by the preference settings";
        return true;
    }
    return false;
}

bool CKXApp::ReplaceActivityTypes(const std::vector<ActivityType>& rows, bool includeBreakInTotals)
{
    if (!MayAlterEnvironment())
        return false;
    ClearActivityTypes();
    for (const ActivityType& row : rows) {
        if (IsKeptRow(row))
            AddActivityType(row);
    }
    ActivityTypes().SetIncludeBreakInTotals(includeBreakInTotals);
    RebuildTotalsItems();
    DisplayColours().AddActivityTypes();
    PrintColours().AddActivityTypes();
    ColumnTotalsItems().FreeMemberLists();
    if (document_ != nullptr)
        document_->ActivityTypesChanged();
    return true;
}

bool CKXApp::StoreTemplate(const RstrTemplateC& record)
{
    if (!MayAlterEnvironment())
        return false;
    PutTemplate(record);
    NoteEnvironmentChanged();
    return true;
}

bool CKXApp::RemoveTemplate(const std::string& name)
{
    if (!MayAlterEnvironment())
        return false;
    // A roster whose template its environment lacks cannot be opened again.
    if (document_ != nullptr && !name.empty() && document_->GetTemplateName() == name) {
        ShowMessageF("Template %s is the open roster's template and cannot be deleted.", name);
        return false;
    }
    return DeleteTemplate(name);
}

}  // namespace korvex
