#include "common/docedit/invoice_register.h"

#include "common/docedit/window_behaviour.h"
#include "platform/forms/application.h"
#include "platform/forms/host.h"
#include "platform/vb/error.h"

#include <vector>

namespace amb::docedit {

RegisterFrame::RegisterFrame(forms::Form& form, printing::Settings& settings,
                             int16_t records::RecGenerale::*vista, forms::FlexGrid& elenco,
                             forms::ControlArray<forms::OptionButton>& selvis,
                             forms::ControlArray<forms::OptionButton>& visua)
    : form_(form), settings_(settings), vista_(vista), elenco_(elenco), selvis_(selvis),
      visua_(visua)
{
}

void RegisterFrame::impostavista()
{
    caricamento_ = 1;
    mostravista(settings_.generale.*vista_, visua_, selvis_);
    caricamento_ = 0;
}

bool RegisterFrame::vistaScelta()
{
    if (caricamento_ != 0)
        return false;
    memorizzavista(form_.app(), settings_, settings_.generale.*vista_, visua_, selvis_);
    return true;
}

void RegisterFrame::inizio()
{
    form_.app().setMousePointer(forms::MousePointer::Hourglass);
    elenco_.setVisible(false);
    elenco_.setRows(1);
    elenco_.setRows(righeElenco);
}

long RegisterFrame::primo(long count) const
{
    long first = 1;
    if (selvis_[1].value())
        first = count - 999;
    else if (selvis_[2].value())
        first = count - 4999;
    return first < 1 ? 1 : first;
}

void RegisterFrame::fine(int riga)
{
    rigalista_ = riga;
    elenco_.setRows(riga < 26 ? 26 : riga);
    if (visua_[1].value() && riga > 23)
        elenco_.setTopRow(elenco_.rows() - 22);
    coloraSeDueColori(elenco_, settings_.generale);
    elenco_.setVisible(true);
    form_.app().setMousePointer(forms::MousePointer::Default);
}

void RegisterFrame::ordina(int colonna)
{
    const int righe = elenco_.rows();
    const bool ridotta = rigalista_ < 26;
    if (ridotta)
        elenco_.setRows(rigalista_);
    if (colonna >= 0 && elenco_.rows() > 1) {
        elenco_.setRow(1);
        elenco_.setRowSel(elenco_.rows() - 1);
        elenco_.setCol(colonna);
        elenco_.setColSel(colonna);
        elenco_.sort(forms::SortMode::GenericAscending);
    }
    form_.app().doEvents();
    if (ridotta)
        elenco_.setRows(righe);
    coloraSeDueColori(elenco_, settings_.generale);
    elenco_.setFocus();
}

void RegisterFrame::attivazione(int& flag, const std::function<void()>& reload)
{
    if (settings_.generale.autoliste == "1" && flag == 1) {
        reload();
        flag = 0;
    }
}

std::string messaggioRiordino(int fase, const vb::Err& err)
{
    static const char* const fasi[4] = {
        " durante la procedura di caricamento in memoria del dati da riordinare.",
        " durante la procedura di duplicazione del file indici.",
        " durante la procedura di apertura del file indici.",
        " durante la procedura di salvataggio dei dati riordinati.",
    };
    static constexpr const char* causa =
        " Probabilmente qualche applicazione non è stata chiusa correttamente oppure qualche "
        "computer della rete sta utilizzando Ambrelo. Verificate ed eventualmente riavviate "
        "Windows.";
    return "Si è verificato l'errore " + std::to_string(err.number()) + fasi[fase - 1] + causa;
}

bool riordinoConsentito(forms::Application& app, forms::Host& host)
{
    if (host.otherProgramWindows().empty())
        return true;
    app.msgBox("Chiudere gli altri programmi di Ambrelo prima del riordino",
               forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, "Attenzione");
    return false;
}

} // namespace amb::docedit
