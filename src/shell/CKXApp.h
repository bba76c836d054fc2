#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {

class CKXDoc;
class CLoginGroup;
class CLoginUser;

// The program's run state that the Qt-free core keeps: the logged-in user
// and the document whose operations test that user's rights. The Qt
// application owns one and calls it at start-up, File > Login As and when
// rosters are opened.
class CKXApp {
public:
    // The data source of the employee database.
    static constexpr const char* kEmployeeDataSource = "EmpDB";

    CKXApp();
    ~CKXApp();
    CKXApp(const CKXApp&) = delete;
    CKXApp& operator=(const CKXApp&) = delete;

    // The one document (not owned; null for none). It reads the current
    // user's rights and login group at every test.
    void SetDocument(CKXDoc* document);
    CKXDoc* GetDocument() const { return document_; }

    // The logged-in user; null before the first log-in.
    CLoginUser* GetCurrentUser() const { return currentUser_; }

    // Logs a user in from the password database (GetPasswordDatabase, which
    // may end the program), in four stages: the password-file user of the
    // account name who accepts Windows authentication; an account the
    // password file does not list whose employee row names a login group (a
    // user made for the run); the start-up account with its own name as
    // password; the login dialog until a user name and password match or it
    // is cancelled. An empty account name or start-up account skips its
    // stage. True with the found user as the current user, with the rights
    // of its group; false when the dialog was cancelled, leaving the current
    // user as it was.
    bool Login(std::string_view accountName, std::string_view startupAccount);

    // The login group the employee database names for the account: true
    // when it has a position number for it, with the group of exactly that
    // name (null when no group has it); false, with null, when it has none.
    bool LookupEmployeeGroup(std::string_view accountName, CLoginGroup*& group) const;

private:
    void SetCurrentUser(CLoginUser* user);

    CKXDoc* document_ = nullptr;
    CLoginUser* currentUser_ = nullptr;
    // Users made for the run by the employee database stage; they last
    // until the program ends.
    std::vector<std::unique_ptr<CLoginUser>> runUsers_;
};

}  // namespace korvex
