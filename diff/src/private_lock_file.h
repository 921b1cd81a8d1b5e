#pragma once

namespace diff {

// Opens (creating it) the lock file `name` in a folder that only this user can change:
// the runtime folder when it is private, else ~/.cache/PavuPOS. Never a shared folder,
// where another account could take the name first. The descriptor is close-on-exec;
// -1 when there is no such place.
int OpenPrivateLockFile(const char* name);

}  // namespace diff
