/*
 * Fills a combo box with the installation's companies and handles the choice of one to compare
 * with the company in use. Ticking the check box or choosing an item goes through prendi, which
 * reads the code back from the item's text, refuses the company in use and hands the result to
 * apri; ricalcola runs after that. The flag occupato, shared with the owning window, keeps changes
 * made by code from starting the work again.
 */
#include "common/program/companies_box.h"

#include "common/archives/companies.h"
#include "platform/forms/application.h"
#include "platform/forms/controls.h"
#include "platform/forms/file_error.h"
#include "platform/vb/installation.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

#include <vector>

namespace amb::program {

void caricaaziende(forms::ComboBox& box, const vb::Installation& install,
                   const std::string& aziendaprec, int company)
{
    box.clear();
    int preset = static_cast<int>(vb::val(aziendaprec));
    if (preset < 0)
        preset = company;
    // No list: no other company; a list that cannot be read is told naming it.
    const std::string path = install.programFile("ambrelo.azi");
    vb::Err err;
    const std::vector<std::string> lines = vb::readTextFile(err, path);
    vb::clearIfMissing(err);
    if (err)
        forms::showFileError(box.app(), err, path);
    archives::CompaniesList list;
    for (size_t n = 0; n < lines.size() && n < archives::CompaniesList::companies; ++n)
        list.setLine(static_cast<int>(n), lines[n]);
    int scelta = 0;
    // voce is the row of the last item added and falls behind n wherever a free slot is skipped:
    // with codes 0, 2 and 5 in use and a preset of 5, scelta ends as 2.
    int voce = -1;
    for (int n = 0; n < archives::CompaniesList::companies; ++n) {
        if (list.isFree(n))
            continue;
        box.addItem(archives::companyCode(n) + " " + list.line(n));
        ++voce;
        if (n == preset)
            scelta = voce;
    }
    if (voce >= 0)
        box.setListIndex(scelta);
}

} // namespace amb::program

namespace amb::program {

bool aziendaDiversa(forms::Application& app, int chosen, int company)
{
    if (chosen != company)
        return true;
    app.msgBox("Selezionare una azienda diversa da quella in uso. Se non disponibile non "
               "abilitare questa casella",
               forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, "Attenzione");
    return false;
}

std::optional<int> aziendaScelta(forms::Application& app, const forms::ComboBox& box,
                                 forms::CheckBox& prec, int company)
{
    // Relies on caricaaziende putting the code first in each item: "007 ..." gives 7.
    const int scelta = static_cast<int>(vb::val(vb::left(box.text(), 3)));
    if (aziendaDiversa(app, scelta, company))
        return scelta;
    prec.setValue(0);
    return std::nullopt;
}

ConfrontoAziende::ConfrontoAziende(forms::Application& app, forms::CheckBox& prec,
                                   forms::ComboBox& box, const int& company,
                                   std::function<void(std::optional<int>)> apri,
                                   std::function<void()> ricalcola)
    : app_(app), prec_(prec), box_(box), company_(company), apri_(std::move(apri)),
      ricalcola_(std::move(ricalcola))
{
    // The handlers capture this and read company_ by reference at each click, so this object must
    // stay in place and the caller's int must outlive it.
    prec_.Click = [this] { prec_Click(); };
    box_.Click = [this] { box_Click(); };
}

void ConfrontoAziende::prec_Click()
{
    if (occupato != 0)
        return;
    // A refusal in prendi unticks prec; a Click raised by that stops at the guard above.
    occupato = 1;
    if (prec_.value() != 0)
        prendi();
    else
        apri_(std::nullopt);
    occupato = 0;
    ricalcola_();
}

void ConfrontoAziende::box_Click()
{
    if (occupato != 0 || prec_.value() != 1)
        return;
    // The choice takes effect at once, so the figures never read the company chosen before.
    occupato = 1;
    prendi();
    occupato = 0;
    ricalcola_();
}

void ConfrontoAziende::prendi()
{
    const std::optional<int> presa = aziendaScelta(app_, box_, prec_, company_);
    // After a refusal scelta keeps the earlier company, while apri_ receives none.
    if (presa)
        scelta = presa;
    apri_(presa);
}

} // namespace amb::program
