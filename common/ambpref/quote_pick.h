#pragma once
// The pick list of a customer's stored quotes, from which a document being written takes the
// lines of a quote: `ambemfp` of the invoice-issuing program and `amborcb` of the order
// program. It lists the quotes of `ambrelo.prv` that are not deleted and whose customer is
// the document's, in block order, and fills again at every activation; a click on a listed
// quote hands its block number to the caller, the back button hands back 0, the close box
// nothing. Each program gives its window's size and texts.
//
//     auto& list = own(std::make_unique<SceltaPreventivo>(app(), amb::ambpref::preventiviOrdine,
//         tot, prv, settings().generale, [this] { return cliente; },
//         [this](std::optional<long> block) { ...0 or nothing: none... }));

#include "common/archives/counters_file.h"
#include "common/records/general.h"
#include "common/records/quote_row.h"
#include "platform/forms/forms.h"
#include "platform/vb/archive.h"

#include <functional>
#include <optional>

namespace amb::ambpref {

struct VarianteScelta
{
    const char* name;
    const char* hint;
    forms::Rect finestra;
    forms::Rect griglia;
    forms::Rect nota;
    forms::Rect bottone;
    const char* bottoneCaption;
    int giu;             // the top of the back button while pressed
    int larghezzaNumero; // the width of the number column ("Data" takes 1500)
    int righeMassime;    // the most rows the grid is filled with, the heading included
};

extern const VarianteScelta preventiviFattura; // invoice issuing
extern const VarianteScelta preventiviOrdine;  // customer orders

// The grid never shows fewer rows than the heading and 27 rows.
inline constexpr int righeMinimeScelta = 28;

class SceltaPreventivo : public forms::Form
{
public:
    // `cliente`: the customer whose quotes are listed, read at each fill; `risposta`: what the
    // caller does once the list has hidden itself: the block chosen, 0 after the back button,
    // nothing after the close box.
    SceltaPreventivo(forms::Application& app, const VarianteScelta& variante,
                     archives::CountersFile& tot, vb::Archive<records::RecRigaPrev>& prv,
                     const records::RecGenerale& generale, std::function<long()> cliente,
                     std::function<void(std::optional<long> block)> risposta);

    forms::Image xsfondo;
    forms::FlexGrid elenco;
    forms::Label Label1;
    forms::ControlArray<forms::ImageButton> bottone;

    // The customer's quotes into the grid.
    void carica();

private:
    void Form_Load();
    void elenco_Click();
    void rispondi(std::optional<long> block);

    const VarianteScelta& variante_;
    archives::CountersFile& tot_;
    vb::Archive<records::RecRigaPrev>& prv_;
    const records::RecGenerale& generale_;
    std::function<long()> cliente_;
    std::function<void(std::optional<long>)> risposta_;
};

} // namespace amb::ambpref
