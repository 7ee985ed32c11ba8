// The telematic file against hand-made files: a filled communication and an empty one, and
// the outside reader's verdict on what the program writes.
#include "tax/ambdiva/telematic_file.h"

#include "platform/testing/fixture.h"
#include "platform/testing/outside_tools.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace ambdiva;

std::string dati(const std::string& name) { return std::string(AMBDIVA_TEST_DATA) + "/" + name; }

// Both tests build their filled input from compilata() and pass the same second argument, so the
// outside reader judges the very bytes that are compared with the hand-made file.
class TelematicFixture : public ambtest::InstallationTest
{
protected:
    static Comunicazione compilata()
    {
        Comunicazione c;
        c.anno = "2014";
        // Positions matter: the reader test expects index 0 as "1000", 14 as "220" and 16 as
        // "176", which is 220 less the 44 at index 15. Empty strings and "0" are both present, so
        // the two inputs are each exercised.
        c.importi = {"1000", "0", "0", "", "0", "500", "0", "0", "", "0",
                     "",     "",  "",  "", "220", "44", "176", ""};
        DatiComunicazioneIva& d = c.dati;
        d.tipofornitore = tipoIntermediario;
        d.Text2[cffornitore] = "RSSMRA80A01H501U";
        d.Text2[1] = "ROSSI"; // not written: the sender's personal data stay out of the file
        d.Text3[contrdenominazione] = "ROSSI SRL";
        d.Text3[contrpartitaiva] = "01234567897";
        d.Text3[contrcodicefiscale] = "01234567897";
        d.Text3[codiceattivita] = "471100";
        d.Text3[cfdichiarante] = "RSSMRA80A01H501U";
        d.Text3[codicecarica] = "1";
        d.Text3[cfintermediario] = "CFINTERMEDIARIO";
        d.Text3[iscrizionecaf] = "123";
        d.Text3[dataimpegno] = "05/03/2015";
        d.Text3[cfresponsabile] = "NONSCRITTO";
        // The enum value is the index into flag; flags not listed keep what a new Comunicazione
        // gives them.
        for (Flag f : {confermata, gruppoiva, firmadichiarante, impegnocontribuente,
                       firmaintermediario, vistoconformita, cfnonregistrato})
            d.flag[static_cast<std::size_t>(f)] = true;
        return c;
    }
};

TEST_F(TelematicFixture, TheFilledAndTheEmptyCommunicationMatchTheHandMadeFiles)
{
    // The comparison is byte for byte, so a change in padding, line ends or record order fails
    // here until the data file is changed too.
    EXPECT_EQ(creafiletelematico(compilata(), "09876543217"), readBytes(dati("ivc10_compilata.txt")));
    EXPECT_EQ(creafiletelematico(Comunicazione{}, ""), readBytes(dati("ivc10_vuota.txt")));
}

TEST_F(TelematicFixture, TheOutsideReaderAcceptsTheFileAndReadsItsAmounts)
{
    AMB_NEED_TOOLS("python3");
    const std::string path = root() + "/ambrelo.txt";
    writeBytes(path, creafiletelematico(compilata(), "09876543217"));
    const ambtest::CommandOutput out =
        ambtest::runCommand("python3 '" + dati("check_ivc10.py") + "' '" + path + "'");
    ASSERT_EQ(out.status, 0) << (out.lines.empty() ? "" : out.lines.back());
    // Stops the test before the indexing below could run past the end; 18 is also the number of
    // amounts in compilata().
    ASSERT_EQ(out.lines.size(), 18u);
    EXPECT_EQ(out.lines[0], "1000");
    EXPECT_EQ(out.lines[14], "220");
    EXPECT_EQ(out.lines[16], "176");
}

} // namespace
