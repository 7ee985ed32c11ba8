/*
 * Builds the data of a test directly in the archive files and then starts the statistics program
 * on them. Two free functions make invoice and movement records; the add methods of the fixture
 * write them under the next or a given number and keep the counters in step, since a record past
 * its counter does not exist for the program. A test first creates the archives, then adds
 * records, then calls start(), after which w() and cell() reach the window. start() creates only
 * what is not there yet, so the records added before it remain.
 */
#pragma once
// A statistics program started on company 000 over the headless host, with invoices,
// customers, suppliers, articles and movements written straight into the archives of company
// 000 or of a second company of the installation.

#include "common/archives/companies.h"
#include "common/launch/launch.h"
#include "common/records/article.h"
#include "common/records/counters.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "common/records/movement.h"
#include "common/records/supplier.h"
#include "common/testing/archives_fixture.h"
#include "kits/kitstat/program.h"
#include "kits/kitstat/statistica.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kitstattest {

using amb::records::CounterSlot;
using amb::records::RecArticolo;
using amb::records::RecCliente;
using amb::records::RecContatore;
using amb::records::RecFattura;
using amb::records::RecFattura2;
using amb::records::RecFornitore;
using amb::records::RecMovMag;

// An invoice registered on `data` ("yyyymmdd") with `imponibile` on VAT line 1, its VAT and
// `esente` exempt.
inline RecFattura fattura(const char* data, double imponibile, double iva = 0, double esente = 0,
                          int cliente = 1)
{
    RecFattura f;
    // The record holds the party number in 16 bits. The same field addresses a customer in an
    // issued invoice and a supplier in a received one.
    f.numcli = static_cast<int16_t>(cliente);
    f.dataregistrazione = data;
    f.imponibile[0] = imponibile;
    f.imposta[0] = iva;
    f.esente[0] = esente;
    return f;
}

inline RecMovMag scarico(const char* data, int articolo, int cliente, double quantita,
                         double prezzo)
{
    RecMovMag m;
    m.data = data;
    m.articolo = static_cast<int16_t>(articolo);
    m.anagrafica = static_cast<int16_t>(cliente);
    m.quantita = quantita;
    m.prezzo = prezzo;
    // Type 1 makes the movement an unload, the kind that counts as a sale; tests that want a load
    // set 0 afterwards.
    m.tipo = 1;
    return m;
}

class StatTest : public ambtest::ArchivesTest
{
protected:
    // Writes one record and leaves the counter alone, so a caller adding a new number must raise
    // that too. The archive object lives for this call only. A failed ASSERT marks the test as
    // failed but returns just from this method, not from its caller.
    template <class R> void put(int company, const char* file, long n, const R& r)
    {
        vb::Err err;
        vb::Archive<R> a(err);
        ASSERT_TRUE(a.open(companyFile(file, company)));
        ASSERT_TRUE(a.put(n, r));
    }
    // An empty counters archive has to read as 0 here, so that the first record added gets number
    // 1.
    long count(int company, CounterSlot slot)
    {
        vb::Err err;
        vb::Archive<RecContatore> a(err);
        a.open(companyFile("ambrelo.tot", company));
        return a.get(static_cast<long>(slot)).count;
    }
    void setCountOf(int company, CounterSlot slot, long n)
    {
        vb::Err err;
        vb::Archive<RecContatore> a(err);
        ASSERT_TRUE(a.open(companyFile("ambrelo.tot", company)));
        // The slot is read before it is written, so that its other fields keep their values.
        RecContatore c = a.get(static_cast<long>(slot));
        c.count = static_cast<int16_t>(n);
        ASSERT_TRUE(a.put(static_cast<long>(slot), c));
    }
    // Every archive the three programs read, empty, for a company whose archives are there.
    void emptyArchives(int company)
    {
        // Files that exist are left as they are. This lets start() call the method again without
        // wiping the records a test has added.
        for (const char* e : {"tot", "cli", "for", "fte", "f2e", "ftr", "f2r", "art", "mag"})
            if (!exists(companyFile(std::string("ambrelo.") + e, company)))
                writeBytes(companyFile(std::string("ambrelo.") + e, company), "");
    }
    // Appends an invoice (issued, or received with `ricevuta`) and its second record.
    long addInvoice(int company, const RecFattura& f, const RecFattura2& f2 = {},
                    bool ricevuta = false)
    {
        const CounterSlot slot =
            ricevuta ? CounterSlot::FattureRicevute : CounterSlot::FattureEmesse;
        // Records are numbered from 1, so the new one goes just after the count. Both records of
        // an invoice share the number, and the counter is raised last.
        const long n = count(company, slot) + 1;
        put(company, ricevuta ? "ambrelo.ftr" : "ambrelo.fte", n, f);
        put(company, ricevuta ? "ambrelo.f2r" : "ambrelo.f2e", n, f2);
        setCountOf(company, slot, n);
        return n;
    }
    void addCustomer(int company, long n, const std::string& name, int agente = 0, int regione = -1)
    {
        RecCliente c;
        c.ragsoc1 = name;
        c.agente = static_cast<int16_t>(agente);
        c.regione = static_cast<int16_t>(regione);
        put(company, "ambrelo.cli", n, c);
        // The count is raised but never lowered: writing customer 1 again when there are 4 leaves
        // it at 4.
        if (count(company, CounterSlot::Clienti) < n)
            setCountOf(company, CounterSlot::Clienti, n);
    }
    void addArticle(int company, long n, const std::string& codice, const std::string& categoria)
    {
        RecArticolo a;
        a.codice = codice;
        a.categoria = categoria;
        put(company, "ambrelo.art", n, a);
        if (count(company, CounterSlot::Articoli) < n)
            setCountOf(company, CounterSlot::Articoli, n);
    }
    long addMovement(int company, const RecMovMag& m)
    {
        const long n = count(company, CounterSlot::MovimentiMagazzino) + 1;
        put(company, "ambrelo.mag", n, m);
        setCountOf(company, CounterSlot::MovimentiMagazzino, n);
        return n;
    }

    void start(const amb::kitstat::Variante& v)
    {
        emptyArchives(0);
        // The new program is built before the assignment destroys a previous one. Tests that start
        // several in a row reset the pointer first.
        program = std::make_unique<amb::kitstat::Program>(
            host, install(), amb::launch::kitArguments(amb::launch::readTokens(install()), 0), v);
        program->start();
    }
    amb::kitstat::Statistica& w() { return program->statistica(); }
    std::string cell(int r, int c) { return vb::trim(w().elenco.textMatrix(r, c)); }
    // Chooses company `company` in Combo1.
    void choose(int company)
    {
        // The blank after the code makes the comparison cover the whole code and not just the
        // beginning of a longer one.
        const std::string code = amb::archives::companyCode(company) + " ";
        for (int i = 0; i < w().Combo1.listCount(); ++i)
            if (w().Combo1.list(i).starts_with(code)) {
                w().Combo1.setListIndex(i);
                return;
            }
        FAIL() << "company " << code << "not offered";
    }
    static std::string nameOf(int company)
    {
        return company == 0 ? ambtest::testCompanyName
                            : "ANNO PRECEDENTE " + std::to_string(company);
    }
    void addComparison(int company)
    {
        installation().addCompany(company, nameOf(company));
        emptyArchives(company);
    }

    // The host is declared before the program, which is built on it: members are destroyed in
    // reverse order, so the program goes first.
    ambtest::HeadlessHost host;
    std::unique_ptr<amb::kitstat::Program> program;
};

} // namespace kitstattest
