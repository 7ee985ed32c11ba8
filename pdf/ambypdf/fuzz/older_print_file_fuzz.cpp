// The older PDF program's conversion from arbitrary bytes as the print description file: it
// makes a PDF or says why not, without a crash.
#include "pdf/ambypdf/conversion.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// One folder for the whole run, in the run's temporary folder (a memory folder when the
// fuzz script runs it), removed at its end.
struct Folder
{
    std::string path;
    Folder()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string name = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") +
                           "/older_print_file_fuzz.XXXXXX";
        if (::mkdtemp(name.data()) == nullptr)
            std::abort(); // the harness cannot run without its folder
        path = name;
    }
    ~Folder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Folder dir;
    const std::string& folder = dir.path;
    const std::string rto = folder + "/ambdoc.rto";
    std::FILE* f = std::fopen(rto.c_str(), "wb");
    if (f == nullptr || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0)
        std::abort();
    const ambypdf::Conversion c =
        ambypdf::convertirtobase(rto, folder + "/fuzz.pdf", "D:20240301120000+01'00'");
    if (!c.made && c.cause.empty())
        std::abort(); // no PDF is always said
    std::error_code ec;
    std::filesystem::remove(folder + "/fuzz.pdf", ec);
    return 0;
}
