// Two desks on one DDT: at the first a person changes the goods of DDT 45 (3 VITE to 5) in the
// modification form and saves it; the second invoices DDT 45 as it stood when it took its rows,
// marking it invoiced under the record's lock after reading its body file again there, as the
// invoicing programs do. Whichever comes first, the DDT never ends invoiced with goods other than
// those the invoice took, and the desk that comes second is told.

#include "sales/ambble/tests/ambble_fixture.h"

#include "common/archives/ddt_register.h"
#include "common/archives/write_guard.h"
#include "platform/testing/at_change.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/numbers.h"

#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace {

using amb::archives::EsitoMarca;
using amb::archives::GoodsKind;
using amb::archives::GoodsRows;
using amb::records::RecDdt;
using forms::MsgResult;

constexpr double link45 = 45367.4375;
constexpr const char* domandaMovimenti =
    "Desideri aggiornare anche il registro dei movimenti di magazzino?";

// When the second desk invoices the DDT, while the first changes its goods.
enum class Quando {
    FormAperta,     // the form shows the changed rows, not yet confirmed
    DomandaAperta,  // the movements question of the save is open
    PrimaScrittura, // the save is about to make its first write (the body file's)
};

// One scene: when the second desk invoices, and what the two desks and the files hold after.
struct Scena
{
    const char* nome;
    Quando quando;
    MsgResult posta;      // the answer to the movements question, when it is asked
    const char* detto;    // what the first desk is told at last
    EsitoMarca fatturata; // the second desk's mark
    int16_t fatturato;
    double quantita, disponibile; // the DDT's body and the article afterwards
};

// A failed scene is named by its name.
void PrintTo(const Scena& s, std::ostream* os)
{
    *os << s.nome;
}

const char* const rifiuto = "Il documento di trasporto n. 45 è stato fatturato da un'altra "
                            "postazione con le righe che aveva: le modifiche non sono state "
                            "memorizzate";

class DdtDesks : public DdtProgram, public ::testing::WithParamInterface<Scena>
{
protected:
    void SetUp() override
    {
        DdtProgram::SetUp();
        putIssuedDdt(link45);
        preso = ddt(1);
        vb::Err err;
        const auto corpo = amb::archives::readGoodsRows(err, companyFile("b3"), GoodsKind::Ddt);
        ASSERT_TRUE(corpo);
        righePrese = *corpo;
    }

    // The second desk's invoicing of DDT 45, with the record and rows it took before the first
    // desk's change: what its mark gave.
    EsitoMarca fattura()
    {
        vb::Err err;
        vb::Archive<RecDdt> bol(err);
        if (!bol.open(companyFile("ambrelo.bol")))
            return EsitoMarca::Fallito;
        amb::archives::WriteGuard guard;
        const amb::archives::Marcatura m =
            amb::archives::segnaddtfatturato(bol, 1, &guard, 0, &preso, [&](const RecDdt& ora) {
                vb::Err e;
                const auto corpo = amb::archives::readGoodsRows(
                    e, companyFile(amb::archives::goodsFileName(GoodsKind::Ddt, ora.serial)),
                    GoodsKind::Ddt);
                e.dismiss("a body that cannot be read is not the one taken");
                return corpo && corpo->righe == righePrese.righe ? std::string()
                                                                 : std::string("modificato");
            });
        guard.commit();
        return m.esito;
    }

    // The first desk: DDT 45 opened, its 3 VITE made 5, saved; the second desk let invoice at
    // the scene's moment. What it was told at last, in `detto`.
    bool cambia(const Scena& c, const std::string& via, const std::string& fatto,
                std::string& detto)
    {
        startProgram();
        clickRecord(1);
        testata().b_ins.click();
        if (!righe().visible())
            return false;
        righe().righe.quantita[0].setText("5");
        if (righe().righe.righe[1].quantita != 5)
            return false;
        host.answerWhenShown(domandaMovimenti, c.posta);
        host.answerWhenShown("Stampare il documento di trasporto?", MsgResult::No);
        vb::Err err;
        vb::Archive<RecDdt> sonda(err);
        if (!sonda.open(companyFile("ambrelo.bol")))
            return false;
        bool passi = true;
        std::optional<ambtest::AtChange> primaScrittura;
        switch (c.quando) {
        case Quando::FormAperta:
            passi = ambtest::markStep(via) && ambtest::waitForStep(fatto);
            break;
        case Quando::DomandaAperta:
            host.whileShown(domandaMovimenti,
                            [&] { passi = ambtest::markStep(via) && ambtest::waitForStep(fatto); });
            break;
        case Quando::PrimaScrittura:
            primaScrittura.emplace([&] {
                passi = ambtest::letOtherChange(sonda.file(), 0, RecDdt::length, via, fatto);
            });
            break;
        }
        righe().comando[ambble::comandoSalva].click();
        primaScrittura.reset();
        if (!host.messages().empty())
            detto = host.lastMessage().text;
        return passi;
    }

    RecDdt preso;
    GoodsRows righePrese;
};

TEST_P(DdtDesks, TheGoodsOfADdtInvoicedMeanwhileAreNotChangedInSilence)
{
    const Scena& c = GetParam();
    const std::string via = companyFile("via");
    const std::string fatto = companyFile("fatto");
    std::string detto;
    const auto done = ambtest::inTwoProcesses([&](int process) {
        if (process == 2)
            return ambtest::waitForStep(via) && fattura() == c.fatturata &&
                   ambtest::markStep(fatto);
        return cambia(c, via, fatto, detto);
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    EXPECT_EQ(detto, c.detto);
    EXPECT_EQ(ddt(1).fatturato, c.fatturato);
    vb::Err err;
    const auto corpo = amb::archives::readGoodsRows(err, companyFile("b3"), GoodsKind::Ddt);
    ASSERT_TRUE(corpo);
    EXPECT_EQ(vb::val(corpo->righe[0][8]), c.quantita);
    EXPECT_EQ(article(1).disponibile, c.disponibile);
    // The movement of the 3 VITE stays the DDT's one in force.
    EXPECT_EQ(counter(Slot::MovimentiMagazzino).count, 1);
    EXPECT_EQ(movement(1).annullato, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Scene, DdtDesks,
    ::testing::Values(
        // Refused before the question, which is not asked.
        Scena{"InvoicedWhileTheFormIsOpen", Quando::FormAperta, MsgResult::Yes, rifiuto,
              EsitoMarca::Segnato, 1, 3, 7},
        // Refused under the record's lock; the movements posted again are put back.
        Scena{"InvoicedWhileTheMovementsQuestionIsOpen", Quando::DomandaAperta, MsgResult::Yes,
              rifiuto, EsitoMarca::Segnato, 1, 3, 7},
        // The save holds the record's lock as it writes the body: the invoicing waits for it,
        // finds the new goods and is refused; the DDT is saved.
        Scena{"InvoicedAsTheSaveWritesTheBody", Quando::PrimaScrittura, MsgResult::No,
              "Stampare il documento di trasporto?", EsitoMarca::Rifiutato, 0, 5, 7}),
    [](const ::testing::TestParamInfo<Scena>& info) { return std::string(info.param.nome); });

} // namespace
