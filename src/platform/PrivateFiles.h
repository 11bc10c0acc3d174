#pragma once

#include <QFileDevice>
#include <QString>

namespace zarvok {

// The launcher's data (logins in plain text among it) is the user's alone, as the engine keeps
// its own: folders 0700, files 0600. On Windows the folders lie in the user's own profile,
// which other users cannot read; there the permissions change nothing.
inline constexpr QFileDevice::Permissions kPrivateFile =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner;
inline constexpr QFileDevice::Permissions kPrivateFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// Makes the folder (its parents as the system makes them) for the user alone, or narrows it to
// the user when it exists. False when it is not a folder that exists afterwards.
bool makePrivateFolder(const QString& path);

// Narrows an existing file or folder to the user alone; nothing when there is none.
void narrowToOwner(const QString& path);

}  // namespace zarvok
