#pragma once
// Test support: runs the outside PDF tools (qpdf, poppler) on a written file and captures
// their output, and gives each test a fresh folder.

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace pdftest {

struct ToolResult
{
    int exitCode = -1;
    std::string output; // standard output and standard error together
};

// Runs a command line (arguments already quoted by the caller with quote()).
ToolResult run(const std::string& commandLine);

// Single-quotes an argument for the shell.
std::string quote(const std::string& argument);

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& bytes);

// The right edges, in millimetres from the page's left edge, of every word `word` in the
// output of `pdftotext -bbox`, in the order the words stand.
std::vector<double> rightEdgesMm(const std::string& bboxOutput, const std::string& word);

// A fresh empty folder under the system's temporary folder, removed when the object ends.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return dir; }
    std::string file(const std::string& name) const { return (dir / name).string(); }

private:
    std::filesystem::path dir;
};

inline std::vector<double> rightEdgesMm(const std::string& bboxOutput, const std::string& word)
{
    const std::regex re("xMax=\"([0-9.]+)\"[^>]*>" + word + "<");
    std::vector<double> out;
    for (auto it = std::sregex_iterator(bboxOutput.begin(), bboxOutput.end(), re);
         it != std::sregex_iterator(); ++it)
        out.push_back(std::stod((*it)[1]) * 25.4 / 72);
    return out;
}

inline ToolResult run(const std::string& commandLine)
{
    ToolResult result;
    std::string full = commandLine + " 2>&1";
    FILE* pipe = popen(full.c_str(), "r");
    if (!pipe)
        return result;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0)
        result.output.append(buf.data(), n);
    int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

inline std::string quote(const std::string& argument)
{
    std::string r = "'";
    for (char c : argument) {
        if (c == '\'')
            r += "'\\''";
        else
            r.push_back(c);
    }
    return r + "'";
}

inline std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline TempDir::TempDir()
{
    std::random_device rd;
    dir = std::filesystem::temp_directory_path() /
          ("pdfwriter_test_" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir);
}

inline TempDir::~TempDir()
{
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

} // namespace pdftest
