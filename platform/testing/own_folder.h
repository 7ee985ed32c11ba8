#pragma once
// A folder of the person's own, outside the installation (their documents, their keys), made
// fresh for a test and removed with it: what a name or a link written into the shared folder
// must never reach.
//
//     const ambtest::OwnFolder own;
//     writeBytes(own.file("foto.jpg"), "segreto della persona");

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace ambtest {

class OwnFolder
{
public:
    OwnFolder()
    {
        std::string templ = (std::filesystem::temp_directory_path() / "persona.XXXXXX").string();
        if (::mkdtemp(templ.data()) == nullptr)
            throw std::runtime_error("cannot make a folder of the person's own");
        path_ = templ;
    }
    ~OwnFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    OwnFolder(const OwnFolder&) = delete;
    OwnFolder& operator=(const OwnFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

} // namespace ambtest
