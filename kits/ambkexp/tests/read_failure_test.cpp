// An archive whose reading fails part-way through the file: the export stops at the first
// record it cannot read, naming the file and the record, and writes nothing (a file of that
// name stays as it was).
//
// The failure is made here: this executable's reads of one chosen file fail from a chosen
// offset on, with the error a damaged disk gives; every other read goes to the system.

#include "kits/ambkexp/tests/ambkexp_fixture.h"

#include "common/records/customer.h"
#include "platform/vb/archive.h"

#include <atomic>
#include <cerrno>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<bool> failing{false};
std::atomic<dev_t> failingDevice{0};
std::atomic<ino_t> failingInode{0};
std::atomic<long long> failingFrom{0};

// While it lives, reads of the file at `path` that reach `offset` or past it fail with EIO.
class ReadsFailFrom
{
public:
    ReadsFailFrom(const std::string& path, long long offset)
    {
        struct stat st
        {
        };
        if (::stat(path.c_str(), &st) != 0)
            return;
        failingDevice = st.st_dev;
        failingInode = st.st_ino;
        failingFrom = offset;
        failing = true;
    }
    ~ReadsFailFrom() { failing = false; }
    ReadsFailFrom(const ReadsFailFrom&) = delete;
    ReadsFailFrom& operator=(const ReadsFailFrom&) = delete;
};

} // namespace

extern "C" ssize_t pread(int fd, void* buf, size_t count, off_t offset)
{
    using Real = ssize_t (*)(int, void*, size_t, off_t);
    static const Real real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "pread"));
    if (failing && static_cast<long long>(offset) + static_cast<long long>(count) > failingFrom) {
        struct stat st
        {
        };
        if (::fstat(fd, &st) == 0 && st.st_dev == failingDevice && st.st_ino == failingInode) {
            errno = EIO;
            return -1;
        }
    }
    return real(fd, buf, count, offset);
}

namespace {

TEST_F(ExportKit, ARecordThatCannotBeReadInTheMiddleOfTheFileStopsTheExportThere)
{
    // More customers than one run of the reading, so that the first run is read and exported.
    constexpr long customers = 1500;
    {
        vb::Err err;
        vb::Archive<amb::records::RecCliente> cli(err);
        ASSERT_TRUE(cli.open(companyFile("ambrelo.cli")));
        for (long n = 1; n <= customers; ++n) {
            amb::records::RecCliente c;
            c.ragsoc1 = "CLIENTE " + std::to_string(n);
            ASSERT_TRUE(cli.put(n, c));
        }
    }
    setCount(Slot::Clienti, customers);
    writeBytes(exportPath(), "prima\r\n");
    startKit();
    // Record 1,200 and every one after it cannot be read.
    const ReadsFailFrom damaged(companyFile("ambrelo.cli"),
                                1199LL * amb::records::RecCliente::length);
    const std::string m = exportFields(0, {1});
    EXPECT_NE(m.find("Impossibile leggere il file " + companyFile("ambrelo.cli") + " al record "),
              std::string::npos)
        << m;
    // The pass reads in runs: it stops at the first record of the run it could not read,
    // past the first records and no further than the damaged one.
    const auto at = m.find(" al record ");
    ASSERT_NE(at, std::string::npos) << m;
    const long record = std::stol(m.substr(at + 11));
    EXPECT_GT(record, 1L) << m;
    EXPECT_LE(record, 1200L) << m;
    EXPECT_NE(m.find(exportPath() + " non è stato creato"), std::string::npos) << m;
    EXPECT_EQ(readBytes(exportPath()), "prima\r\n");
}

} // namespace
