/*
 * Shows the stock cards of the filtered articles in a grid. A fill first gathers the movements of
 * the period into one card per article number, then walks the articles through the filters and
 * writes the rows of each card found. The column tables, the date boxes and the category list are
 * handed to the base window through overrides. A file that fails in either pass is reported once,
 * after the grid is closed.
 */
#include "reports/ambstms/ambstms.h"

#include "common/archives/stock_card.h"
#include "common/report/stock_card_rows.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/strings.h"
#include "reports/ambstms/program.h"

#include <unordered_map>
#include <utility>

namespace ambstms {

using amb::records::RecArticolo;
using amb::report::GridColumn;
using amb::report::ListingColumn;

namespace {

constexpr int keyEnter = 13;

// The order is tied to elaboraschedeart: column 0 takes the article, columns 1 to 5 the fields of
// a card row in their order, and the untitled column 6 the article's number.
const std::array<GridColumn, 7> griglia{{{"Articolo", 4850},
                                         {"Registr", 800, forms::Alignment::Right},
                                         {"Data", 1000},
                                         {"Movimento", 5300},
                                         {"Carico", 1100, forms::Alignment::Right},
                                         {"Scarico", 0, forms::Alignment::Right},
                                         {"", -1}}};

// The widths add up to 100 characters. The article's number in grid column 6 has no column here.
const std::array<ListingColumn, 6> colonneSchede{{{"Articolo", 32, 0},
                                                  {"Reg.", 6, 0},
                                                  {"Data", 10, 0},
                                                  {"Descrizione movimento", 30, 0},
                                                  {"Carico", 11, 2},
                                                  {"Scarico", 11, 2}}};

} // namespace

Ambstms::Ambstms(Program& program) : FrameWindow(program)
{
    elenco.move(240, 420, 14475, 5955);
    static const char* const captions[3] = {"Dalla data", "Alla data", "Riporto calcolato dal"};
    for (int i = 0; i < 3; ++i)
        Label3[i].setCaption(captions[i]);
    for (forms::Label* l :
         {&Label3[0], &Label3[1], &Label3[2], &Label4, &Label5, &Label6, &Label7, &Label8}) {
        l->setTransparent(true);
    }
    // Text starts with no elements, so element 1 must be loaded before filtro reads it, and its
    // place and visibility are set by hand.
    forms::TextBox& fornitore = Text.load(1);
    fornitore.move(11400, 6780, 615, 285);
    fornitore.setVisible(true);
    fornitore.setMaxLength(4);
    t_inizio.setMaxLength(15);
    t_fine.setMaxLength(15);
    Text3.setMaxLength(40);
    Combo0[0].setStyle(forms::ComboBox::Style::DropDownList);
    t_inizio.KeyPress = [this](int& key) { t_inizio_KeyPress(t_fine, key); };
    // Enter walks the focus from the period's start to its end and on to the carry-forward start;
    // other keys pass through untouched.
    text1.KeyPress = [this](int i, int& key) {
        if (key != keyEnter)
            return;
        if (i < 2) {
            // The key is passed by reference: zeroing it consumes the Enter.
            key = 0;
            text1[i + 1].setFocus();
            return;
        }
        // Enter in the carry-forward start compares the period as Enter in an end date does.
        amb::report::periodKeyPress(text1, 1, key);
    };
}

std::span<const GridColumn> Ambstms::colonne() const
{
    return griglia;
}

std::span<const ListingColumn> Ambstms::colonneStampa() const
{
    return colonneSchede;
}

// The pointers live in a member because the returned span does not own them; a local array would
// be gone when the caller reads it.
std::span<forms::DatePicker* const> Ambstms::date()
{
    date_ = {&text1[0], &text1[1], &text1[2]};
    return date_;
}

void Ambstms::avviata()
{
    amb::reportprogram::leggecategorieart(program_, Combo0[0]);
}

// The values are read from the boxes at each call, so a fill uses what they show at that moment.
amb::reportprogram::ArticleFilter Ambstms::filtro() const
{
    return amb::reportprogram::ArticleFilter::of(t_inizio.text(), t_fine.text(), Text[1].text(),
                                                 Text3.text(), Combo0[0].listIndex());
}

void Ambstms::elaboraschedeart()
{
    beginFill();
    auto& files = program_.files();
    // In order: the period's start, its end, the carry-forward start, and whether only deposit
    // movements count.
    const amb::archives::CardPeriod period{amb::report::periodKey(text1[0]),
                                           amb::report::periodKey(text1[1]),
                                           amb::report::periodKey(text1[2]), cdep.value() == 1};
    // Keyed by article number, so that the walk below finds a card without reading the movements
    // again.
    std::unordered_map<long, amb::archives::StockCard> schede;
    std::string failed;
    // contatori[1] is the count of movements and contatori[0] that of articles, in the order of
    // the slots in valori.
    if (!amb::archives::schedeArticoli(files.mag, program_.contatori[1], period, schede))
        failed = files.mag.path();
    // With no card, or after a failed read, the articles are not walked at all.
    if (failed.empty() && !schede.empty())
        amb::reportprogram::elencaArticoli(
            files, program_.contatori[0], filtro(),
            [&](long n, const RecArticolo& a) {
                // An article without a card is passed over; returning true goes on to the next
                // article.
                const auto scheda = schede.find(n);
                if (scheda == schede.end())
                    return true;
                bool prima = true;
                // Each card is shown once: its rows' texts are moved into the grid.
                for (amb::report::StockCardRow& riga :
                     amb::report::righeScheda(program_.settings(), std::move(scheda->second))) {
                    const int r = nextRow();
                    // With no row left the whole walk stops, not just this card.
                    if (r < 0)
                        return false;
                    // Only the first row of a card bears the article and its number. Readers of
                    // the grid tell where a card begins by the filled column 0.
                    if (prima) {
                        elenco.setTextMatrix(r, 0,
                                             vb::trim(a.codice) + " " + vb::trim(a.descrizione));
                        elenco.setTextMatrix(r, 6, " " + std::to_string(n));
                        prima = false;
                    }
                    // Field 0 goes to column 1, since column 0 belongs to the article.
                    for (size_t c = 0; c < riga.size(); ++c)
                        elenco.setTextMatrix(r, static_cast<int>(c) + 1, std::move(riga[c]));
                }
                return true;
            },
            failed);
    // Runs after a failure too, so the grid is closed before the message appears.
    endFill(program_.valori().righeMinime);
    if (!failed.empty())
        forms::showFileError(app(), program_.err(), failed);
}

} // namespace ambstms
