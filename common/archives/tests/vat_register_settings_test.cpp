/*
 * Checks the VAT register settings through real files in a company folder: each test fills or
 * reads a settings object, then compares its values or the file's bytes with numbered lines,
 * hand-made fixtures or code table defaults. Reads overlay the values already held, so a short or
 * missing file leaves the rest as it was, while a file that exists but cannot be read is an error.
 * The last test runs two saving processes against a reading thread to show that a save replaces
 * the file as a whole.
 */
#include "common/archives/vat_register_settings.h"

#include "common/archives/code_tables.h"
#include "common/archives/takings_columns.h"
#include "common/archives/tests/company_folder.h"
#include "platform/testing/two_processes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace amb::archives::testing {

namespace {

std::string fixture(const std::string& name)
{
    return std::string(AMB_ARCHIVES_TEST_DATA) + "/" + name;
}

class VatSettingsFiles : public CompanyFolder
{
protected:
    std::string fixtureBytes(const std::string& name) const { return readBytes(fixture(name)); }
    // A file of `count` lines, line n reading "L<n>".
    void numberedLines(const std::string& name, int count)
    {
        // Each line differs and tells its own number, so a value found in the wrong field shows
        // which line it came from.
        std::string content;
        for (int n = 1; n <= count; ++n)
            content += "L" + std::to_string(n) + "\r\n";
        putBytes(name, content);
    }
};

} // namespace

TEST_F(VatSettingsFiles, FlagsLieOnTheirLinesOfBothBlocks)
{
    numberedLines("ambrelo.ilx", 96);
    FlagCodiciIva f;
    vb::Err err;
    ASSERT_TRUE(f.leggi(err, path("ambrelo.ilx")));
    struct Case
    {
        const std::string& value;
        const char* line;
    };
    const Case cases[] = {
        {f.flagaliquote[1][FlagCodiciIva::senzaIvaVendite], "L1"},
        {f.flagaliquote[1][FlagCodiciIva::senzaIvaAcquisti], "L2"},
        {f.flagesenzioni[1][0], "L3"},
        {f.flagesenzioni[1][1], "L4"},
        {f.flagesenzioni[3][0], "L11"},
        {f.flagaliquote[12][FlagCodiciIva::senzaIvaVendite], "L45"},
        {f.flagesenzioni[16][1], "L64"},
        {f.flagaliquote[1][FlagCodiciIva::beniStrumentaliVendite], "L65"},
        {f.flagaliquote[1][FlagCodiciIva::beniStrumentaliAcquisti], "L66"},
        {f.flagaliquote[5][FlagCodiciIva::beniStrumentaliAcquisti], "L74"},
        {f.flagaliquote[6][FlagCodiciIva::beniStrumentaliAcquisti], "L76"},
        {f.flagaliquote[16][FlagCodiciIva::beniStrumentaliAcquisti], "L96"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value, c.line);
    // Written back, the file is the one read, line for line.
    ASSERT_TRUE(f.scrivi(err, path("copia.ilx")));
    EXPECT_EQ(bytes("copia.ilx"), bytes("ambrelo.ilx"));
}

TEST_F(VatSettingsFiles, ASaveWritesTheHandMadeFile)
{
    FlagCodiciIva f;
    f.flagesenzioni[3][0] = "2";
    f.flagaliquote[5][FlagCodiciIva::beniStrumentaliAcquisti] = "1";
    f.flagaliquote[6][FlagCodiciIva::beniStrumentaliAcquisti] = "1";
    vb::Err err;
    ASSERT_TRUE(f.scrivi(err, path("ambrelo.ilx")));
    EXPECT_EQ(bytes("ambrelo.ilx"), fixtureBytes("esente3_beni5e6.ilx"));

    IntestazioneIva itv;
    itv.righe = {"Rossi Srl", "Via Roma 1", ""};
    ASSERT_TRUE(itv.scrivi(err, path("ambrelo.itv")));
    EXPECT_EQ(bytes("ambrelo.itv"), fixtureBytes("intestazione.itv"));
}

TEST_F(VatSettingsFiles, AShortFileKeepsTheValuesAfterItsEndAndAMissingOneChangesNothing)
{
    FlagCodiciIva f;
    f.flagesenzioni[3][0] = "1";
    f.flagaliquote[1][FlagCodiciIva::beniStrumentaliVendite] = "1";
    vb::Err err;
    ASSERT_TRUE(f.leggi(err, path("ambrelo.ilx"))); // missing
    EXPECT_FALSE(err);
    EXPECT_EQ(f.flagesenzioni[3][0], "1");
    numberedLines("ambrelo.ilx", 12);
    ASSERT_TRUE(f.leggi(err, path("ambrelo.ilx")));
    EXPECT_EQ(f.flagesenzioni[3][0], "L11");
    EXPECT_EQ(f.flagaliquote[1][FlagCodiciIva::beniStrumentaliVendite], "1");

    IntestazioneIva itv;
    itv.righe = {"Ditta", "Indirizzo", "Città"};
    putBytes("ambrelo.itv", "Prima\r\n");
    ASSERT_TRUE(itv.leggi(err, path("ambrelo.itv")));
    EXPECT_EQ(itv.lette, 1);
    EXPECT_EQ(itv.righe, (std::array<std::string, 3>{"Prima", "Indirizzo", "Città"}));
}

TEST_F(VatSettingsFiles, AFileThatCannotBeReadIsToldNamingIt)
{
    // A directory under the file's name exists but cannot be read as a file, which sets this case
    // apart from a missing file, where the read succeeds.
    std::filesystem::create_directory(path("ambrelo.ilx"));
    std::filesystem::create_directory(path("ambrelo.itc"));
    FlagCodiciIva f;
    f.flagesenzioni[2][0] = "1";
    vb::Err err;
    EXPECT_FALSE(f.leggi(err, path("ambrelo.ilx")));
    ASSERT_TRUE(err);
    EXPECT_NE(err.file().find("ambrelo.ilx"), std::string::npos);
    EXPECT_EQ(f.flagesenzioni[2][0], "1");
    // Cleared so that the next check sees the error of its own call and not the one before.
    err.clear();
    ColonneCorrispettivi c;
    EXPECT_FALSE(c.leggi(err, path("ambrelo.itc")));
    EXPECT_NE(err.file().find("ambrelo.itc"), std::string::npos);
    err.clear();
    // A save that cannot put its file in place says so.
    EXPECT_FALSE(f.scrivi(err, path("ambrelo.ilx")));
    EXPECT_TRUE(err);
}

TEST(VatSettingsValues, ALineCountsByItsLeadingNumber)
{
    // Leading blanks are skipped and the number ends at the first other character, so "2abc" gives
    // 2; text with no number at its start gives 0, the same as an empty line.
    const std::pair<const char*, int> cases[] = {{"", 0}, {"1", 1}, {" 2", 2}, {"2abc", 2},
                                                 {"x1", 0}, {"0", 0}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(FlagCodiciIva::numero(text), value) << text;
}

TEST_F(VatSettingsFiles, TakingsColumnsDefaultFromTheCodeTablesAndFollowTheLinesTheFileHas)
{
    CodeTables t;
    // Reads the record, changes its rate alone and puts it back, so the other fields of the code
    // stay as the table had them.
    auto rate = [&](int k, const char* iva) {
        auto v = t.vatCodeIssued(k);
        v.iva = iva;
        t.setVatCodeIssued(k, v);
    };
    rate(1, "22");
    rate(2, "0");
    rate(3, "10");
    auto e = t.exemptionIssued(1);
    e.articolo = "Esente art.10";
    t.setExemptionIssued(1, e);
    // Exemption 2 reuses the record of exemption 1 with a blank description, which must count as
    // no description.
    e.articolo = "   ";
    t.setExemptionIssued(2, e);
    ColonneCorrispettivi c = ColonneCorrispettivi::predefinite(t);
    // Index 0 stands for no column, so indexes match column numbers. Rates 1 and 3 turn on columns
    // 1 and 3, the zero rate leaves 2 off, and exemption 1 turns on column 9.
    const std::array<bool, 17> expected{false, true,  false, true,  false, false,
                                        false, false, false, true,  false, false,
                                        false, false, false, false, false};
    EXPECT_EQ(c.stampa, expected);
    EXPECT_EQ(c.conteggia, expected);

    // Sixteen lines: "Stampa" from the file ("2" is not set), "Conteggia" the defaults.
    std::string sixteen;
    // Column 5 goes on against its default, and columns 1, 3 and 9 go off against theirs, so the
    // result can come only from the file.
    for (int j = 1; j <= 16; ++j)
        sixteen += std::string(j == 5 ? "1" : j == 3 ? "2" : "0") + "\r\n";
    putBytes("ambrelo.itc", sixteen);
    vb::Err err;
    ASSERT_TRUE(c.leggi(err, path("ambrelo.itc")));
    EXPECT_EQ(c.lette, 16);
    for (int j = 1; j <= 16; ++j)
        EXPECT_EQ(c.stampa[static_cast<size_t>(j)], j == 5) << j;
    EXPECT_EQ(c.conteggia, expected);

    ColonneCorrispettivi s;
    // Column 2 is set in one array and not in the other, so writing the two blocks in the wrong
    // order would change the bytes.
    s.stampa[1] = s.stampa[2] = s.stampa[9] = true;
    s.conteggia[1] = s.conteggia[9] = true;
    ASSERT_TRUE(s.scrivi(err, path("ambrelo.itc")));
    EXPECT_EQ(bytes("ambrelo.itc"), fixtureBytes("colonne_1_2_9.itc"));
}

// Two programs saving the flags at once while a third reads them: every read finds the 96 lines
// of one save, never a file cut short or two saves mixed.
TEST_F(VatSettingsFiles, ReadsMeetOneWholeSaveWhileTwoProgramsSave)
{
    const std::string file = path("ambrelo.ilx");
    auto save = [&](const std::string& mark) {
        FlagCodiciIva f;
        // One mark in all the flags makes the 96 lines equal, so two different lines in one read
        // betray a mix of saves.
        for (auto& n : f.flagaliquote)
            n.fill(mark);
        for (auto& n : f.flagesenzioni)
            n.fill(mark);
        vb::Err err;
        return f.scrivi(err, file);
    };
    // The file must exist before the reader starts, since a missing file reads as empty text and
    // would count as a fault.
    ASSERT_TRUE(save("0"));
    const std::string secondDone = path("second.done");
    std::atomic<bool> stop = false;
    std::atomic<int> reads = 0;
    std::atomic<int> faults = 0;
    std::string fault;
    // The reader: the file's bytes split at CR LF, 96 lines all of one mark.
    auto reader = [&] {
        while (!stop) {
            std::ifstream in(file, std::ios::binary);
            std::stringstream all;
            all << in.rdbuf();
            const std::string text = all.str();
            std::vector<std::string> lines;
            for (size_t from = 0; from < text.size();) {
                const size_t end = text.find("\r\n", from);
                if (end == std::string::npos) {
                    // The suffix makes a cut last line differ from the others even when its mark
                    // is complete and only the line end is lost.
                    lines.push_back(text.substr(from) + "(no line end)");
                    break;
                }
                lines.push_back(text.substr(from, end - from));
                from = end + 2;
            }
            ++reads;
            // The count is checked first because an empty file gives no lines, and the loop below
            // would then find nothing wrong.
            bool whole = lines.size() == FlagCodiciIva::righeFile;
            for (const std::string& l : lines)
                whole = whole && l == lines.front();
            // Only the first faulty text is kept, for the failure message; later faults are just
            // counted.
            if (!whole && faults++ == 0)
                fault = text;
        }
    };
    // The reader runs beside the first program's saves, until the second's are done too.
    const auto done = ambtest::inTwoProcesses([&](int process) {
        // Process 2 leaves this thread unstarted, so it can return without a join.
        std::thread reading;
        if (process == 1)
            reading = std::thread(reader);
        bool ok = true;
        for (int i = 0; i < 200 && ok; ++i)
            ok = save(std::to_string(process) + "-" + std::to_string(i));
        if (process == 2)
            return ok && ambtest::markStep(secondDone);
        // The wait comes before `ok` in the expression, so a failed save here does not skip it.
        ok = ambtest::waitForStep(secondDone) && ok;
        // Must precede the join, as the reader loops until it sees the flag.
        stop = true;
        reading.join();
        return ok;
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    // Without a single read, the absence of faults below would prove nothing.
    EXPECT_GT(reads, 0);
    EXPECT_EQ(faults, 0) << fault;
    const std::vector<std::string> last = lines("ambrelo.ilx");
    ASSERT_EQ(last.size(), 96u);
    // Either process may save last, but its last round is 199, as the loop runs from 0 to 199.
    EXPECT_TRUE(last.front() == "1-199" || last.front() == "2-199") << last.front();
}

} // namespace amb::archives::testing
