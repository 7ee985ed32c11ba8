#pragma once
// A test installation with the processing program started on company 000 over the headless
// host, and helpers that read the entries, the movements and the articles it wrote.

#include "common/archives/order_archive.h"
#include "common/records/movement.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"
#include "purchases/amblav/amblav.h"
#include "purchases/amblav/amborcs.h"
#include "purchases/amblav/amborcx.h"
#include "purchases/amblav/amborcz.h"
#include "purchases/amblav/program.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

template <class Host> class LavProgramOn : public ambtest::ArchivesTest
{
public:
    void startProgram(const std::string& arguments = {})
    {
        ambtest::startModule(program, host, install(), arguments, ambtest::Messages::Acknowledged);
    }
    amblav::Amblav& list() { return program->amblav(); }
    amblav::Amborcx& header() { return program->amborcx(); }
    amblav::Amborcs& rows() { return program->amborcs(); }
    amblav::Amborcz& entry() { return program->amborcz(); }
    std::string cell(int r, int c) { return vb::trim(list().elenco.textMatrix(r, c)); }

    amb::archives::Ordine readEntry(long block)
    {
        vb::Err err;
        vb::Archive<amb::records::RecRigaOrd> lav(err);
        EXPECT_TRUE(lav.open(companyFile("ambrelo.lav")));
        return amb::archives::leggiordine(lav, block);
    }
    std::vector<amb::records::RecMovMag> movements()
    {
        vb::Err err;
        vb::Archive<amb::records::RecMovMag> mag(err);
        EXPECT_TRUE(mag.open(companyFile("ambrelo.mag")));
        std::vector<amb::records::RecMovMag> all;
        const long n = counter(Slot::MovimentiMagazzino).count;
        for (long i = 1; i <= n; ++i)
            all.push_back(mag.get(i));
        return all;
    }
    double stock(long article)
    {
        vb::Err err;
        vb::Archive<amb::records::RecArticolo> art(err);
        EXPECT_TRUE(art.open(companyFile("ambrelo.art")));
        return art.get(article).disponibile;
    }

    // From the register to the rows of a new entry of customer `position` whose third
    // reference line (the customer's DDT) is `ddt`.
    void toNewRows(long position, const std::string& ddt)
    {
        list().bottone[amblav::bottoneCarico].click();
        ASSERT_TRUE(header().visible());
        header().HScroll1.setValue(position);
        header().Text3[1].setText("15/03/2024");
        header().Text3[2].setText("30/04/2024");
        header().Text3[3].setText("LAVORAZIONE STAMPI");
        header().Text3[5].setText(ddt);
        header().bottone[1].click();
        ASSERT_TRUE(rows().visible());
    }
    // Row `r` of the line editor of `w` with article `n` (0 a free line).
    template <class W>
    static void putRow(W& w, int r, int16_t n, const std::string& descrizione, double quantita)
    {
        auto& l = w.righe.righe[static_cast<size_t>(r)];
        l.numart = n;
        l.descrizione = descrizione;
        l.quantita = quantita;
    }
    // The register's row of block `n` clicked: the entry window opens on it.
    void openEntry(long n) { list().elenco.userClickCell(static_cast<int>(n), 0); }

    Host host;
    std::unique_ptr<amblav::Program> program;
};

using LavProgram = LavProgramOn<ambtest::HeadlessHost>;
