#pragma once
// The installation: the folder that stands for the drive the programs were installed on,
// and the folders and files of the programs inside it.
//
//     vb::Installation install = vb::Installation::fromEnvironment();
//     std::string azi = install.programFile("ambrelo.azi");    // <root>/ambwin/ambwin/ambrelo.azi
//     std::string cli = install.companyFile(7, "ambrelo.cli"); // .../ambaz0.007/ambrelo.cli
//     std::string rto = install.resolve("c:\\ambdoc.rto");      // <root>/ambdoc.rto
//     std::string pdf = install.resolve("/home/anna/pdf/x.pdf"); // used as given
//
// The programs' paths are Windows paths on one drive ("\ambwin\ambwin\", "c:\ambdoc.rto",
// "a:\"). They map onto the drive root folder, and every name below the root is matched
// without regard to case: an existing AMBRELO.BAK is found by "ambrelo.bak", while a new file
// is created with the name as the program gives it. A Linux absolute path (one that starts
// with "/" and holds no "\") is a place the user chose and is used as given.

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace vb {

class Installation
{
public:
    // An installation whose drive root is `driveRoot` (a Linux folder).
    explicit Installation(std::string driveRoot);

    // The drive root from the environment: AMBWIN_ROOT when set, else
    // $XDG_DATA_HOME/ambrelo, else ~/.local/share/ambrelo.
    static Installation fromEnvironment();
    static std::string defaultRoot();
    // The same rule over another environment: `lookup` gives a variable's value, or null when
    // it is not set.
    static std::string defaultRoot(const std::function<const char*(const char*)>& lookup);

    const std::string& root() const { return root_; }
    // "\ambwin\": news banner and downloaded updates.
    std::string ambwinFolder() const;
    // "\ambwin\ambwin\": the program folder with the global files.
    std::string programFolder() const;
    // The data folder of a company: "ambaz0." and the three-digit code in the program folder.
    std::string companyFolder(int company) const;
    // "\ambwin\pdf": the default PDF folder.
    std::string pdfFolder() const;

    // A file of the program folder or of a company folder, by a name the program gives.
    std::string programFile(std::string_view name) const;
    std::string companyFile(int company, std::string_view name) const;

    // Maps a path of the programs onto this installation. Drive-relative paths ("\ambwin\x")
    // and drive C lie under the root; another drive letter lies in the folder given for it
    // by setDrive (by default <root>/drives/<letter>); a relative name lies in `relativeTo`
    // (the program folder when empty); a Linux absolute path is returned as given.
    std::string resolve(std::string_view path, const std::string& relativeTo = {}) const;

    // The folder that stands for drive `letter` (for example a mounted medium for "a:").
    void setDrive(char letter, std::string folder);
    std::string driveFolder(char letter) const;

    // The company code as the folder names carry it: the number as text, "000" in front,
    // the last three characters kept (7 gives "007", 12 gives "012").
    static std::string companyCode(int company);

private:
    std::string root_;
    std::map<char, std::string> drives_;
};

} // namespace vb
