// Two desks on one receipt: at the first a person changes the goods of receipt 15 (2 VITE to 5)
// in the rows form of the record editor and saves it; the second invoices receipt 15 with the
// rows it took before that change, marking it invoiced under the record's lock after reading its
// rows file again there, as the invoice's save does. Whichever comes first, the receipt never
// ends invoiced with rows other than those the invoice took, and the desk that comes second is
// told.

#include "sales/ambrfe/tests/ambrfe_fixture.h"

#include "common/archives/record_marks.h"
#include "common/archives/rows_file.h"
#include "common/archives/write_guard.h"
#include "platform/testing/at_change.h"
#include "platform/testing/hand_bytes.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/lock.h"
#include "platform/vb/numbers.h"
#include "sales/ambrfe/ambftea.h"
#include "sales/ambrfe/ambftex.h"

#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace {

using amb::archives::EsitoMarca;
using amb::archives::GoodsKind;
using amb::archives::GoodsRows;
using amb::records::RecFattura;
using forms::MsgResult;

constexpr const char* domandaMovimenti =
    "Desideri aggiornare anche gli eventuali movimento di magazzino?";

// When the second desk invoices the receipt, while the first changes its goods.
enum class Quando {
    EditorAperto,   // the editor shows the changed rows, not yet saved
    PrimaScrittura, // the save is about to make its first write
    FuoriDalBlocco, // the save is about to make its first write with the receipt's lock let go
    InControllo,    // the save starts while the invoicing, under the receipt's lock, has read
                    // the rows file and not yet set its mark
};

// One scene: when the second desk invoices, and what the two desks and the files hold after.
struct Scena
{
    const char* nome;
    Quando quando;
    const char* detto;    // what the first desk is told at last
    EsitoMarca fatturata; // the second desk's mark
    int16_t notacredito;  // the receipt's to-be-invoiced mark afterwards (0: invoiced)
    double quantita;      // the first row's quantity in the rows file afterwards
};

// A failed scene is named by its name.
void PrintTo(const Scena& s, std::ostream* os)
{
    *os << s.nome;
}

const char* const rifiuto = "La ricevuta fiscale n. 15 è stata fatturata da un'altra postazione "
                            "con le righe che aveva: le modifiche non sono state memorizzate";

class ReceiptDesks : public ReceiptProgram, public ::testing::WithParamInterface<Scena>
{
protected:
    void SetUp() override
    {
        putStockedReceipt();
        writeReceiptRows();
        vb::Err err;
        const auto righe = amb::archives::readGoodsRows(err, companyFile("r7"), GoodsKind::Receipt);
        ASSERT_TRUE(righe) << err.description();
        righePrese = *righe;
    }

    // The second desk's invoicing of receipt 15 with the rows it took before the first desk's
    // change: what its mark gave. `controllate`, when given, runs under the receipt's lock once
    // the rows file is read there; false from it fails the invoicing.
    EsitoMarca fattura(const std::function<bool()>& controllate = {})
    {
        vb::Err err;
        vb::Archive<RecFattura> ric(err);
        if (!ric.open(companyFile("ambrelo.ric")))
            return EsitoMarca::Fallito;
        amb::archives::WriteGuard guard;
        bool passo = true;
        const amb::archives::Marcatura m = amb::archives::marcasottolock(
            ric, 1, &guard,
            [&](const RecFattura& ora) {
                if (ora.notacredito == 0)
                    return std::string("già fatturata");
                vb::Err e;
                const auto righe = amb::archives::readGoodsRows(
                    e, companyFile(amb::archives::goodsFileName(GoodsKind::Receipt, ora.link)),
                    GoodsKind::Receipt);
                e.dismiss("rows that cannot be read are not the ones taken");
                if (controllate)
                    passo = controllate();
                return righe && righe->righe == righePrese.righe ? std::string()
                                                                 : std::string("modificata");
            },
            [](RecFattura& r) { r.notacredito = 0; });
        guard.commit();
        return passo ? m.esito : EsitoMarca::Fallito;
    }

    // The first desk: receipt 15 opened, its 2 VITE made 5 in the rows form, saved; the second
    // desk let invoice at the scene's moment. What it was told at last, in `detto`.
    bool cambia(const Scena& c, const std::string& via, const std::string& controllate,
                const std::string& fatto, std::string& detto)
    {
        startProgram();
        reg().elenco.userClickCell(1, 2);
        ambrfe::Ambftea& editor = program->ambftea();
        ambrfe::Ambftex& righe = program->ambftex();
        if (!editor.visible())
            return false;
        editor.bottone[ambrfe::editorRighe].click();
        if (!righe.visible())
            return false;
        righe.righe.quantita[0].setText("5");
        if (righe.righe.righe[1].quantita != 5)
            return false;
        righe.comando[1].click();
        if (!editor.visible())
            return false;
        host.answerWhenShown(domandaMovimenti, MsgResult::No);
        vb::Err err;
        vb::Archive<RecFattura> sonda(err);
        if (!sonda.open(companyFile("ambrelo.ric")))
            return false;
        bool passi = true;
        std::optional<ambtest::AtChange> scrittura;
        switch (c.quando) {
        case Quando::EditorAperto:
            passi = ambtest::markStep(via) && ambtest::waitForStep(fatto);
            break;
        case Quando::InControllo:
            passi = ambtest::markStep(via) && ambtest::waitForStep(controllate);
            break;
        case Quando::PrimaScrittura:
            scrittura.emplace([&] {
                passi = ambtest::letOtherChange(sonda.file(), 0, RecFattura::length, via, fatto);
            });
            break;
        case Quando::FuoriDalBlocco:
            scrittura.emplace(
                [&] { passi = ambtest::markStep(via) && ambtest::waitForStep(fatto); },
                [&] {
                    // One try: refused while the save holds the receipt's lock.
                    const vb::FileLock prova(sonda.file(), 0, RecFattura::length,
                                             vb::LockWait{1, 0});
                    if (prova.locked())
                        return true;
                    err.dismiss("the save holds the lock: a later change is the one");
                    return false;
                });
            break;
        }
        editor.bottone[ambrfe::editorSalva].click();
        scrittura.reset();
        if (!host.messages().empty())
            detto = host.lastMessage().text;
        return passi && !err;
    }

    GoodsRows righePrese;
};

TEST_P(ReceiptDesks, TheGoodsOfAReceiptInvoicedMeanwhileAreNotChangedInSilence)
{
    const Scena& c = GetParam();
    const std::string via = companyFile("via");
    const std::string controllate = companyFile("controllate");
    const std::string fatto = companyFile("fatto");
    const std::string prima = readBytes(companyFile("ambrelo.ric"));
    std::string detto;
    const auto done = ambtest::inTwoProcesses([&](int process) {
        if (process == 1)
            return cambia(c, via, controllate, fatto, detto);
        if (!ambtest::waitForStep(via))
            return false;
        // Held under the lock until the first desk's save waits for it.
        vb::Err err;
        vb::Archive<RecFattura> sonda(err);
        std::function<bool()> trattieni;
        if (c.quando == Quando::InControllo) {
            if (!sonda.open(companyFile("ambrelo.ric")))
                return false;
            trattieni = [&] {
                return ambtest::letOtherChange(sonda.file(), 0, RecFattura::length, controllate,
                                               fatto);
            };
        }
        // Told done whatever the mark gave, so that the first desk goes on.
        const bool come = fattura(trattieni) == c.fatturata;
        return ambtest::markStep(fatto) && come;
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    EXPECT_EQ(detto, c.detto);
    const RecFattura r = receipt(1);
    EXPECT_EQ(r.notacredito, c.notacredito);
    vb::Err err;
    const auto righe = amb::archives::readGoodsRows(err, companyFile("r7"), GoodsKind::Receipt);
    ASSERT_TRUE(righe) << err.description();
    EXPECT_EQ(amb::archives::valvirgola(righe->righe[0][8]), c.quantita);
    if (c.detto == std::string(rifiuto)) {
        // Refused: the receipt as the invoice marked it, its rows those the invoice took.
        EXPECT_EQ(righe->righe, righePrese.righe);
        RecFattura marcata = vb::decodeRecord<RecFattura>(prima);
        marcata.notacredito = 0;
        const std::string ora = readBytes(companyFile("ambrelo.ric"));
        EXPECT_TRUE(ora == vb::encodeRecord(marcata))
            << ambtest::firstDifference(ora, vb::encodeRecord(marcata));
    } else {
        // Saved with the amounts its rows now give: 5 and the other row's 4, at 10 each.
        EXPECT_DOUBLE_EQ(r.imponibile[0], 90);
    }
    // No movement is posted again (refused, or No to the question): the receipt's one stays.
    EXPECT_EQ(counter(Slot::MovimentiMagazzino).count, 2);
    EXPECT_EQ(mag(1).annullato, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Scene, ReceiptDesks,
    ::testing::Values(
        // Refused under the record's lock, before anything is written.
        Scena{"InvoicedWhileTheEditorIsOpen", Quando::EditorAperto, rifiuto, EsitoMarca::Segnato, 0,
              2},
        // The save holds the record's lock as it writes the rows file: the invoicing waits for
        // it, finds the new goods and is refused; the receipt is saved.
        Scena{"InvoicedAsTheSaveMakesItsFirstWrite", Quando::PrimaScrittura, domandaMovimenti,
              EsitoMarca::Rifiutato, 1, 5},
        // The invoicing, made as soon as the save lets go of the receipt's lock, finds the goods
        // the save wrote there and is refused.
        Scena{"InvoicedAtTheSavesFirstWriteOutsideTheReceiptsLock", Quando::FuoriDalBlocco,
              domandaMovimenti, EsitoMarca::Rifiutato, 1, 5},
        // The save waits for the receipt's lock, which the invoicing holds from its check of
        // the rows file to its mark; it then finds the receipt invoiced and is refused.
        Scena{"SavedBetweenTheInvoicesCheckOfTheRowsAndItsMark", Quando::InControllo, rifiuto,
              EsitoMarca::Segnato, 0, 2}),
    [](const ::testing::TestParamInfo<Scena>& info) { return std::string(info.param.nome); });

} // namespace
