#pragma once
// The fixture of the annual reset tests: company 000 with a counters file, archives written
// record by record, and the reset run with the boxes a test ticks.

#include "common/archives/counters_file.h"
#include "common/archives/interrupted_reset.h"
#include "common/records/counters.h"
#include "common/records/ddt.h"
#include "common/records/movement.h"
#include "platform/testing/kill_points.h"
#include "platform/vb/records.h"
#include "shell/company/annual_reset.h"
#include "shell/company/tests/company_fixture.h"

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace amb::company::test {

class ResetTest : public CompanyTest
{
protected:
    ResetTest()
    {
        vb::Err err;
        EXPECT_TRUE(archives::CountersFile::create(companyFile("ambrelo.tot"), err));
    }

    void setSlot(records::CounterSlot s, int count, int changed = 0, int deleted = 0,
                 int last = 0, float serial = 0)
    {
        vb::Err err;
        archives::CountersFile tot(err);
        ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
        records::RecContatore r;
        r.count = static_cast<int16_t>(count);
        r.changed = static_cast<int16_t>(changed);
        r.deleted = static_cast<int16_t>(deleted);
        r.lastNumber = static_cast<int16_t>(last);
        r.serial = serial;
        ASSERT_TRUE(tot.write(s, r));
    }
    records::RecContatore slot(records::CounterSlot s)
    {
        vb::Err err;
        archives::CountersFile tot(err);
        EXPECT_TRUE(tot.open(companyFile("ambrelo.tot")));
        return tot.read(s);
    }

    // The records of an archive, written as one file.
    template <class R> void writeRecords(const std::string& name, const std::vector<R>& records)
    {
        writeBytes(companyFile(name), join(records));
    }
    template <class R> static std::string join(const std::vector<R>& records)
    {
        std::string bytes;
        for (const R& r : records)
            bytes += vb::encodeRecord(r);
        return bytes;
    }
    template <class R> R record(const std::string& name, long n)
    {
        const std::string all = readBytes(companyFile(name));
        const size_t at = static_cast<size_t>(n - 1) * R::length;
        EXPECT_LE(at + R::length, all.size()) << name << " " << n;
        if (at + R::length > all.size())
            return R{};
        return vb::decodeRecord<R>(std::string_view(all).substr(at, R::length));
    }

    // Every file of the company folder with its bytes.
    std::map<std::string, std::string> snapshot()
    {
        std::map<std::string, std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(install().companyFolder(0)))
            if (e.is_regular_file())
                files[e.path().filename().string()] = readBytes(e.path().string());
        return files;
    }

    ResetOutcome run(const ResetRequest& request)
    {
        steps.clear();
        return azzeraarchivi(install(), 0, request,
                             [this](const std::string& s) { steps.push_back(s); });
    }
    // The reset of `request` killed at its first change after which its journal is there, the
    // folder put back to what it was before each try; the journal's path.
    std::string interruptedWithItsJournal(const ResetRequest& request)
    {
        const ambtest::FolderSnapshot before(root());
        const std::string journal = companyFile(archives::resetJournalName);
        for (int n = 1; n < 100 && !exists(journal); ++n) {
            before.putBack();
            EXPECT_TRUE(ambtest::killedAtChange(n, {}, [&] { return run(request).done; }));
        }
        EXPECT_TRUE(exists(journal));
        return journal;
    }
    // Two movements and two DDT (numbers 1 and 2, bodies 3 and 4), one of each dated 01/01/2024
    // and one 01/01/2025, counted.
    void movementsAndDdtAroundTheCutoff()
    {
        records::RecMovMag m;
        m.articolo = 1;
        records::RecDdt d;
        std::string movements, ddt;
        for (int n = 1; n <= 2; ++n) {
            m.data = n == 1 ? "20240101" : "20250101";
            m.descrizione = "Movimento " + m.data;
            m.quantita = n;
            movements += vb::encodeRecord(m);
            d.numero = static_cast<int16_t>(n);
            d.data = m.data;
            d.serial = static_cast<float>(n + 2);
            ddt += vb::encodeRecord(d);
        }
        writeBytes(companyFile("ambrelo.mag"), movements);
        writeBytes(companyFile("ambrelo.bol"), ddt);
        setSlot(records::CounterSlot::MovimentiMagazzino, 2);
        setSlot(records::CounterSlot::DocumentiTrasporto, 2, 0, 0, 2);
    }
    // A request with the boxes ticked and every cut-off on `key`, every year `year`.
    static ResetRequest ticking(std::initializer_list<int> boxes, const std::string& key,
                                const std::string& year = "2023")
    {
        ResetRequest r;
        for (int b : boxes)
            r.azz[static_cast<size_t>(b)] = true;
        r.cutoff.fill(key);
        r.year.fill(year);
        return r;
    }

    std::vector<std::string> steps;
};

// A record image: bytes placed at offsets, for fixtures written by hand.
inline void putI16(std::string& bytes, size_t offset, int16_t v)
{
    std::memcpy(&bytes[offset], &v, 2); // the build host is little-endian
}
inline void putF64(std::string& bytes, size_t offset, double v)
{
    std::memcpy(&bytes[offset], &v, 8);
}

} // namespace amb::company::test
