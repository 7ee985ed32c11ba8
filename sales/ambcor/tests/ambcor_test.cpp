// The daily closing: a day's takings typed and saved into both yearly files (made for a new
// year), shown again when the day is chosen, amounts read with the decimal comma, a day kept
// whole against another program's change, and a file that cannot be written said by name.

#include "sales/ambcor/tests/ambcor_fixture.h"
#include "common/testing/unread_settings_check.h"

#include "common/archives/takings_file.h"
#include "platform/testing/hand_bytes.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/files.h"

#include <string>
#include <vector>

namespace {

using ambtest::f64;
using ambtest::pad;

std::string giorno(const double (&importi)[8], const std::string& nota)
{
    std::string out;
    for (double v : importi)
        out += f64(v);
    return out + pad(nota, 40);
}

std::string annoVuoto()
{
    return ambtest::repeat(giorno({0, 0, 0, 0, 0, 0, 0, 0}, ""), 372);
}

void metti(std::string& anno, int record, const std::string& bytes)
{
    anno.replace(static_cast<size_t>(record - 1) * 104, 104, bytes);
}

TEST_F(TakingsProgram, TwoDaysSavedOnANewYearGiveBothFilesByteForByte)
{
    startProgram();
    ambcor::Ambcor& w = window();
    EXPECT_EQ(w.caption(), "Gestione corrispettivi");
    EXPECT_EQ(w.giorno.value().text(), "15/05/2024");
    EXPECT_EQ(w.descrizioneiva[0].caption(), "Codice iva 1 - aliquota 22%");
    EXPECT_EQ(w.descrizioneesenti[0].caption(), "Codice esenzione 1 - Esente art. 10");
    EXPECT_FALSE(exists(companyFile("amb2024.cor")));

    w.importoiva[0].setText("1220,00");
    w.importoiva[1].setText("1.220,50");
    w.importoesenti[0].setText("30");
    w.annotazioni.setText("Mercato settimanale");
    w.bottone[ambcor::bottoneSalva].click();
    EXPECT_EQ(host.lastMessage().text, "Corrispettivi del giorno 15/05/2024 memorizzati");

    w.giorno.userPick({2024, 12, 31});
    EXPECT_EQ(w.importoiva[0].text(), "");
    w.importoiva[7].setText("5,5");
    w.bottone[ambcor::bottoneSalva].click();

    std::string cor = annoVuoto();
    metti(cor, 139, giorno({1220, 1220.5, 0, 0, 0, 0, 0, 0}, "Mercato settimanale"));
    metti(cor, 372, giorno({0, 0, 0, 0, 0, 0, 0, 5.5}, ""));
    std::string crr = annoVuoto();
    metti(crr, 139, giorno({30, 0, 0, 0, 0, 0, 0, 0}, ""));
    ASSERT_EQ(cor.size(), 38688u);
    const std::string corFile = readBytes(companyFile("amb2024.cor"));
    const std::string crrFile = readBytes(companyFile("amb2024.crr"));
    EXPECT_TRUE(corFile == cor) << ambtest::firstDifference(corFile, cor);
    EXPECT_TRUE(crrFile == crr) << ambtest::firstDifference(crrFile, crr);

    // An outside reader finds the day's first amount at the start of record 139.
    if (ambtest::useTool("python3")) {
        const ambtest::CommandOutput out = ambtest::runCommand(
            "python3 -c \"import struct,sys;print(struct.unpack_from('<d',open(sys.argv[1],'rb')"
            ".read(),138*104)[0])\" '" +
            companyFile("amb2024.cor") + "'");
        EXPECT_EQ(out.lines, std::vector<std::string>{"1220.0"});
    }

    // Chosen again, the day shows what was stored.
    w.giorno.userPick({2024, 5, 15});
    EXPECT_EQ(w.importoiva[0].text(), "1.220,00");
    EXPECT_EQ(w.importoiva[1].text(), "1.220,50");
    EXPECT_EQ(w.importoesenti[0].text(), "30,00");
    EXPECT_EQ(w.annotazioni.text(), "Mercato settimanale");
}

TEST_F(TakingsProgram, ASaveKeepsWhatAnotherProgramStoredInTheOtherLinesMeanwhile)
{
    startProgram();
    ambcor::Ambcor& w = window();
    w.importoiva[0].setText("100");
    w.bottone[ambcor::bottoneSalva].click();

    // Another desk puts line 3 of the same day while this window stays open.
    {
        vb::Err err;
        amb::archives::TakingsFile f(err);
        ASSERT_TRUE(f.open(companyFile("amb2024.cor")));
        amb::records::RecCorrispettivo d = f.day(5, 15);
        d.importo[2] = 77;
        ASSERT_TRUE(f.putDay(5, 15, d));
    }
    w.importoiva[1].setText("40");
    w.bottone[ambcor::bottoneSalva].click();
    const amb::records::RecCorrispettivo d =
        readRecord<amb::records::RecCorrispettivo>("amb2024.cor", 139);
    EXPECT_EQ(d.importo[0], 100);
    EXPECT_EQ(d.importo[1], 40);
    EXPECT_EQ(d.importo[2], 77);
}

TEST_F(TakingsProgram, AFileThatCannotBeWrittenIsNamedAndNothingIsToldAsSaved)
{
    // The second file of the year is a folder: the first is put back as it was.
    vb::Err err;
    ASSERT_TRUE(amb::archives::ensureTakingsYear(err, install(), 0, 2024));
    ASSERT_TRUE(vb::deleteFile(err, companyFile("amb2024.crr")));
    ASSERT_TRUE(vb::makeFolder(err, companyFile("amb2024.crr")));
    const std::string before = readBytes(companyFile("amb2024.cor"));
    startProgram();
    host.clearMessages();
    window().importoiva[0].setText("100");
    window().importoesenti[0].setText("10");
    EXPECT_FALSE(window().salvagiorno());
    ASSERT_FALSE(host.messages().empty());
    EXPECT_NE(host.lastMessage().text.find("amb2024.crr"), std::string::npos)
        << host.lastMessage().text;
    for (const auto& m : host.messages()) {
        if (m.text.find("memorizzati") != std::string::npos) {
            EXPECT_NE(m.text.find("non sono stati memorizzati"), std::string::npos) << m.text;
        }
    }
    EXPECT_TRUE(readBytes(companyFile("amb2024.cor")) == before);
}

} // namespace

// A heading or currency settings file that is there and cannot be read ends the start with
// the file named: the takings window never shows amounts worked out on their defaults.
TEST_F(TakingsProgram, AStartOverUnreadableSettingsSaysTheFileAndEnds)
{
    ambtest::checkUnreadSettingsEndTheStart<ambcor::Program>(install());
}
