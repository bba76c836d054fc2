/*
 * Decides who the current user is and keeps the attached document in step with that choice. Login
 * tries its sources in order, and each success goes through SetCurrentUser, which passes the user
 * on to the document. SetDocument hands the current user to a document attached later, so either
 * may come first. currentUser_ is a plain pointer and does not keep its user alive.
 */
#include "shell/CKXApp.h"

#include "base/ErrorLog.h"
#include "model/CKXDoc.h"
#include "model/FontDevice.h"
#include "model/PeoplePort.h"
#include "model/relLogHdrC.h"
#include "shell/CEmployeeDb.h"
#include "shell/CLoginGroup.h"
#include "shell/CLoginUser.h"
#include "shell/CPasswordDatabase.h"

#include <sodium.h>

namespace korvex {

namespace {

// Forgets the password typed into the login dialog.
void WipePassword(LoginEntry& entry)
{
    // Zeroed before clear, which only sets the length to 0 and may leave the bytes in memory.
    sodium_memzero(entry.password.data(), entry.password.size());
    entry.password.clear();
}

}  // namespace

CKXApp::CKXApp() = default;

// Detaches the document, which must still be alive, so that it keeps no pointer or hook to a
// destroyed application.
CKXApp::~CKXApp()
{
    SetDocument(nullptr);
}

void CKXApp::DeletePrinterDC()
{
    printerDC_.reset();
}

void CKXApp::SetDocument(CKXDoc* document)
{
    if (document_ != nullptr) {
        document_->SetUser(nullptr);
        document_->SetApplication(nullptr);
        document_->SetPrinterOrientationHook(nullptr);
    }
    document_ = document;
    if (document_ != nullptr) {
        document_->SetUser(currentUser_);
        document_->SetApplication(this);
        document_->SetPrinterOrientationHook([this](bool landscape) { SetPrinterOrientation(landscape); });
    }
}

void CKXApp::SetCurrentUser(CLoginUser* user)
{
    user->ClearRightsOverride();
    currentUser_ = user;
    relLogHdrC::SetLoggedInUser(user->GetName());
    if (document_ != nullptr)
        document_->SetUser(user);
}

bool CKXApp::Login(std::string_view accountName, std::string_view startupAccount)
{
    CPasswordDatabase& database = GetPasswordDatabase();

    if (!accountName.empty()) {
        CLoginUser* listed = database.FindUser(accountName);
        if (listed != nullptr && listed->AcceptsWindowsAuthentication()) {
            SetCurrentUser(listed);
            return true;
        }
        CLoginGroup* group = nullptr;
        // A listed user who does not accept Windows authentication skips this stage. A true result
        // alone is not enough, since the group can still be null.
        if (listed == nullptr && LookupEmployeeGroup(accountName, group) && group != nullptr) {
            auto user = std::make_unique<CLoginUser>(std::string(accountName), std::string(), false);
            user->SetGroup(group);
            // Held by unique_ptr, so the user's address stays valid when the vector grows.
            runUsers_.push_back(std::move(user));
            SetCurrentUser(runUsers_.back().get());
            return true;
        }
    }

    if (!startupAccount.empty()) {
        if (CLoginUser* user = database.Authenticate(startupAccount, startupAccount)) {
            SetCurrentUser(user);
            return true;
        }
    }

    // Login As reads the password file again: users added or changed since
    // start-up (by korvex-passwd or another instance) can log in.
    if (accountName.empty() && startupAccount.empty())
        database.Reload();
    LoginEntry entry;
    while (PeopleUi().AskLogin(entry)) {
        CLoginUser* user = database.Authenticate(entry.user, entry.password);
        if (user != nullptr) {
            WipePassword(entry);
            SetCurrentUser(user);
            return true;
        }
        ShowMessageF("Username, or password incorrect.");
    }
    WipePassword(entry);
    return false;
}

// Asks the employee database anew on each call. A true result tells that a row was found, not that
// its position number matches a group.
bool CKXApp::LookupEmployeeGroup(std::string_view accountName, CLoginGroup*& group) const
{
    group = nullptr;
    std::string positionNumber;
    if (!CEmployeeDb(kEmployeeDataSource).LookupPositionNumber(std::string(accountName), positionNumber))
        return false;
    group = GetPasswordDatabase().FindGroup(positionNumber);
    return true;
}

}  // namespace korvex
