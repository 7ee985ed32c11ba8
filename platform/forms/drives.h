#pragma once
// The places a drive list offers on this computer.

#include <iosfwd>
#include <string>
#include <vector>

namespace forms {

class Application;
class DirListBox;
class DriveListBox;

// "/", the home folder `home`, then the folders where the file systems of `mounts` (the lines
// of /proc/mounts) on a device or a share are mounted, sorted, without the system's own trees
// (/proc, /sys, /dev, /run but /run/media, /boot, /snap, /etc) and without repeats; each one a
// folder that is there.
std::vector<std::string> drivesOf(std::istream& mounts, const std::string& home);

// The drive list of a folder panel: the folder list follows the drive chosen; a drive that is
// not there is said ("Periferica non pronta") and the folder list goes back to `fallback`.
void followDrive(Application& app, DriveListBox& drive, DirListBox& dir,
                 const std::string& fallback);

} // namespace forms
