/*
 * Lists the articles that have no sales value in a period. elaborainvenduto has sommavendite add
 * up the sales of each article from the movements, writes the sums to the work file, and then goes
 * through the articles that pass the filter, keeping those whose value is zero. Both steps share
 * one rule: the sums of article n stand at index n - 1. The categories must be loaded before the
 * first fill, and avviata keeps that order.
 */
#include "reports/ambstmn/ambstmn.h"

#include "common/archives/analysis_file.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"
#include "reports/ambstmn/program.h"

namespace ambstmn {

using amb::records::RecAnalisi;
using amb::records::RecArticolo;
using amb::records::RecMovMag;
using amb::report::GridColumn;
using amb::report::ListingColumn;

namespace {

constexpr int keyEnter = 13;
// Takes the article's record number, outside the three columns that are printed.
constexpr int colonnaRecord = 4;

const std::array<GridColumn, 5> griglia{
    {{"Articolo", 2500}, {"Descrizione", 10700}, {"C.M", 0}, {"", -1}, {"", -1}}};

const std::array<ListingColumn, 3> colonneInvenduto{
    {{"Articolo", 15, 0}, {"Descrizione", 40, 0}, {"C.M", 4, 0}}};

} // namespace

// Leaves one entry per article in out, at zero where nothing was sold, and returns false when the
// scan of the movements fails. Only movements of type 1, with progressivi at 1 and not cancelled,
// are counted.
bool sommavendite(vb::Archive<RecMovMag>& mag, long movements, long articles,
                  const std::string& dal, const std::string& al, std::vector<RecAnalisi>& out)
{
    out.assign(static_cast<size_t>(std::max(articles, 0L)), RecAnalisi{});
    return vb::scan(mag, 1, movements, [&](long, vb::RecordBytes<RecMovMag> m) {
        if (m.empty() || m.get<&RecMovMag::tipo>() != 1 || m.get<&RecMovMag::progressivi>() != 1 ||
            m.get<&RecMovMag::annullato>() != 0)
            return;
        const std::string d(m.stored<&RecMovMag::data>());
        const long p = m.get<&RecMovMag::articolo>();
        // The limits on p keep the index p - 1 inside out: with 3 articles only 1 to 3 pass.
        if (d < dal || d > al || p < 1 || p > articles)
            return;
        RecAnalisi& s = out[static_cast<size_t>(p - 1)];
        const double q = m.get<&RecMovMag::quantita>();
        // Two pieces at 5.00 add 2 to the quantity and 10.00 to the value.
        s.quantita += q;
        s.valore += q * m.get<&RecMovMag::prezzo>();
    });
}

Ambstmn::Ambstmn(Program& program) : FrameWindow(program)
{
    elenco.move(240, 420, 14475, 6135);
    // This box is made at run time, so its place and visibility are set here; filtro reads it as
    // Text[1].
    forms::TextBox& fornitore = Text.load(1);
    fornitore.move(12000, 7320, 615, 285);
    fornitore.setVisible(true);
    fornitore.setMaxLength(4);
    for (forms::Label* l : {&Label1, &Label2, &Label4, &Label5, &Label6, &Label7, &Label8}) {
        l->setTransparent(true);
    }
    t_inizio.setMaxLength(15);
    t_fine.setMaxLength(15);
    Text3.setMaxLength(40);
    Combo0[0].setStyle(forms::ComboBox::Style::DropDownList);
    for (int i = 0; i < 3; ++i)
        srx[i].setCaption(i < 2 ? "Riordina" : "Riord");
    srx.Click = [this](int i) {
        riordina(i, forms::SortMode::GenericAscending);
        t_inizio.setFocus();
    };
    t_inizio.KeyPress = [this](int& key) { t_inizio_KeyPress(t_fine, key); };
    t_fine.KeyPress = [this](int& key) {
        if (key != keyEnter)
            return;
        // Zero swallows the Enter, which has done its work by moving on to the next box.
        key = 0;
        Text3.setFocus();
    };
    text1.KeyPress = [this](int i, int& key) { amb::report::periodKeyPress(text1, i, key); };
}

std::span<const GridColumn> Ambstmn::colonne() const
{
    return griglia;
}

std::span<const ListingColumn> Ambstmn::colonneStampa() const
{
    return colonneInvenduto;
}

std::span<forms::DatePicker* const> Ambstmn::date()
{
    // Kept in a member because the span still points into it after the return.
    date_ = {&text1[0], &text1[1]};
    return date_;
}

void Ambstmn::avviata()
{
    // Also given the combo box whose index filtro reads, so it comes before the first fill, which
    // needs the category names as well.
    categorie_ = amb::reportprogram::leggecategorieart(program_, Combo0[0]);
    disponipulsanti(srx);
    elaborainvenduto();
}

amb::reportprogram::ArticleFilter Ambstmn::filtro() const
{
    return amb::reportprogram::ArticleFilter::of(t_inizio.text(), t_fine.text(), Text[1].text(),
                                                 Text3.text(), Combo0[0].listIndex());
}

void Ambstmn::elaborainvenduto()
{
    beginFill();
    auto& files = program_.files();
    const long articoli = program_.contatori[0];
    std::vector<RecAnalisi> vendite;
    std::string failed;
    // The sums go to the work file whole and the list is made from them, so that another
    // analysis of the company writing the file meanwhile does not change this list.
    if (!sommavendite(files.mag, program_.contatori[1], articoli, amb::report::periodKey(text1[0]),
                      amb::report::periodKey(text1[1]), vendite))
        failed = files.mag.path();
    else if (!files.tmp.scrivi(vendite))
        failed = files.tmp.path();
    // After a failed scan the sums may be partial, and articles that were sold would appear as
    // unsold; no article is listed then.
    if (failed.empty())
        amb::reportprogram::elencaArticoli(
            files, articoli, filtro(),
            [&](long n, const RecArticolo& a) {
                // The range is checked first because it guards the index. The value decides and
                // not the quantity: three pieces sold at price 0 add up to 0, and the article is
                // listed.
                if (n < 1 || n > articoli || vendite[static_cast<size_t>(n - 1)].valore != 0)
                    return true;
                const int r = nextRow();
                if (r < 0)
                    return false;
                elenco.setTextMatrix(r, colonnaRecord, std::to_string(n));
                elenco.setTextMatrix(r, 0, a.codice);
                elenco.setTextMatrix(r, 1, a.descrizione);
                elenco.setTextMatrix(r, 2, amb::reportprogram::nomeCategoria(categorie_, a));
                return true;
            },
            failed);
    // Reached after a failure too, so each beginFill has its endFill before the message appears.
    endFill(program_.valori().righeMinime);
    if (!failed.empty())
        forms::showFileError(app(), program_.err(), failed);
}

} // namespace ambstmn
