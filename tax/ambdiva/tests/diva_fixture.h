#pragma once
// A test installation for the annual communication program: company 000 (and a comparison
// company 001 when a test adds it), invoices, takings, code tables and register settings put
// straight into their files, the tax year 2014 (no settings file: the default), and the
// program started on company 000 over the headless host. figures() runs the computation on
// the archives without the window.

#include "common/archives/code_tables.h"
#include "common/archives/counters_file.h"
#include "common/archives/takings_file.h"
#include "common/archives/vat_register_settings.h"
#include "common/records/invoice.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/archive.h"
#include "platform/vb/working_date.h"
#include "tax/ambdiva/ambdiva.h"
#include "tax/ambdiva/figures.h"
#include "tax/ambdiva/program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ambtest {

// An invoice registered on `data` ("yyyymmdd") with `imponibile` and `iva` on VAT line
// `riga` (1 .. 8).
inline amb::records::RecFattura fattura(const std::string& data, double imponibile,
                                        double iva = 0, int riga = 1)
{
    amb::records::RecFattura h;
    h.numero = "1";
    h.dataregistrazione = data;
    h.dataemissione = data;
    h.imponibile[static_cast<std::size_t>(riga - 1)] = imponibile;
    h.imposta[static_cast<std::size_t>(riga - 1)] = iva;
    h.ivadifferita = "0";
    return h;
}

inline amb::records::RecFattura2 seconda()
{
    amb::records::RecFattura2 h2;
    h2.marcatore = amb::records::marcatoreFattura2;
    return h2;
}

// Valid codes for the tests.
inline constexpr const char* pivaA = "01234567897";
inline constexpr const char* cfPersona = "RSSMRA80A01H501U";

template <class Host> class DivaProgramOn : public ArchivesTest
{
public:
    DivaProgramOn()
    {
        vb::Err err;
        EXPECT_TRUE(vb::setWorkingDate(err, install(), vb::Date::fromDmy(15, 2, 2015)));
    }

    // Invoice n of "fte" or "ftr" of `company`, its counter raised to n when below.
    void putDoc(const std::string& ext, long n, const amb::records::RecFattura& h,
                const amb::records::RecFattura2& h2 = seconda(), int company = 0)
    {
        vb::Err err;
        vb::Archive<amb::records::RecFattura> a(err);
        ASSERT_TRUE(a.open(install().companyFile(company, "ambrelo." + ext)));
        ASSERT_TRUE(a.put(n, h));
        vb::Archive<amb::records::RecFattura2> b(err);
        ASSERT_TRUE(b.open(
            install().companyFile(company, ext == "fte" ? "ambrelo.f2e" : "ambrelo.f2r")));
        ASSERT_TRUE(b.put(n, h2));
        using amb::records::CounterSlot;
        raise(company,
              ext == "fte" ? CounterSlot::FattureEmesse : CounterSlot::FattureRicevute, n);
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
    // The day's takings of 2014: gross amounts (`.cor`) or amounts without VAT (`.crr`).
    void putTakings(bool conIva, int mese, int giorno, int riga, double importo)
    {
        vb::Err err;
        amb::archives::TakingsFile f(err);
        ASSERT_TRUE(f.open(companyFile(conIva ? "amb2014.cor" : "amb2014.crr")));
        amb::records::RecCorrispettivo r = f.day(mese, giorno);
        r.importo[static_cast<std::size_t>(riga - 1)] = importo;
        ASSERT_TRUE(f.putDay(mese, giorno, r));
    }
    // Sales code k at `aliquota` %, purchase code k at `aliquota` % deductible `detr` %.
    void putCodes(const std::vector<std::tuple<int, std::string, std::string>>& codici)
    {
        amb::archives::CodeTables t;
        for (const auto& [k, aliquota, detr] : codici) {
            t.setVatCodeIssued(k, {aliquota, "", "", "", ""});
            amb::archives::VatCodeReceived r;
            r.iva = aliquota;
            r.detr = detr;
            t.setVatCodeReceived(k, r);
        }
        vb::Err err;
        ASSERT_TRUE(t.scrivitabelle(companyFile("ambrelo.tab"), err));
    }
    void putFlags(const amb::archives::FlagCodiciIva& f)
    {
        vb::Err err;
        ASSERT_TRUE(f.scrivi(err, companyFile("ambrelo.ilx")));
    }

    // Company 000 without invoices, counters or takings, for the next case of a table.
    void azzera()
    {
        for (const char* f : {"ambrelo.tot", "ambrelo.fte", "ambrelo.f2e", "ambrelo.ftr",
                              "ambrelo.f2r", "amb2014.cor", "amb2014.crr"})
            std::filesystem::remove(companyFile(f));
    }

    // The computation over the archives of company 000 (and of `second`), tax year 2014.
    ambdiva::Cifre figures(const ambdiva::TabelleIva& tabelle, int second = -1,
                           bool mensile = false)
    {
        vb::Err err;
        amb::vat::InvoiceArchives corrente(err), confronto(err);
        corrente.open(install(), 0);
        if (second >= 0)
            confronto.open(install(), second);
        amb::printing::Settings settings(install(), 0);
        settings.caricaconfig();
        const ambdiva::Fonti in{settings,  corrente, second >= 0 ? &confronto : nullptr,
                                install(), 0,        "2014",
                                tabelle,   mensile};
        ambdiva::Cifre c;
        EXPECT_TRUE(ambdiva::calcolaimporti(err, in, c)) << err.description();
        return c;
    }

    void startProgram()
    {
        startModule(program, host, install(), {}, Messages::Acknowledged,
                    [this](ambdiva::Program& p) {
                        p.runProgram = [this](const std::string& line) {
                            pdfLines.push_back(line);
                            return vb::ProcessStatus{};
                        };
                    });
    }
    ambdiva::Ambdiva& form() { return program->ambdiva(); }
    std::vector<std::string> shown() const
    {
        std::vector<std::string> out;
        for (const auto& m : host.messages())
            out.push_back(m.text);
        return out;
    }
    std::vector<std::string> boxes()
    {
        std::vector<std::string> out;
        for (int i = 0; i < ambdiva::numeroImporti; ++i)
            out.push_back(form().Text1[i].text());
        return out;
    }

    Host host;
    std::unique_ptr<ambdiva::Program> program;
    std::vector<std::string> pdfLines;
};

using DivaProgram = DivaProgramOn<HeadlessHost>;

} // namespace ambtest
