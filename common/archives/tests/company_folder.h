#pragma once
// The test installation's company folder 000 seen as a folder of files: paths by name and
// the raw bytes and CR LF lines of the files in it.

#include "platform/testing/fixture.h"

#include <string>
#include <vector>

namespace amb::archives::testing {

class CompanyFolder : public ambtest::InstallationTest
{
protected:
    std::string path(const std::string& name) const { return companyFile(name); }

    std::string bytes(const std::string& name) const { return readBytes(path(name)); }
    void putBytes(const std::string& name, const std::string& content) const
    {
        writeBytes(path(name), content);
    }
    // The file's Windows-1252 lines split at CR LF, as bytes.
    std::vector<std::string> lines(const std::string& name) const
    {
        std::vector<std::string> out;
        const std::string all = bytes(name);
        size_t start = 0;
        while (start < all.size()) {
            size_t end = all.find("\r\n", start);
            if (end == std::string::npos) {
                out.push_back(all.substr(start));
                break;
            }
            out.push_back(all.substr(start, end - start));
            start = end + 2;
        }
        return out;
    }
};

} // namespace amb::archives::testing
