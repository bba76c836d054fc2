/*
 * Keeps the skills in one owning array and exchanges them with the environment file as numbered
 * pairs of keys. The free functions forward to the list that Skills() returns, so ReadSkills
 * replaces what their callers share. Adding and reading do not check names; ValidateSkillName is a
 * separate step for the caller.
 */
#include "model/SkillList.h"

#include "base/ErrorLog.h"
#include "model/CIniFile.h"
#include "model/NameCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace korvex {

namespace {

constexpr std::string_view kSection = "Skills";


}  // namespace

bool SkillList::Add(std::string name, std::string description)
{
    // Equal names are not refused here, and Find then reaches only the earlier one.
    skills_.Add(std::make_unique<NamePairC>(std::move(name), std::move(description)));
    return true;
}

NamePairC* SkillList::Find(std::string_view name) const
{
    for (NamePairC* skill : skills_) {
        if (skill->GetFirst() == name)
            return skill;
    }
    return nullptr;
}

bool SkillList::Remove(const NamePairC* skill)
{
    // After a true result the record is gone, so the caller must not use its pointer again.
    return skills_.Remove(skill) != nullptr;
}

void SkillList::Clear()
{
    skills_.RemoveAll(true);
}

std::vector<std::string> SkillList::GetNames() const
{
    std::vector<std::string> names;
    for (const NamePairC* skill : skills_)
        names.push_back(skill->GetFirst());
    return names;
}

void SkillList::Read(const CIniFile& file)
{
    Clear();
    // A negative count becomes 0. The message below compares with this clamped value, so lowering
    // to kMaxRead alone is not reported.
    const std::int32_t listed = std::clamp(file.GetInt(kSection, "NumSkills", 0), 0, kMaxRead);
    // Each skill the file holds takes a key of the section, so a count above
    // the section's keys makes up no more skills than that. A missing name or
    // description within them reads as empty.
    const auto keys = static_cast<std::int32_t>(std::min<std::size_t>(file.CountKeys(kSection), kMaxRead));
    // For example, NumSkills and two full pairs make 5 keys, so a NumSkills of 900 is cut to 5,
    // and the last three skills read as empty.
    const std::int32_t count = std::min(listed, keys);
    if (count < listed)
        ShowMessageF("The environment file lists %d skills but holds keys for at most %d; only "
                     "those were read.",
                     listed, count);
    for (std::int32_t i = 0; i < count; ++i) {
        Add(file.GetString(kSection, fmt::format("Skill{}", i)),
            file.GetString(kSection, fmt::format("SkillDesc{}", i)));
    }
}

void SkillList::Write(CIniFile& file) const
{
    file.WriteInt(kSection, "NumSkills", skills_.GetCount());
    std::int32_t i = 0;
    // Keys are numbered from 0 in list order, which lets Read restore that order.
    for (const NamePairC* skill : skills_) {
        file.WriteString(kSection, fmt::format("Skill{}", i), skill->GetFirst());
        file.WriteString(kSection, fmt::format("SkillDesc{}", i), skill->GetSecond());
        ++i;
    }
}

SkillList& Skills()
{
    // Built at the first call, so static initialisers elsewhere can already use it.
    static SkillList list;
    return list;
}

bool AddSkill(std::string name, std::string description)
{
    return Skills().Add(std::move(name), std::move(description));
}
NamePairC* FindSkill(std::string_view name) { return Skills().Find(name); }
bool RemoveSkill(const NamePairC* skill) { return Skills().Remove(skill); }
void ClearSkills() { Skills().Clear(); }
std::vector<std::string> GetSkillNames() { return Skills().GetNames(); }
void ReadSkills(const CIniFile& file) { Skills().Read(file); }
void WriteSkills(CIniFile& file) { Skills().Write(file); }

std::string ValidateSkillName(std::string_view name, const std::vector<std::string>& others)
{
    static constexpr NameRules kRules {"skill", "{},=[]", ""};
    return CheckName(name, kRules, others);
}

}  // namespace korvex
