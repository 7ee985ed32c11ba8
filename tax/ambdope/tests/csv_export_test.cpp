// The CSV export of both forms against the hand-made files of tests/data, read back by
// Python's csv module too.
#include "tax/ambdope/csv_export.h"

#include "platform/testing/fixture.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/files.h"
#include "platform/vb/textfile.h"
#include "tax/ambdope/gathering.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using ambdope::Elenco;

// AMBDOPE_TEST_DATA is a macro the build must define as the path of the test data directory. The
// fixtures and check_csv.py are both looked up under it.
const std::string data = AMBDOPE_TEST_DATA;

class CsvExport : public ambtest::InstallationTest
{
};

// One section of the analytic form: a title row, a document row and the empty closing row.
Elenco analitica()
{
    Elenco e = ambdope::elencoVuoto(false);
    e.righe.emplace_back();
    e.righe.back().cella[1] = "FATTURE EMESSE (quadro FE)";
    e.righe.emplace_back();
    auto& c = e.righe.back().cella;
    // Nine columns have headings, so the last two cells, the marks and the trailing 1, must not
    // reach the file. The name tests its inner quotes and its trailing blanks, which the export
    // drops.
    c = {"1", "ROSSI \"IL GRANDE\" SRL   ", "", "01234567897", "12", "05/03/2014",
         "10/03/2014", "1.300,00", "220,00", "FE    .", "1"};
    e.righe.emplace_back(); // the empty row closing the section: no line
    return e;
}

Elenco aggregata()
{
    Elenco e = ambdope::elencoVuoto(true);
    e.righe.emplace_back();
    e.righe.back().cella[1] = "OPERAZIONI CON FATTURA (quadro FA)";
    e.righe.emplace_back();
    auto& c = e.righe.back().cella;
    // Ten columns have headings here. The values in cells 12, 16 and 19 lie beyond them and must
    // leave no trace in the line.
    c = {"1", "BIANCHI", "", "12345678903", "2", "1.000,00", "220,00", "", "", "",
         "", "", "5,00", "", "", "", "B", "", "", "FA"};
    e.righe.emplace_back();
    e.righe.back().cella[1] = "   "; // only blanks: the row is written, its values empty
    e.righe.emplace_back();
    e.righe.back().cella[12] = "9"; // only a column without heading: no line
    return e;
}

TEST_F(CsvExport, BothFormsWriteTheirHeadedColumnsAsTheHandMadeFiles)
{
    const struct
    {
        Elenco elenco;
        const char* fixture;
        // The rows Python must read back. The raw strings need the x delimiter because a title
        // such as (quadro FE) followed by a quote would end a plain raw string.
        const char* json;
    } casi[] = {
        {analitica(), "esportazione_analitica.csv",
         R"x([["Progr","Nominativo","Codice fiscale","Partita iva","Documento","Data","Registrazione","Imponibile","Imposta"],)x"
         R"x(["","FATTURE EMESSE (quadro FE)","","","","","","",""],)x"
         R"x(["1","ROSSI \"IL GRANDE\" SRL","","01234567897","12","05/03/2014","10/03/2014","1.300,00","220,00"]])x"},
        {aggregata(), "esportazione_aggregata.csv",
         R"x([["Progr","Nominativo","Codice fiscale","Partita iva","Op.Attive","Importo","Imposta","Op.Passive","Importo","Imposta"],)x"
         R"x(["","OPERAZIONI CON FATTURA (quadro FA)","","","","","","","",""],)x"
         R"x(["1","BIANCHI","","12345678903","2","1.000,00","220,00","","",""],)x"
         R"x(["","","","","","","","","",""]])x"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.fixture);
        const std::string path = root() + "/export.csv";
        vb::Err err;
        ASSERT_TRUE(vb::writeTextFile(err, path, ambdope::righeEsportazione(c.elenco)));
        // Comparing bytes also fixes the quoting and the line ends, which a comparison of parsed
        // values would miss.
        EXPECT_EQ(readBytes(path), readBytes(data + "/" + c.fixture));
        // Without Python the byte comparison above still counts, and the loop goes on to the other
        // form.
        if (!ambtest::useTool("python3"))
            continue;
        const std::string json = root() + "/expected.json";
        writeBytes(json, c.json);
        EXPECT_EQ(std::system(("python3 " + data + "/check_csv.py " + path + " " + json).c_str()),
                  0);
    }
}

} // namespace
