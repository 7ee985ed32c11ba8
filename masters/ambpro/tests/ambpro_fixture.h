#pragma once
// A test installation with the products program started on company 000 over the headless
// host (or the desktop host), and helpers that put articles straight into the archives.

#include "common/archives/counters_file.h"
#include "common/launch/launch.h"
#include "common/records/article.h"
#include "masters/ambpro/ambpro.h"
#include "masters/ambpro/ambproc.h"
#include "masters/ambpro/program.h"
#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>

// `Host` is the headless host, or the desktop host for the tests of the real widgets.
template <class Host> class ProductProgramOn : public ambtest::InstallationTest
{
public:
    using Slot = amb::records::CounterSlot;
    using RecArticolo = amb::records::RecArticolo;

    void startProgram()
    {
        auto tokens = amb::launch::readTokens(install());
        program = std::make_unique<ambpro::Program>(host, install(),
                                                    amb::launch::moduleArguments(tokens, 0));
        // Information and refusals are answered OK; the tests read them in messages().
        if constexpr (std::is_same_v<Host, ambtest::HeadlessHost>)
            host.setAutoAcknowledge(true);
        program->start();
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
        write("ambrelo.art", n, a);
        amb::records::RecIndiceCod e;
        e.codice = vb::ucase(code);
        e.record = static_cast<int16_t>(n);
        write("ambrelo.sra", n, e);
        vb::Err err;
        amb::archives::CountersFile tot(err);
        tot.open(companyFile("ambrelo.tot"));
        auto rec = tot.read(Slot::Articoli);
        rec.count = static_cast<int16_t>(n);
        EXPECT_TRUE(tot.write(Slot::Articoli, rec));
    }
    template <class R> void write(const std::string& file, long n, const R& r)
    {
        vb::Err err;
        vb::Archive<R> a(err);
        a.open(companyFile(file));
        EXPECT_TRUE(a.put(n, r));
    }
    RecArticolo article(long n)
    {
        vb::Err err;
        vb::Archive<RecArticolo> a(err);
        a.open(companyFile("ambrelo.art"));
        return a.get(n);
    }
    amb::records::RecContatore counter(Slot slot)
    {
        vb::Err err;
        amb::archives::CountersFile tot(err);
        tot.open(companyFile("ambrelo.tot"));
        return tot.read(slot);
    }

    Host host;
    std::unique_ptr<ambpro::Program> program;
};

using ProductProgram = ProductProgramOn<ambtest::HeadlessHost>;
