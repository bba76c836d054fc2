/*
 * Fills a password database in memory, groups first because users are placed by looking up their
 * group's name, and saves it once at the end.
 */
#include "support/TestPasswordFile.h"

#include "shell/CPasswordDatabase.h"

#include <memory>

namespace korvex::test {

bool WriteTestPasswordFile(const std::filesystem::path& file, const std::vector<TestLoginGroup>& groups,
                           const std::vector<TestLoginUser>& users)
{
    CPasswordDatabase database(file, PasswordHashCost::Minimum());
    for (const TestLoginGroup& group : groups)
        database.AddGroup(std::make_unique<CLoginGroup>(group.name, group.rights));
    for (const TestLoginUser& user : users) {
        CLoginGroup* group = database.FindGroup(user.group);
        // A user with an unknown group ends the work before anything is saved.
        if (group == nullptr)
            return false;
        CLoginUser& added = group->AddUser(std::make_unique<CLoginUser>(user.name, std::string(), user.windows));
        // The user is made with an empty password; the given one is set through the database,
        // which holds the hash cost.
        if (!database.SetUserPassword(added, user.password))
            return false;
    }
    return database.Save();
}

}  // namespace korvex::test
