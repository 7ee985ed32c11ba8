// A customer that is a public administration gets from the deferred run the kind of invoice the
// issuing window gives it: a FatturaPA invoice, with its sending progressive and its per-invoice
// data, numbered in the register of its kind, so that the list of issued invoices marks it "PA"
// and its editor offers the electronic invoice.

#include "sales/ambemx/tests/ambemx_fixture.h"

#include "common/fatturapa/fatturapa.h"
#include "common/records/fatturapa.h"
#include "common/records/invoice.h"
#include "platform/vb/strings.h"
#include "sales/ambfte/ambfte.h"
#include "sales/ambfte/ambftea.h"
#include "sales/ambfte/program.h"

#include <filesystem>
#include <memory>
#include <string>

namespace {

using amb::records::RecFattura;
using amb::records::RecFattura2;
using amb::records::RecFatturaPA;
using amb::records::TipoFattura;

class PublicAdministration : public EmxProgram
{
protected:
    void SetUp() override
    {
        EmxProgram::SetUp();
        putBillableCustomer(1, "ROSSI SRL");
        putCustomer(2, "COMUNE DI PRATO", [](amb::records::RecCliente& c) {
            c.pa = "1";
            c.codiceufficio = "UFABCD";
        });
        writeCounter(Slot::FattureEmesse, {0, 0, 0, 26, 117});
        // The last FatturaPA invoice numbered apart was 4, the last sending progressive 9.
        writeCounter(Slot::FatturaPA, {9, 0, 0, 4, 0});
        putDdt(1, 12, 1, {row("VITE", "1", "10")});
        putDdt(2, 48, 2, {row("CANCELLERIA", "2", "50")});
    }
    // The settings, numbering electronic invoices apart or not, and keeping `progressivo` as
    // the last sending progressive an electronic-invoice window gave.
    void numberApart(bool apart, const char* progressivo = "")
    {
        RecFatturaPA settings;
        settings.set(RecFatturaPA::numerazioneSeparata, apart ? "1" : "0");
        settings.set(RecFatturaPA::progressivoInvio, progressivo);
        vb::Err err;
        ASSERT_TRUE(amb::fatturapa::scrivifpa(err, companyFile("ambrelo.fpa"), settings));
    }
};

TEST_F(PublicAdministration, ItsInvoiceIsAFatturaPaInvoiceWithItsProgressiveAndData)
{
    struct Case
    {
        bool apart;
        const char* ordinary; // the numbers the run gives, ROSSI's then the public body's
        const char* pa;
    };
    for (const Case& c : {Case{false, "27", "28"}, Case{true, "27", "5"}}) {
        SCOPED_TRACE(c.apart);
        const KeptFiles before = keep({"ambrelo.tot", "ambrelo.bol", "ambrelo.fte", "ambrelo.f2e"});
        numberApart(c.apart);
        startProgram();
        runDefinitive();
        program.reset();

        const RecFattura ordinary = readRecord<RecFattura>("ambrelo.fte", 1);
        EXPECT_EQ(vb::trim(ordinary.numero), c.ordinary);
        EXPECT_EQ(ordinary.notacredito, static_cast<int16_t>(TipoFattura::Fattura));
        EXPECT_EQ(readRecord<RecFattura2>("ambrelo.f2e", 1).numeropa, 0);

        const RecFattura pa = readRecord<RecFattura>("ambrelo.fte", 2);
        EXPECT_EQ(vb::trim(pa.numero), c.pa);
        EXPECT_EQ(pa.notacredito, static_cast<int16_t>(TipoFattura::FatturaPA));
        EXPECT_EQ(readRecord<RecFattura2>("ambrelo.f2e", 2).numeropa, 10);
        const amb::records::RecContatore slot5 = counter(Slot::FatturaPA);
        EXPECT_EQ(slot5.count, 10);
        EXPECT_EQ(slot5.lastNumber, c.apart ? 5 : 4);
        EXPECT_EQ(counter(Slot::FattureEmesse).lastNumber, c.apart ? 27 : 28);
        // Its per-invoice data, as its electronic-invoice window proposes them.
        vb::Err err;
        const std::optional<RecFatturaPA> dati =
            amb::fatturapa::leggifpa(err, amb::fatturapa::percorsofpa(install(), 0, 10));
        ASSERT_TRUE(dati.has_value());
        EXPECT_EQ(vb::trim(dati->get(RecFatturaPA::codiceDestinatario)), "UFABCD");
        EXPECT_EQ(vb::trim(dati->get(RecFatturaPA::numeroDocumento)), c.pa);
        EXPECT_EQ(vb::trim(dati->get(RecFatturaPA::progressivoInvio)), "10");

        // The list of issued invoices marks it "PA", and its editor offers the electronic
        // invoice; the ordinary one neither.
        writeText(install().programFile("ambrelo.prg"), {"=FTE", "=EMF"});
        std::unique_ptr<ambfte::Program> issued;
        ambtest::startModule(issued, host, install(), {}, ambtest::Messages::Acknowledged);
        ambfte::Ambfte& list = issued->ambfte();
        for (int r = 1; r <= 2; ++r) {
            const bool isPa = vb::trim(list.elenco.textMatrix(r, 2)) == c.pa;
            EXPECT_EQ(list.elenco.textMatrix(r, 6), isPa ? "PA" : "") << r;
            list.elenco.userClickCell(r, 2);
            ambfte::Ambftea& editor = issued->ambftea();
            ASSERT_TRUE(editor.visible());
            EXPECT_EQ(editor.bottone[10].visible(), isPa) << r;
            editor.bottone[0].click();
            ASSERT_TRUE(list.visible());
        }
        issued.reset();
        putBack(before);
        std::filesystem::remove(amb::fatturapa::percorsofpa(install(), 0, 10));
    }
}

// The last sending progressive given is slot 5's count or, when higher, the one the settings
// keep (an electronic-invoice window of an earlier version kept its last one, 12, there and not
// in the slot, which says 9): the run's invoice takes 13, which no file carries, into its data
// file and the slot, as every program making an electronic invoice takes one.
TEST_F(PublicAdministration, ItsProgressiveIsTheNextOfAnyProgramsFile)
{
    numberApart(false, "12");
    startProgram();
    runDefinitive();
    program.reset();
    EXPECT_EQ(readRecord<RecFattura2>("ambrelo.f2e", 2).numeropa, 13);
    EXPECT_EQ(counter(Slot::FatturaPA).count, 13);
    vb::Err err;
    const std::optional<RecFatturaPA> dati =
        amb::fatturapa::leggifpa(err, amb::fatturapa::percorsofpa(install(), 0, 13));
    ASSERT_TRUE(dati.has_value());
    EXPECT_EQ(vb::trim(dati->get(RecFatturaPA::progressivoInvio)), "13");
    EXPECT_FALSE(exists(amb::fatturapa::percorsofpa(install(), 0, 10)));
}

} // namespace
