#pragma once
// The inventory program started on company 000 over the headless host, with articles and
// warehouse movements written straight into the files.

#include "common/records/movement.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/strings.h"
#include "reports/ambstmi/ambstmi.h"
#include "reports/ambstmi/program.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class InventoryTest : public ambtest::ArchivesTest
{
protected:
    void startProgram()
    {
        ambtest::startModule(program, host, install());
        ASSERT_TRUE(window().visible());
    }
    // A movement of `quantita` of article `articolo`: a load (tipo 0) or an unload.
    void movement(const std::string& data, int articolo, double quantita, int tipo,
                  int annullato = 0)
    {
        amb::records::RecMovMag m;
        m.data = data;
        m.descrizione = "MOV " + std::to_string(movements + 1);
        m.articolo = static_cast<int16_t>(articolo);
        m.quantita = quantita;
        m.prezzo = 1;
        m.tipo = static_cast<int16_t>(tipo);
        m.annullato = static_cast<int16_t>(annullato);
        writeRecord("ambrelo.mag", ++movements, m);
        setCount(Slot::MovimentiMagazzino, movements);
    }
    ambstmi::Ambstmi& window() { return program->ambstmi(); }
    std::string cell(int r, int c) { return vb::trim(window().elenco.textMatrix(r, c)); }

    ambtest::HeadlessHost host;
    std::unique_ptr<ambstmi::Program> program;
    long movements = 0;
};
