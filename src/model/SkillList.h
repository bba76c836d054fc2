#pragma once

#include "model/NamePairC.h"
#include "model/PtrArrayC.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {

class CIniFile;

// The environment's skills: (name, description) records in definition order;
// the list owns them. There is one process-wide list (Skills()).
class SkillList {
public:
    // At most this many skills are read from a file (a person's skills are
    // filed as a list with a 16-bit count).
    static constexpr std::int32_t kMaxRead = 0xFFFF;

    // Appends a skill; true.
    bool Add(std::string name, std::string description);
    // The first skill whose name equals the text exactly, or null.
    NamePairC* Find(std::string_view name) const;
    // Removes and deletes that record; false when it is not in the list.
    bool Remove(const NamePairC* skill);
    void Clear();
    // The names of all skills in definition order.
    std::vector<std::string> GetNames() const;
    const PtrArrayC<NamePairC>& GetAll() const { return skills_; }

    // Section "Skills": NumSkills, Skill0, SkillDesc0, ... Reading first
    // empties the list. A missing name or description reads as empty; a
    // NumSkills above the number of keys in the section is reported and no
    // more skills than that are read.
    void Read(const CIniFile& file);
    void Write(CIniFile& file) const;

private:
    PtrArrayC<NamePairC> skills_;
};

// The process-wide list.
SkillList& Skills();

// The process-wide list's operations under their usual names.
bool AddSkill(std::string name, std::string description);
NamePairC* FindSkill(std::string_view name);
bool RemoveSkill(const NamePairC* skill);
void ClearSkills();
std::vector<std::string> GetSkillNames();
void ReadSkills(const CIniFile& file);
void WriteSkills(CIniFile& file);

// Checks a skill name against the names of the other skills (for a rename,
// the caller leaves out the skill's own name). Skill names are also written
// in a person's skills text, "{" + names joined by "," + "}", so a name is
// refused when it is empty, begins or ends with a blank, holds "{", "}", ",",
// "=", "[", "]", a carriage return or a line feed, or equals one of `others`
// ignoring letter case. The error text, or empty when the name can be used.
std::string ValidateSkillName(std::string_view name, const std::vector<std::string>& others);

}  // namespace korvex
