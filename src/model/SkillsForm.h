#pragma once

#include <string>
#include <vector>

namespace korvex {

// What the "Skill Definitions" dialog hands back: the skills in the order it
// shows them, each with the name it had when the dialog opened (empty for a
// skill added there). The environment and the people change only when the
// form is taken (CKXDoc::ApplySkills).
struct SkillsForm {
    struct Row {
        std::string name;
        std::string description;
        std::string openedAs;
    };
    std::vector<Row> rows;
};

}  // namespace korvex
