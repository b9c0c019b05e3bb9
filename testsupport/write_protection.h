// Ways to make a file or a folder refuse writes that hold for root too, who
// ignores permission bits: a program started without the capabilities that
// override them, an immutable file, and a folder that is a read-only mount
// in a mount namespace of the program's own. The in-child steps are meant
// for ProcessOptions::inChild; each way tells when this machine cannot
// give it, so a test can skip with the reason.
#pragma once

#include <string>

namespace testsupport {

// In the child before exec: drops CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH and
// CAP_FOWNER from the bounding set, so the program, root or not, obeys the
// permission bits of files and folders (a non-root user obeys them anyway).
void DropPermissionOverride();
// Whether it can be done here (tried once, in a child): true for a non-root
// user, and for root while it may change its bounding set.
bool PermissionOverrideCanBeDropped();

// In the child before exec: a mount namespace of its own, in which `folder`
// is a read-only bind mount of itself; the folder is then entered again, so
// a working directory inside it sees the read-only mount. Ends the child
// with status 125 when it cannot be done.
void MountReadOnlyInChild(const std::string& folder);

// Whether this process may make mount namespaces (tried once, in a child).
bool MountNamespacesAvailable();

// Sets or clears the immutable attribute of a file (chattr +i / -i).
// Returns 0, or the errno of the failure: EPERM without the capability,
// EOPNOTSUPP or ENOTTY on a file system without the attribute.
int SetImmutable(const std::string& path, bool immutable);

}  // namespace testsupport
