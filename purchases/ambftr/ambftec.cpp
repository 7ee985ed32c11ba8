#include "purchases/ambftr/ambftec.h"

#include "common/invoices/self_invoice.h"
#include "common/payments/journal.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/record_read.h"
#include "platform/vb/date.h"
#include "platform/vb/strings.h"
#include "purchases/ambftr/ambftr.h"
#include "purchases/ambftr/program.h"

namespace ambftr {

ReceivedEntry::ReceivedEntry(Program& program, const std::string& name)
    : EntryRows({amb::payments::Side::Payments, program.app(), program.install(), program.company,
                 program.settings(), program.files().tot, program.files().con},
                name),
      program_(program)
{
    // The cash warning belongs to the payment entry: an invoice's entry has no cash row.
    Label4.setVisible(false);
    Activate = [this] { activate(); };
    // The close box does what "Indietro" does: the register comes back, nothing is posted,
    // once the person said so when the entry was typed into since it was proposed.
    closeBoxGoesBack([this] { program_.ambftr().show(); });
}

void ReceivedEntry::activate()
{
    ReceivedFiles& f = program_.files();
    const long n = program_.numregistrazione;
    if (n > 0) {
        // An invoice or a supplier that cannot be read is said naming its file: no entry is
        // proposed from an empty record, the register comes back.
        if (!forms::readRecord(app(), f.ftr, n, fattura_) ||
            !forms::readRecord(app(), f.f2r, n, fattura2_) ||
            (fattura_.numcli > 0 &&
             !forms::readRecord(app(), f.forn, fattura_.numcli, fornitore_))) {
            back();
            return;
        }
        amb::records::inizializzaest(fattura2_);
    }
    pulisciritighe();
    if (!List1.visible())
        caricalistaconti();
    genera();
    verificaconti();
    calcolasbilancio();
    // Every activation proposes the entry anew: what it shows is the entry as proposed.
    shown();
    cn1[0].setFocus();
}

amb::invoices::InvoiceAccounts ReceivedEntry::conti() const
{
    return {fornitore_.contofornitore, fornitore_.contocosti, fornitore_.contoiva,
            fornitore_.contoesenti};
}

void ReceivedEntry::command(int index)
{
    EntryRows::command(index);
    if (index == 1)
        program_.aggiornaelenco = 1;
}

void ReceivedEntry::back()
{
    hide();
    program_.ambftr().show();
}

// --- ambftec ---

Ambftec::Ambftec(Program& program) : ReceivedEntry(program, "ambftec")
{
    Load = [this, base = Load] {
        if (base)
            base();
        caricatabmovftr();
    };
}

void Ambftec::caricatabmovftr()
{
    program_.caricatabelle();
    tabelle_ = amb::invoices::ReceivedPostingTables::load(program_.tabelle());
}

void Ambftec::generamovcon()
{
    setCaption(program_.modomovimento == 1 ? "Modifica movimento contabile"
                                           : "Estremi movimento contabile");
    if (program_.modomovimento == 1) {
        if (const auto recorded = movimentoDaRiaprire(fattura_.marcatempo, "2")) {
            riempi(amb::invoices::movimentoRegistrato(*recorded));
            return;
        }
    }
    double ritenute = 0;
    for (double r : fattura2_.ritenuta)
        ritenute += r;
    riempi(amb::invoices::proponiFatturaRicevuta(tabelle_,
                                                 {fattura_, fattura2_, conti(), ritenute,
                                                  fornitore_.nome,
                                                  vb::shownFromYmd(fattura_.dataregistrazione)},
                                                 program_.settings()));
}

amb::payments::EntryKind Ambftec::entryKind()
{
    ReceivedFiles& f = program_.files();
    return amb::payments::invoiceEntryOver(f.tot, f.gio, fattura_.marcatempo, "2",
                                           program_.modomovimento == 1);
}

void Ambftec::posted()
{
    hide();
    // Only a new invoice's entry leads on to its integrated entry.
    if (program_.rigarc > 0 && program_.modomovimento == 0) {
        Ambftecc& next = program_.ambftecc();
        next.Text1[0].setText(Text1[0].text());
        next.Text1[1].setText(Text1[1].text());
        next.text2.setText(text2.text());
        next.show();
        return;
    }
    program_.ambftr().show();
}

// --- ambftecc ---

Ambftecc::Ambftecc(Program& program) : ReceivedEntry(program, "ambftecc") {}

void Ambftecc::generamovconrc()
{
    const bool reverseCharge = program_.tiporc == 1;
    setCaption(reverseCharge ? "Estremi movimento contabile (reverse charge)"
                             : "Estremi movimento contabile (operazione intracomunitaria)");
    program_.caricatabelle();
    riempi(amb::invoices::proponiIntegrata(
        fattura_, fattura2_,
        amb::invoices::righeIntegrate(fattura_, fattura2_, program_.tabelle(), program_.tiporc),
        conti(), reverseCharge, vb::shownFromYmd(fattura_.dataregistrazione)));
}

amb::payments::EntryKind Ambftecc::entryKind()
{
    // The self-invoice lies among the issued invoices: its entry is always a new one.
    return amb::payments::invoiceEntry(program_.datainsaf, 0, "1");
}

void Ambftecc::posted()
{
    hide();
    program_.ambftr().show();
}

} // namespace ambftr
