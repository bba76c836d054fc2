/*
 * Keeps a group's people and their link back to it in step: adding, inserting and loading each
 * point the person at this group, while removal leaves that link as it was.
 */
#include "model/RstrGroupC.h"

#include "platform/Archive.h"

namespace korvex {

RstrPersonC* RstrGroupC::AddPerson(std::unique_ptr<RstrPersonC> person)
{
    // Set before the move below, after which `person` no longer holds the object.
    if (person != nullptr)
        person->SetGroup(this);
    return people_.Add(std::move(person));
}

RstrPersonC* RstrGroupC::InsertPerson(std::unique_ptr<RstrPersonC> person, const RstrPersonC* after)
{
    if (person != nullptr)
        person->SetGroup(this);
    return people_.InsertAfter(std::move(person), after);
}

std::unique_ptr<RstrPersonC> RstrGroupC::RemovePerson(const RstrPersonC* person)
{
    return people_.Remove(person);
}

RstrPersonC* RstrGroupC::FindPerson(std::string_view name) const
{
    return people_.GetAt(people_.FindByName(name));
}

void RstrGroupC::Serialize(Archive& archive, std::uint16_t version)
{
    if (archive.IsStoring()) {
        archive.WriteString(name_);
        people_.Serialize(archive, version);
        return;
    }
    std::string name = archive.ReadString();
    people_.Serialize(archive, version);
    // Replaced only once the people are read, so an error thrown by either read leaves the old
    // name.
    name_ = std::move(name);
    for (RstrPersonC* person : people_)
        person->SetGroup(this);
}

}  // namespace korvex
