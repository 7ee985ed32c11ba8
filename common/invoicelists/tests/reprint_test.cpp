// The reprint's data of a stored invoice: its instalments in the printout's four places.

#include "common/invoicelists/reprint.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using amb::records::RecFattura;
using amb::records::RecFattura2;

// Six instalments (the last two in the second record) print as four, the fourth carrying the
// later ones due on the last of them; fewer print as they are.
TEST(InvoiceReprint, TheFourPlacesCarryTheLaterInstalmentsInTheFourth)
{
    const vb::Installation install{"/nonexistent"};
    const amb::printing::Settings settings(install, 0);
    struct Case
    {
        const char* what;
        std::array<double, 6> rate;
        std::array<std::string, 4> importi;
        std::array<std::string, 4> scadenze;
    };
    const Case cases[] = {
        {"six",
         {124.05, 124.03, 124.03, 124.03, 124.03, 124.03},
         {"124.05", "124.03", "124.03", "372.09"},
         {"10/02/2026", "10/03/2026", "10/04/2026", "10/07/2026"}},
        {"five, none fourth",
         {148.84, 148.84, 148.84, 0, 148.84, 148.84},
         {"148.84", "148.84", "148.84", "297.68"},
         {"10/02/2026", "10/03/2026", "10/04/2026", "10/07/2026"}},
        {"four",
         {186.05, 186.05, 186.05, 186.05, 0, 0},
         {"186.05", "186.05", "186.05", "186.05"},
         {"10/02/2026", "10/03/2026", "10/04/2026", "10/05/2026"}},
    };
    const char* const date[6] = {"10022026", "10032026", "10042026",
                                 "10052026", "10062026", "10072026"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecFattura f;
        RecFattura2 f2;
        f2.marcatore = amb::records::marcatoreFattura2;
        for (size_t i = 0; i < 6; ++i) {
            const std::string d = c.rate[i] > 0 ? date[i] : "";
            (i < 4 ? f.rata[i] : f2.rata[i - 4]) = c.rate[i];
            (i < 4 ? f.scadenza[i] : f2.scadenza[i - 4]) = d;
        }
        amb::archives::InvoiceRows righe;
        const amb::report::DatiFattura d =
            amb::invoicelists::datiRistampa(settings, {}, f, f2, {}, righe);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(amb::archives::valvirgola(d.sca[i]), amb::archives::valvirgola(c.importi[i]))
                << i;
            EXPECT_EQ(d.dsca[i], c.scadenze[i]) << i;
        }
    }
}

} // namespace
