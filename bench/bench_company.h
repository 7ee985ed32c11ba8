#pragma once
// The installation the benchmarks measure on: a test installation whose company 000 takes its
// records straight into its archives, and the headless host a program runs over. A failed
// write throws: a benchmark has no test to fail, and must not measure a broken company.
//
//     bench::Company company;
//     {
//         auto cli = company.archive<amb::records::RecCliente>("ambrelo.cli");
//         for (long n = 1; n <= 500; ++n)
//             cli.put(n, customer(n));
//     }
//     company.setCounts({{amb::records::CounterSlot::Clienti, 500}});
//     company.start(program);

#include "common/archives/counters_file.h"
#include "common/records/counters.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "common/records/name_index.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/archive.h"
#include "platform/vb/files.h"
#include "platform/vb/records.h"

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace bench {

// Document n of a data year 2014 for the communication: customer (supplier) 1 + n % `parties`,
// registered and issued on one day spread over the year, its amounts on VAT line n % 3, every
// eleventh with an exempt amount on line 3, marked for the communication.
inline amb::records::RecFattura documentOfYear(long n, long parties)
{
    auto two = [](long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    amb::records::RecFattura a;
    a.numcli = static_cast<int16_t>(1 + n % parties);
    a.numero = std::to_string(n);
    a.dataregistrazione = "2014" + two(1 + n % 12) + two(1 + n % 28);
    a.dataemissione = a.dataregistrazione;
    a.imponibile[static_cast<size_t>(n % 3)] = 100 + n % 17;
    a.imposta[static_cast<size_t>(n % 3)] = 22 + n % 5;
    a.esente[2] = n % 11 == 0 ? 30 : 0;
    a.spesometro = "1";
    return a;
}

// `format`, holding one "%ld", filled with n: numbered("CLIENTE %05ld", 42) is "CLIENTE 00042".
inline std::string numbered(const char* format, long n)
{
    char text[64];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

// One archive of the company, open while the object lives.
template <class R> class ArchiveWriter
{
public:
    explicit ArchiveWriter(std::string path) : path_(std::move(path)), archive_(err_)
    {
        if (!archive_.open(path_))
            throw std::runtime_error("cannot open " + path_);
    }
    ArchiveWriter(const ArchiveWriter&) = delete;
    ArchiveWriter& operator=(const ArchiveWriter&) = delete;

    void put(long n, const R& record)
    {
        if (!archive_.put(n, record))
            throw std::runtime_error("cannot write " + path_);
    }

private:
    std::string path_;
    vb::Err err_;
    vb::Archive<R> archive_;
};

class Company
{
public:
    vb::Installation& install() { return installation_.install(); }
    ambtest::TestInstallation& installation() { return installation_; }
    std::string companyFile(const std::string& name) const
    {
        return installation_.companyFile(name);
    }

    // Archive `file` of company 000, open for writing.
    template <class R> ArchiveWriter<R> archive(const std::string& file) const
    {
        return ArchiveWriter<R>(companyFile(file));
    }
    // Customers 1 .. count named "CLIENTE n", without index entries, and their count.
    void putCustomers(long count) const
    {
        {
            auto cli = archive<amb::records::RecCliente>("ambrelo.cli");
            for (long n = 1; n <= count; ++n) {
                amb::records::RecCliente c;
                c.ragsoc1 = "CLIENTE " + std::to_string(n);
                cli.put(n, c);
            }
        }
        setCounts({{amb::records::CounterSlot::Clienti, count}});
    }
    // Customers 1 .. count named `name(n)`, each with its name-index entry at position n (so
    // that the index order is the record order when the names sort so), and their count.
    void putIndexedCustomers(long count, const std::function<std::string(long n)>& name) const
    {
        {
            auto cli = archive<amb::records::RecCliente>("ambrelo.cli");
            auto src = archive<amb::records::RecIndice>("ambrelo.src");
            for (long n = 1; n <= count; ++n) {
                amb::records::RecCliente c;
                c.ragsoc1 = name(n);
                amb::records::RecIndice e;
                e.chiave = c.ragsoc1;
                e.numrec = static_cast<int16_t>(n);
                cli.put(n, c);
                src.put(n, e);
            }
        }
        setCounts({{amb::records::CounterSlot::Clienti, count}});
    }
    // Issued invoices 1 .. count, each `invoice(n)` with an initialised second record, and
    // their count.
    void putIssuedInvoices(long count,
                           const std::function<amb::records::RecFattura(long n)>& invoice) const
    {
        {
            auto fte = archive<amb::records::RecFattura>("ambrelo.fte");
            auto f2e = archive<amb::records::RecFattura2>("ambrelo.f2e");
            amb::records::RecFattura2 second;
            amb::records::azzeraest(second);
            for (long n = 1; n <= count; ++n) {
                fte.put(n, invoice(n));
                f2e.put(n, second);
            }
        }
        setCounts({{amb::records::CounterSlot::FattureEmesse, count}});
    }
    // Blocks 1 .. count of a block archive (`perBlock` records each): record k of block n is
    // `record(n, k)`, each block written in one run.
    template <class R>
    void putBlocks(const std::string& file, long count, int perBlock,
                   const std::function<R(long n, int k)>& record) const
    {
        vb::Err err;
        vb::RandomFile f(err, R::length);
        if (!f.open(companyFile(file)))
            throw std::runtime_error("cannot open " + file);
        for (long n = 1; n <= count; ++n) {
            std::string block;
            for (int k = 1; k <= perBlock; ++k)
                block += vb::encodeRecord(record(n, k));
            if (!f.writeRun((n - 1) * perBlock + 1, block))
                throw std::runtime_error("cannot write " + file);
        }
    }
    // Company file `file` made of `bytes` alone.
    void writeFile(const std::string& file, const std::string& bytes) const
    {
        vb::Err err;
        if (!vb::writeFile(err, companyFile(file), bytes))
            throw std::runtime_error("cannot write " + companyFile(file));
    }
    // Sets a whole counters slot.
    void setSlot(amb::records::CounterSlot slot, const amb::records::RecContatore& value) const
    {
        vb::Err err;
        amb::archives::CountersFile tot(err);
        if (!tot.open(companyFile("ambrelo.tot")) || !tot.write(slot, value))
            throw std::runtime_error("cannot write the counters");
    }
    // Sets the count of each slot; its other fields stay.
    void setCounts(std::initializer_list<std::pair<amb::records::CounterSlot, long>> counts) const
    {
        vb::Err err;
        amb::archives::CountersFile tot(err);
        if (!tot.open(companyFile("ambrelo.tot")))
            throw std::runtime_error("cannot open the counters");
        for (const auto& [slot, count] : counts) {
            auto c = tot.read(slot);
            c.count = static_cast<int16_t>(count);
            if (!tot.write(slot, c))
                throw std::runtime_error("cannot write the counters");
        }
    }

    // Starts program P on the company over `host` (see ambtest::startModule); by default its
    // messages are acknowledged.
    template <class P>
    void start(std::unique_ptr<P>& program, const std::string& arguments = {},
               ambtest::Messages messages = ambtest::Messages::Acknowledged)
    {
        ambtest::startModule(program, host, install(), arguments, messages);
    }

    ambtest::HeadlessHost host;

private:
    ambtest::TestInstallation installation_;
};

// A company laid out by `fill` and program P started on it, its messages acknowledged.
//
//     bench::Started<amborf::Program> s(fill);
//     s.program->amborc().bottone[n].click();
template <class P> struct Started
{
    explicit Started(const std::function<void(Company&)>& fill)
    {
        fill(company);
        company.start(program);
    }

    Company company;
    std::unique_ptr<P> program;
};

} // namespace bench
