#pragma once
// A test installation with the printing settings loaded (no listing settings file: margins
// 30, 950, 30, 950, grid to the bottom edge, styles "Arial" 9 with the title at 14, row height
// 240, classic layout), the company heading ROSSI SRL / VIA ROMA 1 / MILANO and the working
// date 17/03/2024.

#include "common/printing/settings.h"
#include "common/report/report.h"
#include "platform/testing/fixture.h"
#include "platform/vb/working_date.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace reporttest {

struct Column
{
    std::string titolo;
    int larghezza = 1;
    int formato = 0;
};

class ReportTest : public ambtest::InstallationTest
{
protected:
    void SetUp() override
    {
        writeText(companyFile("ambrelo.int"), {"ROSSI SRL", "VIA ROMA 1", "MILANO"});
        vb::Err err;
        ASSERT_TRUE(vb::setWorkingDate(err, install(), vb::Date::fromDmy(17, 3, 2024)));
        settings.caricaconfig();
    }

    // Sets the columns of tabstampa and the number of text lines per row.
    void columns(const std::vector<Column>& cols, int tipotitoli = 1)
    {
        auto& tab = settings.tabstampa;
        tab[0].ncolonne = static_cast<int16_t>(cols.size());
        tab[0].tipotitoli = static_cast<int16_t>(tipotitoli);
        for (size_t i = 0; i < cols.size(); ++i) {
            tab[i + 1].titolo = cols[i].titolo;
            tab[i + 1].larghezza = static_cast<int16_t>(cols[i].larghezza);
            tab[i + 1].formato = static_cast<int16_t>(cols[i].formato);
        }
    }
    void cells(const std::vector<std::string>& texts)
    {
        for (size_t i = 0; i < texts.size(); ++i)
            settings.tabstampa[i + 1].testo = texts[i];
    }
    void banded(int opzioneBands = 1, int rule = 0)
    {
        settings.tabstampa[1].modo = 1;
        settings.tabstampa[1].opzione = static_cast<int16_t>(rule);
        settings.tabstampa[2].opzione = static_cast<int16_t>(opzioneBands);
        settings.tabstampa[1].colsfondo = 111;
        settings.tabstampa[2].colsfondo = 222;
    }
    // A file of the tests' data folder, found beside this header.
    static std::string dataFile(const std::string& name)
    {
        // From the test's working folder, common/report: __FILE__ is a relative path when
        // ccache rewrites the paths under its base folder.
        return "tests/data/" + name;
    }

    amb::printing::Settings settings{install(), 0};
    amb::report::Report report{settings};
};

} // namespace reporttest
