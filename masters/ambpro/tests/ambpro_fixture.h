#pragma once
// A test installation with the products program started on company 000 over the headless
// host (or the desktop host), and helpers that put articles straight into the archives.

#include "common/records/article.h"
#include "common/testing/archives_fixture.h"
#include "masters/ambpro/ambpro.h"
#include "masters/ambpro/ambproc.h"
#include "masters/ambpro/program.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// `Host` is the headless host, or the desktop host for the tests of the real widgets.
template <class Host> class ProductProgramOn : public ambtest::ArchivesTest
{
public:
    using RecArticolo = amb::records::RecArticolo;

    // Information and refusals are answered OK; the tests read them in messages().
    void startProgram()
    {
        ambtest::startModule(program, host, install(), {}, ambtest::Messages::Acknowledged);
    }
    ambpro::Ambpro& form() { return program->ambpro(); }
    ambpro::Ambproc& editor() { return program->ambproc(); }

    // Article n at index position n (codes given in code order), count n.
    void putArticle(long n, const std::string& code, double purchase = 0,
                    const std::string& barcode = "", int16_t deleted = 0)
    {
        RecArticolo a;
        a.codice = deleted ? "\xc3\xbf" + code : code;
        a.descrizione = "Articolo " + code;
        a.codicebarre = barcode;
        a.codiceiva = 1;
        a.prezzoacquisto = purchase;
        a.eliminato = deleted;
        writeRecord("ambrelo.art", n, a);
        amb::records::RecIndiceCod e;
        e.codice = vb::ucase(code);
        e.record = static_cast<int16_t>(n);
        writeRecord("ambrelo.sra", n, e);
        setCount(Slot::Articoli, n);
    }
    RecArticolo article(long n) { return readRecord<RecArticolo>("ambrelo.art", n); }

    Host host;
    std::unique_ptr<ambpro::Program> program;
};

using ProductProgram = ProductProgramOn<ambtest::HeadlessHost>;
