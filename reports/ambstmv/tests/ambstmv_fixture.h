#pragma once
// The sold-goods analysis started on company 000 over the headless host, with articles and
// warehouse movements written straight into the files.

#include "common/records/movement.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/strings.h"
#include "reports/ambstmv/ambstmv.h"
#include "reports/ambstmv/program.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class SoldGoodsTest : public ambtest::ArchivesTest
{
protected:
    void startProgram()
    {
        ambtest::startModule(program, host, install());
        ASSERT_TRUE(window().visible());
    }
    // A movement of article `articolo`: by default a sale a document wrote (an unload counted
    // in the progressives), not cancelled.
    struct Movimento
    {
        std::string data;
        int articolo = 1;
        double quantita = 1;
        double prezzo = 10;
        int tipo = 1;
        int progressivi = 1;
        int annullato = 0;
    };
    void movement(const Movimento& v)
    {
        amb::records::RecMovMag m;
        m.data = v.data;
        m.descrizione = "MOV " + std::to_string(movements + 1);
        m.articolo = static_cast<int16_t>(v.articolo);
        m.quantita = v.quantita;
        m.prezzo = v.prezzo;
        m.tipo = static_cast<int16_t>(v.tipo);
        m.progressivi = static_cast<int16_t>(v.progressivi);
        m.annullato = static_cast<int16_t>(v.annullato);
        writeRecord("ambrelo.mag", ++movements, m);
        setCount(Slot::MovimentiMagazzino, movements);
    }
    void period(const std::string& from, const std::string& to)
    {
        window().text1[0].setText(from);
        window().text1[1].setText(to);
        window().bottone[4].click();
    }
    ambstmv::Ambstmv& window() { return program->ambstmv(); }
    std::string cell(int r, int c) { return vb::trim(window().elenco.textMatrix(r, c)); }
    // The row whose code is `code`, -1 when none.
    int row(const std::string& code)
    {
        for (int r = 1; r < window().righe(); ++r)
            if (cell(r, 0) == code)
                return r;
        return -1;
    }

    ambtest::HeadlessHost host;
    std::unique_ptr<ambstmv::Program> program;
    long movements = 0;
};
