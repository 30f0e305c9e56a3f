/*
 * Tells whether a file belongs to this process's user by comparing the owner SID in its security
 * descriptor with the user SID in the process token. ownedByThisUser opens a path and hands the
 * handle to openFileOwnedByThisUser, which also serves callers that hold a handle already. A
 * failed open, owner query or token query counts as not owned, while a volume without persistent
 * ACLs makes its files count as owned.
 */
#include "core/files/FileOwner.h"
#include "core/files/WindowsFileOwner.h"

#include "core/names/WindowsWidePath.h"

#include <aclapi.h>
#include <memory>

namespace formsift {

namespace {

bool volumeKeepsOwners(HANDLE file)
{
    DWORD flags = 0;
    // When the flags cannot be read, the volume counts as keeping owners, so the owner comparison
    // still decides.
    if (!GetVolumeInformationByHandleW(file, nullptr, 0, nullptr, nullptr, &flags, nullptr, 0))
        return true;
    return (flags & FILE_PERSISTENT_ACLS) != 0;
}

} // namespace

bool openFileOwnedByThisUser(HANDLE file)
{
    if (!volumeKeepsOwners(file))
        return true;
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                        &descriptor)
        != ERROR_SUCCESS)
        return false;
    // owner points into this descriptor, so the descriptor must outlive the EqualSid call below.
    const std::unique_ptr<void, decltype(&LocalFree)> descriptorHeld(descriptor, &LocalFree);
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return false;
    DWORD size = 0;
    // This call only asks for the size; if it stays 0, known becomes false.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::unique_ptr<char[]> user(new char[size ? size : 1]);
    const bool known = size && GetTokenInformation(token, TokenUser, user.get(), size, &size);
    CloseHandle(token);
    return known && owner && EqualSid(owner, reinterpret_cast<TOKEN_USER *>(user.get())->User.Sid);
}

bool ownedByThisUser(const QString &path)
{
    // The link or junction itself, not what it points to; a folder needs backup semantics.
    const HANDLE file = CreateFileW(widePath(path).c_str(), READ_CONTROL,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const bool owned = openFileOwnedByThisUser(file);
    CloseHandle(file);
    return owned;
}

} // namespace formsift
