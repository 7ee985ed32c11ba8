/*
 * Fills the archives of a test company and drives the register over them on a test host. A test
 * writes its articles, movements and settings, calls startProgram, then reads the grid through
 * cell and column. post goes through the warehouse writer with counters and articles open, while
 * putMovement and putMovements write only movement records and their count, leaving the article's
 * stock as it was.
 */
#pragma once
// A test installation with the warehouse register started on company 000, and helpers that
// post movements through the warehouse writer or put them straight into the archive.

#include "common/archives/counters_file.h"
#include "common/archives/warehouse_movements.h"
#include "common/printing/settings.h"
#include "common/records/article.h"
#include "common/records/movement.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"
#include "sales/ambmag/ambmag.h"
#include "sales/ambmag/program.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

template <class Host> class RegisterProgramOn : public ambtest::ArchivesTest
{
public:
    // Messages are acknowledged by themselves from here on; a test that answers a question itself
    // may first call setAutoAcknowledge(false).
    void startProgram(const std::string& arguments = {})
    {
        ambtest::startModule(program, host, install(), arguments, ambtest::Messages::Acknowledged);
    }
    ambmag::Ambmag& list() { return program->ambmag(); }
    // Row 0 holds the headings, so the first listed movement is r = 1. The trim lets a blank cell
    // compare equal to "".
    std::string cell(int r, int c) { return vb::trim(list().elenco.textMatrix(r, c)); }
    std::vector<std::string> column(int c, int rows)
    {
        std::vector<std::string> out;
        for (int r = 1; r <= rows; ++r)
            out.push_back(cell(r, c));
        return out;
    }

    // Article n with its code and description; slot 3 counts n.
    void putArticle(long n, const std::string& codice, const std::string& descrizione,
                    double disponibile = 0)
    {
        vb::Err err;
        vb::Archive<amb::records::RecArticolo> art(err);
        ASSERT_TRUE(art.open(companyFile("ambrelo.art")));
        amb::records::RecArticolo a;
        a.codice = codice;
        a.descrizione = descrizione;
        a.disponibile = disponibile;
        ASSERT_TRUE(art.put(n, a));
        // The count becomes n even when it was higher, so articles must be put in ascending order.
        setCount(Slot::Articoli, n);
    }
    // Entry `position` of the code index: `codice` names article `record`.
    void putCodeIndex(long position, const std::string& codice, long record)
    {
        amb::records::RecIndiceCod e;
        e.codice = codice;
        // The index entry holds a 16-bit record number: record must not exceed 32767.
        e.record = static_cast<int16_t>(record);
        writeRecord("ambrelo.sra", position, e);
    }
    amb::records::RecArticolo article(long n)
    {
        return readRecord<amb::records::RecArticolo>("ambrelo.art", n);
    }
    amb::records::RecMovMag storedMovement(long n)
    {
        return readRecord<amb::records::RecMovMag>("ambrelo.mag", n);
    }
    // Movements posted one batch through the warehouse writer.
    void post(const std::vector<amb::records::RecMovMag>& movements)
    {
        vb::Err err;
        amb::archives::CountersFile tot(err);
        vb::Archive<amb::records::RecMovMag> mag(err);
        vb::Archive<amb::records::RecArticolo> art(err);
        ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
        ASSERT_TRUE(mag.open(companyFile("ambrelo.mag")));
        ASSERT_TRUE(art.open(companyFile("ambrelo.art")));
        amb::archives::WriteGuard guard;
        amb::archives::MovementChange change;
        change.movements = movements;
        // A failed ASSERT leaves only this helper, before the commit; the calling test goes on.
        ASSERT_TRUE(amb::archives::changeMovements(tot, mag, art, guard, change));
        guard.commit();
    }
    // Movement n put straight into the file; slot 11 counts n.
    void putMovement(long n, const amb::records::RecMovMag& m)
    {
        vb::Err err;
        vb::Archive<amb::records::RecMovMag> mag(err);
        ASSERT_TRUE(mag.open(companyFile("ambrelo.mag")));
        ASSERT_TRUE(mag.put(n, m));
        // The count is set to n, not raised by one: after two posted movements the next call must
        // use n = 3 to leave no gap.
        setCount(Slot::MovimentiMagazzino, n);
    }
    // `count` movements put straight into the file: movement n "MOV <n>" dated `data`, a
    // receipt of n on article 1; `change` sets further fields.
    void putMovements(long count,
                      const std::function<void(long, amb::records::RecMovMag&)>& change = {})
    {
        vb::Err err;
        vb::Archive<amb::records::RecMovMag> mag(err);
        ASSERT_TRUE(mag.open(companyFile("ambrelo.mag")));
        for (long n = 1; n <= count; ++n) {
            amb::records::RecMovMag m =
                movement("20240305", "MOV " + std::to_string(n), 0, static_cast<double>(n));
            // Runs after the defaults are set, so change can override any of them. The test for an
            // empty function is needed because calling one throws.
            if (change)
                change(n, m);
            ASSERT_TRUE(mag.put(n, m));
        }
        // Nothing here shortens the file. With 150 movements stored, a call for 20 rewrites
        // records 1 to 20 and lowers the count, and records 21 to 150 stay behind it.
        setCount(Slot::MovimentiMagazzino, count);
    }
    // tipo is 0 for a receipt and 1 for an issue. The remaining fields keep the record's defaults,
    // so a caller that wants a cancelled movement sets annullato itself.
    static amb::records::RecMovMag movement(const std::string& data, const std::string& testo,
                                            int16_t tipo, double quantita, int16_t articolo = 1)
    {
        amb::records::RecMovMag m;
        m.data = data;
        m.descrizione = testo;
        m.tipo = tipo;
        m.quantita = quantita;
        m.articolo = articolo;
        return m;
    }
    void storeViewCode(int16_t code)
    {
        amb::printing::Settings s(install(), 0);
        // Loaded first so that the save below changes the view code alone and writes the other
        // settings back as they were.
        s.caricaconfig();
        s.generale.vistamagazzino = code;
        vb::Err err;
        ASSERT_TRUE(s.scrivegnr(err));
    }

    // Declared before program, so it is destroyed after it: the program works on this host until
    // its own end.
    Host host;
    std::unique_ptr<ambmag::Program> program;
};

using RegisterProgram = RegisterProgramOn<ambtest::HeadlessHost>;
