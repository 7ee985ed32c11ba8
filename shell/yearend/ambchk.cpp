#include "shell/yearend/ambchk.h"

#include "common/archives/company_use.h"
#include "common/archives/deposit_returns.h"
#include "common/archives/invoice_parts.h"
#include "common/archives/invoiced_marks.h"
#include "common/docedit/company_work.h"
#include "common/printing/number_format.h"
#include "common/printing/settings_load.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/strings.h"

#include <cmath>
#include <optional>

namespace amb::yearend {

namespace {

constexpr const char* titoloControllo = "Controllo contabile";
constexpr int gridRows = 32000;
// Past so many corrected accounts the end message only counts the others.
constexpr size_t accountsNamed = 30;

// The end message: whether the stored progressives differed from the journal, and which
// accounts the check corrected. The grid lists every row posted, differences or not.
std::string esitoVerifica(const Check& check, vb::Archive<records::RecConto>& con)
{
    if (check.corrected.empty())
        return "Verifica eseguita: nessuna differenza tra i progressivi dei conti e il giornale "
               "contabile.";
    std::string text = "Verifica eseguita: corretti i progressivi dei conti che non "
                       "corrispondevano al giornale contabile:";
    for (size_t k = 0; k < check.corrected.size() && k < accountsNamed; ++k) {
        const records::RecConto a = con.get(check.corrected[k]);
        text += "\n" + contomostrato(a.codice) + " " + vb::trim(a.descrizione);
    }
    if (check.corrected.size() > accountsNamed)
        text += "\ne altri " + std::to_string(check.corrected.size() - accountsNamed) + " conti";
    return text;
}

} // namespace

Ambchk::Ambchk(YearEndContext& context)
    : forms::Form(context.app, "ambchk", {0, 0, 15180, 8580}, titoloControllo), c_(context),
      settings_(context.install, 0)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    Label1.setWordWrap(true);
    Label1.setCaption("Questa funzione controlla la corrispondenza tra i progressivi contabili "
                      "del piano dei conti e le registrazioni del giornale contabile. Eventuali "
                      "discordanze o differenze verranno corrette automaticamente.");
    bottone[0].setCaption("Annulla");
    bottone[1].setCaption("Conferma");
    forms::pressedLook(bottone, 8010, 8030);
    Load = [this] { Form_Load(); };
    QueryUnload = [this](bool&, forms::UnloadMode) {
        files_.close();
        hold_.release();
    };
    bottone.Click = [this](int i) {
        if (i == 1)
            verifica();
        else
            unload();
    };
}

void Ambchk::Form_Load()
{
    if (!hold_.take(*this, c_.install, c_.company())) {
        unload();
        return;
    }
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    // Every file and check of the window is of the company it opened on (hold_.company()),
    // whatever company the main window shows later.
    settings_ = printing::Settings(c_.install, hold_.company());
    printing::caricaconfig(app(), settings_);
    if (!files_.apricontabili(c_.install, hold_.company())) {
        forms::showFileError(app(), files_.err);
        files_.err.clear();
    }
    static const char* const headings[4] = {"Conto", "Descrizione", "Dare", "Avere"};
    elenco.setCols(4);
    elenco.setRows(2);
    const int widths[4] = {1500, elenco.width() - 340 - 1500 - 1300 - 1300, 1300, 1300};
    for (int c = 0; c < 4; ++c) {
        elenco.setTextMatrix(0, c, headings[c]);
        elenco.setColWidth(c, widths[c]);
        elenco.setColAlignment(c, c >= 2 ? forms::Alignment::Right : forms::Alignment::Left);
    }
}

void Ambchk::verifica()
{
    // Another program, at this desk or another, would post to the accounts while they are
    // rebuilt: the company stays alone until the check ends, the window's own hold turned
    // exclusive for it.
    const int company = hold_.company();
    const std::optional<archives::CompanyAlone> alone = docedit::companyForWork(
        app(), hold_.lock(), c_.install.companyFile(company, "ambrelo.tot"), company,
        "al controllo contabile", [this, company]() -> std::vector<std::string> {
            return c_.programsOn ? c_.programsOn(company) : std::vector<std::string>{};
        });
    if (!alone)
        return;
    app().setMousePointer(forms::MousePointer::Hourglass);
    elenco.setRows(1);
    elenco.setRows(gridRows);
    elenco.setTextMatrix(1, 1, "Azzero progressivi contabili");
    elenco.setTextMatrix(2, 1, "Eseguo la verifica");
    const AccountIndex index(files_.tot, files_.con);
    const Check check = controllocontabile(settings_, files_.tot, files_.con, files_.gio, index);
    int r = 2;
    for (const CheckRow& row : check.rows) {
        if (++r >= elenco.rows()) {
            if (elenco.rows() >= forms::FlexGrid::maxRows)
                break;
            elenco.setRows(std::min(elenco.rows() + gridRows, forms::FlexGrid::maxRows));
        }
        const records::RecConto a = files_.con.get(row.account);
        elenco.setTextMatrix(r, 0, contomostrato(a.codice));
        elenco.setTextMatrix(r, 1, a.descrizione);
        elenco.setTextMatrix(r, row.segno == 0 ? 2 : 3,
                             printing::formimporto(settings_, std::abs(row.importo)));
    }
    if (r > 26)
        elenco.setTopRow(r - 24);
    app().setMousePointer(forms::MousePointer::Default);
    if (!check.failure.empty()) {
        app().msgBox(check.failure, forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                     "Attenzione");
        return;
    }
    // The issued invoices a crash of an earlier build left counted without their rows file or
    // their stock movements, named for the person to mend.
    if (const std::string parts = archives::fattureSenzaParti(c_.install, company).message();
        !parts.empty())
        app().msgBox(parts, forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation,
                     titoloControllo);
    // The DDT and receipts a save lost by a crash marked invoiced, that no counted invoice
    // bills, named for the person to invoice them again.
    if (const std::string marks = archives::segniSenzaFattura(c_.install, company).message();
        !marks.empty())
        app().msgBox(marks, forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation, titoloControllo);
    // The deposits whose returned quantities differ from the loads that put them back into
    // stock (an extinction stopped by a crash), named for the person to mend.
    if (const std::string resi = archives::carichiSenzaResi(c_.install, company).message();
        !resi.empty())
        app().msgBox(resi, forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation, titoloControllo);
    app().msgBox(esitoVerifica(check, files_.con),
                 forms::MsgStyle::OkOnly | forms::MsgIcon::Information, titoloControllo);
    unload();
}

} // namespace amb::yearend
