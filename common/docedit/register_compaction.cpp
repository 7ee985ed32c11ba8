/*
 * Wraps the compaction a register passes in: the answer about fulfilled documents and a progress
 * callback go into it, and its result's message, if there is one, is shown once the window is
 * usable again.
 */
#include "common/docedit/register_compaction.h"

#include <optional>

namespace amb::docedit {

using forms::MsgIcon;
using forms::MsgStyle;

bool compattaregistro(forms::Application& app, const archives::CompanyForWork& solo,
                      forms::Form& window, forms::ControlArray<forms::ImageButton>& bottone,
                      forms::ProgressBar& srt, long count, const std::string& domandaEvasi,
                      const Compattazione& compatta)
{
    constexpr const char* titolo = "Compattazione archivio";
    // The company stays alone until the compaction ends.
    const std::optional<archives::CompanyAlone> alone = solo("alla compattazione");
    if (!alone)
        return false;
    // A "No" here only keeps the fulfilled documents; the next question is the one that cancels.
    const bool ancheEvasi = app.msgBox(domandaEvasi, MsgStyle::YesNo | MsgIcon::Question, titolo) ==
                            forms::MsgResult::Yes;
    if (app.msgBox("Confermi?", MsgStyle::YesNo | MsgIcon::Question, titolo) !=
        forms::MsgResult::Yes)
        return false;
    app.setMousePointer(forms::MousePointer::Hourglass);
    // The list and the options would read blocks while they move.
    window.setEnabled(false);
    for (int i = 0; i < bottone.count(); ++i)
        bottone[i].setVisible(false);
    srt.setMin(1);
    // The maximum is at least 1, so an empty archive does not put it below the minimum.
    srt.setMax(static_cast<int>(count < 1 ? 1 : count));
    srt.setVisible(true);
    // Events run between blocks, which is why the window was disabled and its buttons hidden
    // first.
    const auto esito = compatta(ancheEvasi, [&](long n) {
        srt.setValue(static_cast<int>(n));
        app.doEvents();
    });
    srt.setVisible(false);
    for (int i = 0; i < bottone.count(); ++i)
        bottone[i].setVisible(true);
    window.setEnabled(true);
    app.setMousePointer(forms::MousePointer::Default);
    if (esito.messaggio)
        app.msgBox(*esito.messaggio, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
    // True even after a failure message, as blocks may already have moved and the caller must list
    // again.
    return true;
}

} // namespace amb::docedit
