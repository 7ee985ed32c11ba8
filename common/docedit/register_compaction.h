#pragma once
// The archive compaction behind the `srtt` link of the document registers (quotes, customer
// orders): it takes the company alone ("alla compattazione"), refused while another program of
// the suite, at this desk or another, uses it, as it moves the blocks that program may be
// reading or writing; asks whether the fulfilled documents go too and for a confirmation; while
// it runs the window takes no input, its button bar is hidden with the progress bar in its
// place, and pending events run after each block.
//
//     if (amb::docedit::compattaregistro(app(), program_.forWork(), *this, bottone, srt, count,
//             "Eliminare anche i preventivi evasi?",
//             [&](bool ancheEvasi, const auto& progress) { return compatta(...); }))
//         elencapreventivi();

#include "common/archives/block_compaction.h"
#include "common/archives/company_use.h"
#include "platform/forms/forms.h"

#include <functional>
#include <string>

namespace amb::docedit {

using Compattazione = std::function<archives::EsitoCompattazione(
    bool ancheEvasi, const std::function<void(long block)>& progress)>;

// `count`: the documents of the archive, the progress bar's maximum. Whether the compaction
// ran (the register lists again then); a failure is shown with its message.
bool compattaregistro(forms::Application& app, const archives::CompanyForWork& solo,
                      forms::Form& window, forms::ControlArray<forms::ImageButton>& bottone,
                      forms::ProgressBar& srt, long count, const std::string& domandaEvasi,
                      const Compattazione& compatta);

} // namespace amb::docedit
