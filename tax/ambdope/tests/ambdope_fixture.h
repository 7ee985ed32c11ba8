#pragma once
// A test installation for the communication program: company 000 (and a second company 001
// when a test adds it), documents, customers and suppliers put straight into their archives,
// the data year 2014 (no settings file: the default), and the program started on company 000
// over the headless host. gather() runs the gathering on the archives without the window.

#include "common/archives/counters_file.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "common/records/supplier.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/archive.h"
#include "platform/vb/working_date.h"
#include "tax/ambdope/ambdope.h"
#include "tax/ambdope/dope_files.h"
#include "tax/ambdope/gathering.h"
#include "tax/ambdope/program.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ambtest {

// A document of the communication: registered and dated 10/03/2014, marked "1", `imponibile`
// and `iva` on VAT line 1.
inline amb::records::RecFattura documento(int party, const std::string& numero, double imponibile,
                                          double iva = 0)
{
    amb::records::RecFattura h;
    h.numcli = static_cast<int16_t>(party);
    h.numero = numero;
    h.dataregistrazione = "20140310";
    h.dataemissione = "20140305";
    h.imponibile[0] = imponibile;
    h.imposta[0] = iva;
    h.spesometro = "1";
    return h;
}

// Valid codes for the tests: VAT numbers with their check digit, a tax code with its letter.
inline constexpr const char* pivaA = "01234567897";
inline constexpr const char* pivaB = "12345678903";
inline constexpr const char* cfPersona = "RSSMRA80A01H501U";

template <class Host> class DopeProgramOn : public ArchivesTest
{
public:
    DopeProgramOn()
    {
        vb::Err err;
        EXPECT_TRUE(vb::setWorkingDate(err, install(), vb::Date::fromDmy(15, 1, 2015)));
    }

    // Document n of `ext` ("fte", "ftr", "ric") of `company`, its counter raised to n when
    // below; invoices get a second record.
    void putDoc(const std::string& ext, long n, const amb::records::RecFattura& h, int company = 0,
                const amb::records::RecFattura2& h2 = seconda())
    {
        vb::Err err;
        vb::Archive<amb::records::RecFattura> a(err);
        ASSERT_TRUE(a.open(install().companyFile(company, "ambrelo." + ext)));
        ASSERT_TRUE(a.put(n, h));
        if (ext != "ric") {
            vb::Archive<amb::records::RecFattura2> b(err);
            ASSERT_TRUE(b.open(install().companyFile(company, ext == "fte" ? "ambrelo.f2e"
                                                                          : "ambrelo.f2r")));
            ASSERT_TRUE(b.put(n, h2));
        }
        using amb::records::CounterSlot;
        const CounterSlot slot = ext == "fte"   ? CounterSlot::FattureEmesse
                                 : ext == "ftr" ? CounterSlot::FattureRicevute
                                                : CounterSlot::RicevuteFiscali;
        raise(company, slot, n);
    }
    static amb::records::RecFattura2 seconda()
    {
        amb::records::RecFattura2 h2;
        h2.marcatore = amb::records::marcatoreFattura2;
        return h2;
    }
    // Customer (`for` false) or supplier n of `company` with its name and codes.
    void putParty(bool fornitore, long n, const std::string& nome, const std::string& cf,
                  const std::string& piva, int company = 0)
    {
        vb::Err err;
        if (fornitore) {
            amb::records::RecFornitore f;
            f.nome = nome;
            f.codicefiscale = cf;
            f.partitaiva = piva;
            vb::Archive<amb::records::RecFornitore> a(err);
            ASSERT_TRUE(a.open(install().companyFile(company, "ambrelo.for")));
            ASSERT_TRUE(a.put(n, f));
        } else {
            amb::records::RecCliente c;
            c.ragsoc1 = nome;
            c.codicefiscale = cf;
            c.partitaiva = piva;
            vb::Archive<amb::records::RecCliente> a(err);
            ASSERT_TRUE(a.open(install().companyFile(company, "ambrelo.cli")));
            ASSERT_TRUE(a.put(n, c));
        }
    }
    // What the issued-invoice program needs to store invoices of customer 1 "ROSSI SRL": VAT
    // code 1 at 22 %, the program installed, the customer with its index entry.
    void putInvoicingSetting()
    {
        std::vector<std::string> tab(930);
        tab[0] = "22";
        writeText(companyFile("ambrelo.tab"), tab);
        writeText(install().programFile("ambrelo.prg"), {"=FTE"});
        putParty(false, 1, "ROSSI SRL", "", pivaA);
        putNameIndex("ambrelo.src", 1, "ROSSI SRL", 1);
        setCount(Slot::Clienti, 1);
    }
    void raise(int company, amb::records::CounterSlot slot, long n)
    {
        vb::Err err;
        amb::archives::CountersFile tot(err);
        ASSERT_TRUE(tot.open(install().companyFile(company, "ambrelo.tot")));
        amb::records::RecContatore c = tot.read(slot);
        if (c.count < n) {
            c.count = static_cast<int16_t>(n);
            ASSERT_TRUE(tot.write(slot, c));
        }
    }

    // The gathering over the archives of company 000 (and of `second`), data year 2014.
    ambdope::Elenco gather(bool aggregata, int second = -1, ambdope::Esclusioni esclusi = {})
    {
        ambdope::Elenco e;
        gatherInto(e, aggregata, second, esclusi);
        return e;
    }
    // The same into `e`, which may hold a list gathered before.
    void gatherInto(ambdope::Elenco& e, bool aggregata, int second = -1,
                    ambdope::Esclusioni esclusi = {})
    {
        vb::Err err;
        ambdope::CompanyArchives corrente(err), precedente(err);
        corrente.open(install(), 0);
        if (second >= 0)
            precedente.open(install(), second);
        amb::printing::Settings settings(install(), 0);
        settings.caricaconfig();
        ambdope::Raccolta in{corrente, second >= 0 ? &precedente : nullptr, 2014, esclusi,
                             settings, aggregata};
        EXPECT_TRUE(ambdope::elaboraspesometro(in, e)) << err.description();
    }

    void startProgram()
    {
        startModule(program, host, install(), {}, Messages::Acknowledged,
                    [this](ambdope::Program& p) {
                        p.runProgram = [this](const std::string& line) {
                            pdfLines.push_back(line);
                            return vb::ProcessStatus{};
                        };
                    });
    }
    ambdope::Ambdope& form() { return program->ambdope(); }
    std::vector<std::string> shown() const
    {
        std::vector<std::string> out;
        for (const auto& m : host.messages())
            out.push_back(m.text);
        return out;
    }

    Host host;
    std::unique_ptr<ambdope::Program> program;
    std::vector<std::string> pdfLines;
};

using DopeProgram = DopeProgramOn<HeadlessHost>;

} // namespace ambtest
