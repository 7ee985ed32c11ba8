// The annual VAT communication and the goods-granted communication, each in its own process,
// making their telematic files with "Crea file" into one folder at once: both write
// `ambrelo.txt`. Each program first makes its file alone into a folder of its own, the file
// the other then expects to meet; in the shared folder every file read after a write is one
// of the two whole, and each program asks before it replaces the file it finds there.

#include "common/program/telematic_output.h"
#include "common/records/invoice.h"
#include "platform/testing/two_processes.h"
#include "tax/ambdben/tests/ambdben_fixture.h"
#include "tax/ambdiva/ambdiva.h"
#include "tax/ambdiva/program.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

using forms::MsgResult;

constexpr int rounds = 100;

class TelematicWindows : public ambtest::GoodsProgram
{
protected:
    void SetUp() override
    {
        // A subject with a marked good for the goods-granted file.
        putSubject(1, ambtest::persona("ROSSI", "MARIO"));
        putGood(1, 1, ambtest::auto_());
        // An issued invoice of the tax year for the communication's figures.
        amb::records::RecFattura h;
        h.numero = "1";
        h.dataregistrazione = "20140310";
        h.dataemissione = "20140310";
        h.imponibile[0] = 1000;
        h.imposta[0] = 220;
        h.ivadifferita = "0";
        writeRecord("ambrelo.fte", 1, h);
        amb::records::RecFattura2 h2;
        h2.marcatore = amb::records::marcatoreFattura2;
        writeRecord("ambrelo.f2e", 1, h2);
        setCount(Slot::FattureEmesse, 1);
        std::filesystem::create_directories(comune());
    }
    std::string comune() const { return root() + "/uscita"; }
    std::string step(const std::string& name) const { return root() + "/" + name; }

    // One program's part, its pages filled: `cartella` opens the window's folder dialog, which
    // `host` answers; `crea` clicks "Crea file". Its own file is made alone first, into a
    // folder of its own, and kept as `name`.txt for the other; then `rounds` files go into the
    // shared folder, each checked.
    bool creaFile(ambtest::HeadlessHost& host, const std::string& name, const std::string& other,
                  const char* fornitura, const std::function<void()>& cartella,
                  const std::function<void()>& crea)
    {
        auto fault = [&](int round, const std::string& what) {
            ADD_FAILURE() << name << " round " << round << ": " << what;
            return false;
        };
        const std::string proprio = root() + "/" + name + ".cartella";
        std::filesystem::create_directories(proprio);
        host.answerFolder(proprio);
        cartella();
        crea();
        const std::string mio = readBytes(proprio + "/ambrelo.txt");
        if (mio.size() < 3 * 1900 || mio.size() % 1900 != 0 || mio.substr(15, 5) != fornitura)
            return fault(-1, "its own file is not a telematic file " + std::string(fornitura));
        writeBytes(step(name + ".txt"), mio);
        if (!ambtest::markStep(step(name + ".pronto")) ||
            !ambtest::waitForStep(step(other + ".pronto")))
            return false;
        const std::string suo = readBytes(step(other + ".txt"));

        const std::string path = comune() + "/ambrelo.txt";
        const std::string domanda = amb::program::domandaSostituzione(path);
        host.answerWhenShown(domanda, MsgResult::Yes);
        host.answerFolder(comune());
        cartella();
        for (int round = 0; round < rounds; ++round) {
            const bool cera = std::filesystem::exists(path);
            const std::size_t prima = host.messages().size();
            crea();
            int domande = 0;
            for (std::size_t m = prima; m < host.messages().size(); ++m)
                domande += host.messages()[m].text == domanda ? 1 : 0;
            if (cera && domande != 1)
                return fault(round, "the file there was replaced without the question");
            if (host.messages().back().text.rfind("Operazione eseguita.", 0) != 0)
                return fault(round, "said " + host.messages().back().text);
            const std::string letto = readBytes(path);
            if (letto != mio && letto != suo)
                return fault(round, "read " + std::to_string(letto.size()) +
                                        " bytes, neither whole file");
        }
        return true;
    }

    // Program P started over `host`, which answers Yes to its question before a file is made
    // (`comunicazione` names it).
    template <class P>
    std::unique_ptr<P> avvia(ambtest::HeadlessHost& host, const std::string& comunicazione)
    {
        std::unique_ptr<P> p;
        ambtest::startModule(p, host, install(), {}, ambtest::Messages::Acknowledged);
        host.answerWhenShown("Confermi la creazione del file per la presentazione telematica "
                             "della " + comunicazione + "?",
                             MsgResult::Yes);
        return p;
    }

    bool diva()
    {
        ambtest::HeadlessHost host;
        const auto p = avvia<ambdiva::Program>(host, "comunicazione annuale dati iva");
        ambdiva::Ambdiva& w = p->ambdiva();
        w.bottone[ambdiva::bottoneFornitore].click();
        w.Text2[ambdiva::cffornitore].type(ambtest::cfPersona);
        w.bottone[ambdiva::bottoneIndietro].click();
        w.bottone[ambdiva::bottoneTelematico].click();
        w.Text3[ambdiva::contrcodicefiscale].type(ambtest::pivaA);
        w.Text3[ambdiva::contrdenominazione].type("ROSSI SRL");
        w.bottone[ambdiva::bottoneIndietro].click();
        return creaFile(
            host, "ambdiva", "ambdben", "IVC10",
            [&] {
                w.xbottone[0].click();
                w.bottone[ambdiva::bottoneIndietro].click();
            },
            [&] { w.bottone[ambdiva::bottoneCreaFile].click(); });
    }

    bool dben()
    {
        ambtest::HeadlessHost host;
        const auto p = avvia<ambdben::Program>(host, "comunicazione cessione beni ai soci/familiari");
        ambdben::Ambdben& w = p->ambdben();
        w.bottone[ambdben::bottoneTelematico].click();
        w.Text2[0].type(ambtest::pivaA);
        w.Text2[1].type(ambtest::cfPersona);
        w.bottone[ambdben::bottoneIndietro].click();
        return creaFile(
            host, "ambdben", "ambdiva", "BIG00",
            [&] { w.xbottone[0].click(); },
            [&] { w.bottone[ambdben::bottoneCreaFile].click(); });
    }
};

} // namespace

TEST_F(TelematicWindows, BothProgramsMakeTheirFilesIntoOneFolderWholeAndAskBeforeReplacing)
{
    const auto done = ambtest::inTwoProcesses([&](int process) {
        return process == 1 ? diva() : dben();
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    const std::string last = readBytes(comune() + "/ambrelo.txt");
    EXPECT_TRUE(last == readBytes(step("ambdiva.txt")) || last == readBytes(step("ambdben.txt")));
    // No work copy is left in the folder.
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(comune()))
        ++files;
    EXPECT_EQ(files, 1);
}
