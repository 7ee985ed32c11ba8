#pragma once
// The import pick list `ambpref`: lists the stored documents of a block archive (quotes,
// customer or supplier orders, work orders) so that the person picks the one whose rows are
// copied into the document being written. The window answers in two places the caller
// owns: the answer text (the block number with its leading blank, " 5", or empty) and the
// caption of the caller's wait label, which the caller sets to "0" and the list sets to "1"
// once the answer is there. The caller waits in the host's modal loop, so that its own
// window takes no input until the list has answered:
//
//     auto list = app.make<Ambpref>(app, amb::ambpref::preventivi, settings.generale,
//                  [&] { return amb::ambpref::elencopreventivi(tot, prv, cli); },
//                  settings.config[10], numfat);
//     std::string scelta = amb::ambpref::sceglidocumento(*list, numfat, settings.config[10]);
//
// The grid set-up (centring, background, five columns of which the last one, past the
// grid's edge, carries the block number) is shared by the import windows of other programs.

#include "common/archives/counters_file.h"
#include "common/records/customer.h"
#include "common/records/general.h"
#include "common/records/order_row.h"
#include "common/records/quote_row.h"
#include "common/records/supplier.h"
#include "platform/forms/forms.h"
#include "platform/vb/archive.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace amb::ambpref {

// The texts and column widths of one program's import window. Column 3 takes the rest of
// the grid: its width less 340 twips of frame and scroll bar and the three widths before.
struct Variante
{
    const char* caption;
    const char* hint; // empty: the window shows no hint
    std::array<const char*, 4> headings;
    std::array<int, 3> widths;
};

extern const Variante preventivi;      // the quote program
extern const Variante ordiniClienti;   // customer orders
extern const Variante ordiniFornitori; // supplier orders, column 3 the supplier
extern const Variante lavorazioni;     // work orders
extern const Variante depositi;        // goods on deposit
extern const Variante clienti;         // customers to import
extern const Variante fornitori;       // suppliers to import

// Twips that the frame and the scroll bar take from the grid's width.
inline constexpr int bordoGriglia = 340;
// The grid never shows fewer rows than the heading and 27 rows.
inline constexpr int righeMinime = 28;

// Centres the window on the screen and lays the stretched background over it.
void centrafinestra(forms::Form& form, forms::Image& xsfondo);
// Five columns, row 0 current; columns 0 to 3 headed, sized and aligned left; column 4 left
// as it is, so that it starts past the visible part of the grid.
void impostagriglia(forms::FlexGrid& elenco, const Variante& v);

// One listed document, its texts as stored (not trimmed).
struct Voce
{
    std::string numero;
    std::string data; // "yyyymmdd"
    std::string descrizione;
    std::string nome; // the customer's (or supplier's) name
    long block = 0;
};

// The listed documents; when a record could not be read, no document and the failure,
// naming the file.
struct Elenco
{
    std::vector<Voce> voci;
    std::string illeggibile;
};

// The quotes of `ambrelo.prv` that are not deleted, in block order: blocks 1 to the record
// count of counters slot 17, the first record of each read once, the customer's name from
// its record. A record that cannot be read ends the listing with its failure.
Elenco elencopreventivi(archives::CountersFile& tot, vb::Archive<records::RecRigaPrev>& prv,
                        vb::Archive<records::RecCliente>& cli);

// The same for the customer orders of `ambrelo.orc` (counters slot 14), or for another block
// archive of the order family counted by `slot` (deposits, processing entries).
Elenco elencoordini(archives::CountersFile& tot, vb::Archive<records::RecRigaOrd>& orc,
                    vb::Archive<records::RecCliente>& cli,
                    records::CounterSlot slot = records::CounterSlot::OrdiniClienti);

// The same for the supplier orders of `ambrelo.orf` (counters slot 15), the supplier's name.
Elenco elencoordinifornitori(archives::CountersFile& tot, vb::Archive<records::RecRigaOrd>& orf,
                             vb::Archive<records::RecFornitore>& forn);

// Built with Application::make, so that setting its texts does not load it.
class Ambpref : public forms::Form
{
public:
    Ambpref(forms::Application& app, const Variante& variante, const records::RecGenerale& generale,
            std::function<Elenco()> elenco, std::string& risposta, forms::Label& attesa);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::FlexGrid elenco{*this, "elenco", {240, 420, 14475, 6435}};
    forms::Label Label1{*this, "Label1", {240, 6960, 14475, 495}};
    forms::ControlArray<forms::ImageButton> bottone{*this, "bottone", 1, [](int) {
                                                        return forms::Rect{13515, 8010, 1200, 375};
                                                    }};

    // Fills the grid afresh from the archive; a record it cannot read is said and nothing
    // listed.
    void caricapreventivi() { carica(true); }

private:
    // The fill; the failure said only when `dire` (the load's fill is followed by the
    // activation's, which says it).
    void carica(bool dire);
    void Form_Load();
    void elenco_Click();
    void rispondi(const std::string& testo);

    const Variante& variante_;
    const records::RecGenerale& generale_;
    std::function<Elenco()> caricaelenco_;
    std::string& risposta_;
    forms::Label& attesa_;
};

// The caller's side: sets the wait label to "0", shows the list modally and returns the
// answer once the list has closed ("" when nothing was picked).
std::string sceglidocumento(Ambpref& list, forms::Label& attesa, const std::string& risposta);

} // namespace amb::ambpref
