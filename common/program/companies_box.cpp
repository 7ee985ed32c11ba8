#include "common/program/companies_box.h"

#include "common/archives/companies.h"
#include "platform/forms/application.h"
#include "platform/forms/controls.h"
#include "platform/vb/installation.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

namespace amb::program {

void caricaaziende(forms::ComboBox& box, const vb::Installation& install,
                   const std::string& aziendaprec, int company)
{
    box.clear();
    int preset = static_cast<int>(vb::val(aziendaprec));
    if (preset < 0)
        preset = company;
    archives::CompaniesList list;
    list.read(install.programFile("ambrelo.azi"));
    int scelta = 0;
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
    const int scelta = static_cast<int>(vb::val(vb::left(box.text(), 3)));
    if (aziendaDiversa(app, scelta, company))
        return scelta;
    prec.setValue(0);
    return std::nullopt;
}

} // namespace amb::program
