#pragma once
// The sales analysis started on company 000 over the headless host, with customers, articles
// and warehouse movements written straight into the files.

#include "common/records/movement.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/strings.h"
#include "reports/ambstcm/program.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class SalesAnalysisTest : public ambtest::ArchivesTest
{
protected:
    void startProgram()
    {
        ambtest::startModule(program, host, install());
        ASSERT_TRUE(window().visible());
        window().text1[0].setText("01/01/2024");
        window().text1[1].setText("31/12/2024");
    }
    // A sale (an issue counted in the progressives) of `quantita` at `prezzo` of article
    // `articolo` to customer `cliente`; `change` sets its further fields.
    long sale(const std::string& data, int articolo, int cliente, double quantita, double prezzo,
              const std::function<void(amb::records::RecMovMag&)>& change = {})
    {
        amb::records::RecMovMag m;
        m.data = data;
        m.descrizione = "Vendita";
        m.progressivi = 1;
        m.articolo = static_cast<int16_t>(articolo);
        m.anagrafica = static_cast<int16_t>(cliente);
        m.quantita = quantita;
        m.prezzo = prezzo;
        m.tipo = 1;
        if (change)
            change(m);
        return putMovement(m);
    }
    void compute(bool grouped)
    {
        window().raggr.setValue(grouped ? 1 : 0);
        window().bottone[4].click();
    }
    amb::partysales::PartySales& window() { return program->ambstcm(); }
    std::string cell(int r, int c) { return vb::trim(window().elenco.textMatrix(r, c)); }
    // The rows the last computation wrote, their visible cells joined by " | ".
    std::vector<std::string> rows()
    {
        std::vector<std::string> out;
        for (int r = 1; r < window().righe(); ++r) {
            std::string line;
            for (int c = 0; c <= 5; ++c)
                line += (c ? " | " : "") + cell(r, c);
            out.push_back(line);
        }
        return out;
    }

    ambtest::HeadlessHost host;
    std::unique_ptr<ambstcm::Program> program;
};
