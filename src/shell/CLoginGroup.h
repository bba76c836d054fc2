#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {

class CLoginUser;

// A login group: its name (compared exactly), its rights word of UserRight
// bits and its users in order (owned).
class CLoginGroup {
public:
    // Tells a group from a user where both are listed together.
    static constexpr int kKindMarker = 2;

    CLoginGroup(std::string name, std::uint32_t rights);
    ~CLoginGroup();
    CLoginGroup(const CLoginGroup&) = delete;
    CLoginGroup& operator=(const CLoginGroup&) = delete;

    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    std::uint32_t GetRights() const { return rights_; }
    void SetRights(std::uint32_t rights) { rights_ = rights; }

    const std::vector<std::unique_ptr<CLoginUser>>& GetUsers() const { return users_; }
    // The first user of the name, letter case aside; null for none.
    CLoginUser* FindUser(std::string_view name) const;
    // Appends the user and makes this its group.
    CLoginUser& AddUser(std::unique_ptr<CLoginUser> user);
    // Takes the first user of the name (letter case aside) out of the list
    // and hands it over without a group; null when there is none.
    std::unique_ptr<CLoginUser> RemoveUser(std::string_view name);
    // Takes exactly that user out of the list; null when it is not there.
    std::unique_ptr<CLoginUser> RemoveUser(const CLoginUser& user);

private:
    std::string name_;
    std::uint32_t rights_ = 0;
    std::vector<std::unique_ptr<CLoginUser>> users_;
};

}  // namespace korvex
