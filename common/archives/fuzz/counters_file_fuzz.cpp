// The counters file read from arbitrary bytes: every slot reads, and an insert into each
// archive either hands out a record number from 1 and a serial that names a file, or refuses
// with its failure recorded against the counters file.
#include "common/archives/counters_file.h"

#include "platform/testing/fixture.h"
#include "platform/vb/files.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using amb::records::CounterSlot;
    static ambtest::TestInstallation installation;
    const std::string path = installation.companyFile("ambrelo.tot");
    vb::Err err;
    // Two slots' worth of bytes past the 60 records read are of no use.
    if (!vb::writeFile(err, path,
                       std::string_view(reinterpret_cast<const char*>(data), size).substr(0, 744)))
        std::abort(); // the harness cannot run without its file
    amb::archives::CountersFile tot(err);
    if (!tot.open(path))
        std::abort();
    for (int slot = 1; slot <= 60; ++slot)
        (void)tot.read(static_cast<CounterSlot>(slot));
    for (int slot = 1; slot <= 22; ++slot) {
        const auto s = static_cast<CounterSlot>(slot);
        const amb::records::RecContatore before = tot.read(s);
        const amb::archives::InsertRules rules = amb::archives::rulesFor(s);
        bool called = false;
        const auto added = amb::archives::insertRecord(tot, s, rules, [&](long n, float serial) {
            called = true;
            if (n < 1 || n > amb::archives::maxCount)
                std::abort(); // no archive has such a record
            if (rules.takesSerial && !(serial >= 1 && serial <= amb::archives::maxSerial))
                std::abort(); // the serial names no rows file
            return true;
        });
        if (added) {
            if (tot.read(s).count != added->recordNumber)
                std::abort();
        } else if (called || before.count < amb::archives::maxCount) {
            // Refused although the records were written, or not full: the failure is told.
            if (!err || err.file() != path)
                std::abort();
        }
        err.clear();
    }
    return 0;
}
