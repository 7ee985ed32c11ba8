#pragma once
// Inputs shared by the codec tests.

#include <cstdint>
#include <random>
#include <string>

namespace pdf::testdata {

inline std::string randomBytes(size_t n, uint32_t seed)
{
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (auto& c : s)
        c = static_cast<char>(rng() & 0xFF);
    return s;
}

// Text-like data with repeats at many distances, as page content streams have.
inline std::string pageLikeText(size_t n, uint32_t seed)
{
    std::mt19937 rng(seed);
    static const char* words[] = {"BT",     "ET", "/F1", "12", "Tf",    "0.000",
                                  "1.000",  "rg", "re",  "f",  "Td",    "(Fattura n. 123)",
                                  "Tj",     "q",  "Q",   "cm", "100.5", "842",
                                  "595.28", "l",  "S"};
    std::string s;
    while (s.size() < n) {
        s += words[rng() % (sizeof words / sizeof *words)];
        s += (rng() % 7 == 0) ? '\r' : ' ';
    }
    s.resize(n);
    return s;
}

} // namespace pdf::testdata

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace pdf::testdata {

// Runs a shell command and returns its standard output; `status` gets the exit status.
inline std::string run(const std::string& command, int* status = nullptr)
{
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p)
        return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    const int rc = pclose(p);
    if (status)
        *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return out;
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream f(path, std::ios::binary);
    f << bytes;
}

// A folder of its own under the system's temporary folder, removed at the end of the test.
class TempDir
{
public:
    TempDir()
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "ambpdfXXXXXX").string();
        if (mkdtemp(tmpl.data()))
            path_ = tmpl;
        else
            path_ = std::filesystem::temp_directory_path();
    }
    ~TempDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace pdf::testdata
