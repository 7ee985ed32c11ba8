/*
 * Holds what the article label windows share: the filter boxes, the sort buttons, the filling of
 * the list and the archive reads needed for printing. elencaFiltrati passes the filters to
 * elencaArticoli, which hands back one article at a time for rigaArticolo to write. Each row also
 * keeps its stock, as a number of copies, and its record number, so that later steps work from the
 * grid without searching the archive again.
 */
#include "common/labels/article_label_window.h"

#include "platform/forms/application.h"
#include "platform/forms/file_error.h"

namespace amb::labels {

using records::RecArticolo;

ArticleLabelWindow::ArticleLabelWindow(reportprogram::ReportProgram& program, int kind)
    : LabelWindow(program, kind, colonnaCopie, colonnaRecord)
{
    elenco.setHeight(5700);
    // filtro reads this element, so it has to be loaded before the first fill.
    forms::TextBox& fornitore = Text.load(1);
    fornitore.move(10300, 6540, 615, 285);
    fornitore.setVisible(true);
    fornitore.setMaxLength(4);
    for (forms::Label* l : {&Label4, &Label5, &Label6, &Label7, &Label8}) {
        l->setTransparent(true);
    }
    t_inizio.setMaxLength(15);
    t_fine.setMaxLength(15);
    Text3.setMaxLength(40);
    srx.Click = [this](int i) {
        // Button 5 has no column to sort and only returns the focus to the first box.
        if (i <= 4)
            riordina(i, forms::SortMode::GenericAscending);
        t_inizio.setFocus();
    };
    t_inizio.KeyPress = [this](int& key) { t_inizio_KeyPress(t_fine, key); };
    t_fine.KeyPress = [this](int& key) { t_fine_KeyPress(Text3, key); };
}

reportprogram::ArticleFilter ArticleLabelWindow::filtro(int categoria) const
{
    return reportprogram::ArticleFilter::of(t_inizio.text(), t_fine.text(), Text[1].text(),
                                            Text3.text(), categoria);
}

void ArticleLabelWindow::disponiOrdinamento()
{
    disponipulsanti(srx);
    // The width tested is the one disponipulsanti has just set, so the captions must come after
    // it.
    for (int i = 0; i < srx.count(); ++i)
        srx[i].setCaption(i >= 5 ? "" : srx[i].width() < 1000 ? "Riord" : "Riordina");
}

void ArticleLabelWindow::rigaArticolo(int r, long n, const RecArticolo& a,
                                      const std::string& categoria, const std::string& copie,
                                      const std::string& giacenza)
{
    elenco.setTextMatrix(r, 0, a.codice);
    elenco.setTextMatrix(r, 1, a.descrizione);
    elenco.setTextMatrix(r, 2, a.um);
    elenco.setTextMatrix(r, 3, categoria);
    elenco.setTextMatrix(r, 4, a.codicebarre);
    elenco.setTextMatrix(r, colonnaCopie, copie);
    elenco.setTextMatrix(r, colonnaGiacenza, giacenza);
    elenco.setTextMatrix(r, colonnaRecord, std::to_string(n));
}

void ArticleLabelWindow::elencaFiltrati(int categoria,
                                        const std::function<std::string(const RecArticolo&)>& nome)
{
    beginFill();
    std::string failed;
    reportprogram::elencaArticoli(
        program_.files(), program_.contatori[0], filtro(categoria),
        [&](long n, const RecArticolo& a) {
            const int r = nextRow();
            // A negative number means there is no row to write; false reports this to
            // elencaArticoli before the grid is touched.
            if (r < 0)
                return false;
            // Copies start at 1; the stock goes in its own column, already rounded down and never
            // negative, so copieDaMagazzino can copy it as it is.
            rigaArticolo(r, n, a, nome(a), "1", copieDaGiacenza(a.disponibile));
            return true;
        },
        failed);
    endFill(program_.valori().righeMinime);
    if (!failed.empty())
        forms::showFileError(app(), program_.err(), failed);
}

void ArticleLabelWindow::copieDaMagazzino()
{
    for (int r = 1; r < righe(); ++r)
        elenco.setTextMatrix(r, colonnaCopie, elenco.textMatrix(r, colonnaGiacenza));
}

VatTexts ArticleLabelWindow::leggiIva()
{
    archives::CodeTables tables;
    const std::string tab = program_.companyFile("ambrelo.tab");
    // After the message the texts are still built, from whatever the tables then hold.
    if (tables.leggitabelle(tab) == archives::CodeTables::ReadStatus::Unreadable)
        forms::showFileError(app(), program_.err(), tab);
    return testiIva(tables);
}

bool ArticleLabelWindow::leggiArticolo(long record, RecArticolo& a)
{
    // Only Failed counts as an error. When the result is false the caller must not use `a`.
    if (program_.files().art.read(record, a) != vb::ReadStatus::Failed)
        return true;
    forms::showFileError(app(), program_.err(), program_.files().art.path());
    return false;
}

} // namespace amb::labels
