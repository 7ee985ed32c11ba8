#include "sales/ambemf/imports.h"

#include "common/archives/quote_archive.h"

#include "common/archives/ddt_register.h"
#include "common/archives/invoiced_marks.h"
#include "common/archives/rows_file.h"
#include "common/archives/write_guard.h"
#include "common/docedit/window_behaviour.h"
#include "common/printing/number_format.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/records.h"
#include "platform/vb/strings.h"
#include "sales/ambemf/ambemf.h"
#include "sales/ambemf/ambemfr.h"
#include "sales/ambemf/ambemfx.h"
#include "sales/ambemf/program.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ambemf {

using amb::archives::GoodsKind;
using amb::archives::GoodsRows;
using amb::docedit::RigaDoc;
using amb::records::CounterSlot;

namespace {

using Cells = std::array<std::string, amb::archives::goodsRowCells>;

RigaDoc& riga(Program& p, int r)
{
    return p.righe()[static_cast<size_t>(r)];
}

std::string campo(const std::string& text, long width)
{
    return vb::padRight(vb::trim(text), width);
}

int16_t intero(const std::string& text)
{
    return vb::cint(vb::val(text)).value_or(0);
}

// The last row whose description, cleaned of control characters, is not blank; 0 for none.
int ultimariga(Program& p)
{
    for (int r = righeDocumento; r >= 1; --r)
        if (!vb::trim(amb::docedit::filtratesto(riga(p, r).descrizione)).empty())
            return r;
    return 0;
}

// A row of a DDT body or receipt file holds something: a description, or a quantity or price
// whose plain leading number is not 0.
bool rigapiena(const Cells& c)
{
    return !c[3].empty() || vb::val(c[8]) != 0 || vb::val(c[9]) != 0;
}

// The rows a goods import appends after the last used row; rows past the last one are counted.
struct Accodamento
{
    Program& p;
    int ultima;
    int escluse = 0;

    RigaDoc* nuova()
    {
        if (ultima >= righeDocumento) {
            ++escluse;
            return nullptr;
        }
        return &riga(p, ++ultima);
    }
    void intestazione(const std::string& testo)
    {
        if (RigaDoc* r = nuova())
            r->descrizione = vb::padRight(testo, 60);
    }
};

// The cells of a DDT or receipt row into a document row; the quantity is already out of stock.
void riempi(RigaDoc& r, const Cells& c, const std::string& origine)
{
    r.numart = intero(c[0]);
    r.codice2 = vb::padRight(origine, 15);
    r.codice = campo(c[2], 15);
    r.descrizione = campo(c[3], 60);
    r.um = campo(c[4], 2);
    r.sconto1 = intero(c[5]);
    r.sconto2 = intero(c[6]);
    r.iva = intero(c[7]);
    r.quantita = amb::printing::valnum(c[8]);
    r.evaso = r.quantita;
    r.prezzo = amb::printing::valnum(c[9]);
}

std::string avvisoescluse(int escluse, const std::string& cosa)
{
    if (escluse == 0)
        return {};
    return std::to_string(escluse) + (escluse == 1 ? " riga " : " righe ") + cosa +
           (escluse == 1 ? " non è stata importata" : " non sono state importate") +
           ": il documento può contenere al massimo " + std::to_string(righeDocumento) +
           " righe.";
}

// The refusal of an import whose prices are of the other kind than the rows already in the
// document: "<what> ha prezzi ... mentre le righe già presenti nel documento hanno prezzi ...".
std::string altriPrezzi(const std::string& what, bool comprensivi)
{
    const std::string si = "comprensivi di iva", no = "non comprensivi di iva";
    return what + " ha prezzi " + (comprensivi ? si : no) +
           " mentre le righe già presenti nel documento hanno prezzi " + (comprensivi ? no : si);
}

void ripresenta(Program& p)
{
    Ambemfx& x = p.ambemfx();
    x.righe.VScroll1_Change();
    if (x.righe.rigacorrente < 0)
        x.righe.rigacorrente = 0;
    if (x.righe.rigacorrente > amb::docedit::LineEditor::visibleRows - 1)
        x.righe.rigacorrente = amb::docedit::LineEditor::visibleRows - 1;
    x.righe.artic[x.righe.rigacorrente].setFocus();
}

std::string testoNumero(double v)
{
    return vb::trim(vb::str(v));
}

// Whether the rows file of receipt `r` (as read under its lock) still holds the rows and the
// price kind the import took from it (`importate`): "" when it does, else what the person is
// told (changed, or the file that cannot be read, naming it).
std::string righeRicevutaCambiate(const std::function<std::string(const std::string&)>& pathOf,
                                  const amb::records::RecFattura& r, const GoodsRows& importate)
{
    const std::string numero = vb::trim(r.numero);
    const std::string file = pathOf(amb::archives::goodsFileName(GoodsKind::Receipt, r.link));
    vb::Err err;
    const std::optional<GoodsRows> ora =
        amb::archives::readGoodsRows(err, file, GoodsKind::Receipt);
    if (!ora) {
        err.dismiss("said by the message, naming the file");
        return "Impossibile leggere il file " + file + " delle righe della ricevuta fiscale n. " +
               numero;
    }
    const auto prezzi = [](const GoodsRows& g) {
        return g.testata[static_cast<size_t>(amb::archives::receiptScorporoLine - 1)];
    };
    if (ora->righe == importate.righe && prezzi(*ora) == prezzi(importate))
        return {};
    return "La ricevuta fiscale n. " + numero + " è stata modificata da un'altra postazione";
}

} // namespace

std::string importaddt(Program& p)
{
    Ambemfx& x = p.ambemfx();
    if (!x.comando[comandoDdt].visible())
        return {};
    Composizione& doc = p.documento();
    IssueFiles& f = p.files();
    p.app().setMousePointer(forms::MousePointer::Hourglass);
    std::string lista;
    auto inlista = [&lista](const std::string& numero) {
        lista += (lista.empty() ? "" : " ") + numero;
    };
    Accodamento acc{p, 0};
    std::string illeggibili;
    doc.ddtletti.clear();
    if (f.tot.read(CounterSlot::DocumentiTrasporto).count > 0) {
        doc.ddtimportati = 1;
        acc.ultima = ultimariga(p);
        const SelettoreDaFatturare& sel = p.ambemfb();
        const bool raggruppa = sel.raggruppa();
        // Each chosen DDT with its body, read first: one that cannot be read is told, naming
        // its file, and neither imported nor marked invoiced.
        struct Letto
        {
            DocumentoScelto scelto;
            amb::records::RecDdt d;
            GoodsRows corpo;
        };
        std::vector<Letto> letti;
        for (const DocumentoScelto& s : sel.scelti()) {
            if (s.record < 1)
                continue;
            Letto l{s, {}, {}};
            if (!f.bol.get(s.record, l.d)) {
                illeggibili += "Impossibile leggere il file " + f.bol.path() + " (record " +
                               std::to_string(s.record) + "): il documento di trasporto n. " +
                               vb::trim(s.numero) +
                               " non è stato importato e non verrà segnato come fatturato.\n";
                p.err().dismiss("said above, naming the file");
                continue;
            }
            vb::Err err;
            std::optional<GoodsRows> corpo = amb::archives::readDdtBodyOf(
                err, [&p](const std::string& name) { return p.companyFile(name); }, l.d);
            if (!corpo) {
                illeggibili +=
                    "Impossibile leggere il file " +
                    p.companyFile(amb::archives::goodsFileName(GoodsKind::Ddt, l.d.serial)) +
                    " delle righe del documento di trasporto n. " + testoNumero(l.d.numero) +
                    ": il documento non è stato importato e non verrà segnato come "
                    "fatturato.\n";
                err.dismiss("said in the message above, naming the file");
                continue;
            }
            l.corpo = std::move(*corpo);
            letti.push_back(std::move(l));
        }
        if (raggruppa)
            for (const Letto& l : letti) {
                const double numero = vb::val(l.scelto.numero);
                if (!(numero > 0))
                    continue;
                acc.intestazione("Documento trasporto n." + testoNumero(numero) + " del " +
                                 l.scelto.data);
                inlista(testoNumero(numero));
            }
        const amb::records::RecCliente& cliente = x.clientedoc();
        const bool scorporo = x.scorporo.value() == forms::CheckBox::Checked;
        for (const Letto& l : letti) {
            const DocumentoScelto& s = l.scelto;
            const amb::records::RecDdt& d = l.d;
            doc.ddtletti.push_back({s.record, d, l.corpo});
            const bool estinzione = vb::left(d.tipo, 1) == "R";
            const double chiave = estinzione ? d.estinzione : d.numero;
            const GoodsRows* corpo = &l.corpo;
            if (!raggruppa) {
                if (estinzione) {
                    acc.intestazione("Estinzione c/deposito - prodotti non resi");
                } else {
                    acc.intestazione("Documento trasporto n." + testoNumero(chiave) + " del " +
                                     s.data);
                    inlista(testoNumero(chiave));
                }
            }
            const std::string origine = "**" + testoNumero(d.numero);
            for (const Cells& c : corpo->righe) {
                if (!rigapiena(c))
                    continue;
                const int16_t articolo = intero(c[0]);
                if (raggruppa && articolo > 0) {
                    RigaDoc* uguale = nullptr;
                    for (int r = 1; r <= righeDocumento && !uguale; ++r)
                        if (riga(p, r).numart == articolo)
                            uguale = &riga(p, r);
                    if (uguale) {
                        const double q = amb::printing::valnum(c[8]);
                        uguale->quantita += q;
                        uguale->evaso += q;
                        continue;
                    }
                }
                RigaDoc* r = acc.nuova();
                if (!r)
                    continue;
                riempi(*r, c, origine);
                if (r->prezzo != 0 && r->iva == 0)
                    r->iva = 1;
                if (cliente.sostituzioneiva >= 1 && cliente.sostituzioneiva <= 24)
                    r->iva = cliente.sostituzioneiva;
                if (r->prezzo != 0 && r->iva < 13 && scorporo) {
                    const size_t code = r->iva > 0 ? static_cast<size_t>(r->iva) : 0;
                    const double rate = vb::val(doc.aliquote.aliquote[code]);
                    r->prezzo += amb::printing::arrotprezzo(p.settings(), r->prezzo * rate / 100);
                }
            }
        }
    }
    p.ambemf().Text3[0].setText(vb::left(lista, 120));
    const std::string pesi = caricapesiemf(p);
    p.app().setMousePointer(forms::MousePointer::Default);
    ripresenta(p);
    x.comando[comandoDdt].setVisible(false);
    p.app().doEvents();
    return illeggibili + pesi + avvisoescluse(acc.escluse, "dei DDT");
}

std::string importaricevute(Program& p)
{
    Ambemfx& x = p.ambemfx();
    Composizione& doc = p.documento();
    IssueFiles& f = p.files();
    p.app().setMousePointer(forms::MousePointer::Hourglass);
    Accodamento acc{p, 0};
    std::string illeggibili;
    std::string rifiutate;
    doc.ricevutelette.clear();
    if (f.tot.read(CounterSlot::RicevuteFiscali).count > 0) {
        doc.ricevuteimportate = 1;
        acc.ultima = ultimariga(p);
        for (const DocumentoScelto& s : p.ambemfr().scelti()) {
            if (vb::trim(s.link).empty())
                continue;
            vb::Err err;
            const std::string file = p.companyFile("r" + vb::trim(s.link));
            const std::optional<GoodsRows> righe =
                amb::archives::readGoodsRows(err, file, GoodsKind::Receipt);
            if (!righe) {
                // Told, and neither imported nor marked.
                illeggibili += "Impossibile leggere il file " + file +
                               " delle righe della ricevuta fiscale n. " + s.numero +
                               ": la ricevuta non è stata importata e non verrà segnata come "
                               "fatturata.\n";
                err.dismiss("said in the message above, naming the file");
                continue;
            }
            const std::string& flag =
                righe->testata[static_cast<size_t>(amb::archives::receiptScorporoLine - 1)];
            const bool comprensivi = vb::val(flag) == 1;
            // The rows already there keep their meaning: a receipt whose prices are of the
            // other kind would change it, so it is refused.
            if (acc.ultima > 0 && comprensivi != (x.scorporo.value() == forms::CheckBox::Checked)) {
                rifiutate += altriPrezzi("La ricevuta fiscale n. " + s.numero, comprensivi) +
                             ": la ricevuta non è stata importata e non verrà segnata come "
                             "fatturata.\n";
                continue;
            }
            // The record as imported, which the save finds again under its lock or refuses.
            amb::records::RecFattura ricevuta;
            if (s.record >= 1 && !f.ric.get(s.record, ricevuta)) {
                illeggibili += "Impossibile leggere il file " + f.ric.path() + " (record " +
                               std::to_string(s.record) + "): la ricevuta fiscale n. " + s.numero +
                               " non è stata importata e non verrà segnata come fatturata.\n";
                p.err().dismiss("said above, naming the file");
                continue;
            }
            if (s.record >= 1)
                doc.ricevutelette.push_back({s.record, ricevuta, *righe});
            acc.intestazione("Ricevuta fiscale n." + s.numero + " del " + s.data);
            x.scorporo.setValue(comprensivi ? forms::CheckBox::Checked
                                            : forms::CheckBox::Unchecked);
            for (const Cells& c : righe->righe) {
                if (!rigapiena(c))
                    continue;
                RigaDoc* r = acc.nuova();
                if (!r)
                    continue;
                riempi(*r, c, "##" + s.numero);
                // The receipt's file holds exemptions 1 to 8 as 9 to 16, and its quantity
                // and price with the comma or, as the receipt editor writes them, the point.
                r->iva = static_cast<int16_t>(amb::archives::receiptRowVat(r->iva));
                r->quantita = amb::archives::valvirgola(c[8]);
                r->evaso = r->quantita;
                r->prezzo = amb::archives::valvirgola(c[9]);
                if (r->iva == 0 && r->prezzo != 0)
                    r->iva = 1;
            }
        }
    }
    const std::string pesi = caricapesiemf(p);
    p.app().setMousePointer(forms::MousePointer::Default);
    ripresenta(p);
    x.comando[comandoRicevute].setVisible(false);
    p.app().doEvents();
    return illeggibili + rifiutate + pesi + avvisoescluse(acc.escluse, "delle ricevute");
}

std::string importafattura(Program& p)
{
    Ambemfx& x = p.ambemfx();
    const auto& config = p.settings().config;
    vb::Err err;
    std::optional<amb::archives::InvoiceRows> righe =
        amb::archives::readInvoiceRows(err, p.companyFile(config[20]));
    // The second file is looked for only when the first is missing.
    vb::clearIfMissing(err);
    if (!righe && !err)
        righe = amb::archives::readInvoiceRows(err, p.companyFile(config[10]));
    vb::clearIfMissing(err); // neither found: said below
    if (err)
        return "Impossibile leggere il file " + err.file() + " (" + err.description() +
               "): il documento non è stato modificato.";
    if (!righe)
        return "Il file delle righe della fattura (" + vb::trim(config[20]) + " o " +
               vb::trim(config[10]) + ") non è stato trovato: il documento non è stato modificato.";
    for (int r = 1; r <= righeDocumento; ++r) {
        const auto& c = righe->righe[static_cast<size_t>(r - 1)];
        RigaDoc& l = riga(p, r);
        l.numart = intero(c[0]);
        l.codice2 = campo(c[1], 15);
        l.codice = campo(c[2], 15);
        l.descrizione = campo(c[3], 60);
        l.um = campo(c[4], 2);
        l.sconto1 = intero(c[5]);
        l.sconto2 = intero(c[6]);
        l.iva = intero(c[7]);
        // The reader has taken quantity and price with "," or "." as the decimal point.
        l.quantita = vb::val(c[8]);
        l.prezzo = vb::val(c[9]);
        l.evaso = 0;
        l.peso = 0;
    }
    const std::string pesi = caricapesiemf(p);
    x.righe.VScroll1.setValue(1);
    x.righe.VScroll1_Change();
    x.totalirigheemf();
    x.righe.artic[0].setFocus();
    return pesi;
}

std::string importapreventivo(Program& p)
{
    Ambemfx& x = p.ambemfx();
    Composizione& doc = p.documento();
    IssueFiles& f = p.files();
    int escluse = 0;
    if (doc.numpreventivo > 0) {
        int ultima = 0;
        for (int r = righeDocumento; r >= 1 && ultima == 0; --r) {
            const RigaDoc& l = riga(p, r);
            if (!vb::trim(l.descrizione).empty() || !vb::trim(l.codice).empty() || l.prezzo != 0)
                ultima = r;
        }
        amb::archives::Preventivo q;
        // A quote that cannot be read whole is said naming its file and nothing of it comes in.
        if (!amb::archives::leggipreventivo(f.prv, doc.numpreventivo, q)) {
            ripresenta(p);
            std::string testo = forms::fileErrorText(f.prv.file().err(), f.prv.path());
            f.prv.file().err().dismiss("said by the returned message, naming the file");
            return testo + ": il preventivo non è stato importato.";
        }
        // The rows already there keep their meaning: a quote whose prices are of the other
        // kind is refused, as a receipt is.
        const bool comprensivi = q.scorporo != 0;
        if (ultima > 0 && comprensivi != (x.scorporo.value() == forms::CheckBox::Checked)) {
            ripresenta(p);
            return altriPrezzi("Il preventivo n. " + vb::trim(q.numero), comprensivi) +
                   ": il preventivo non è stato importato.";
        }
        // The rows' article codes are read first: an article that cannot be read is said naming
        // its file and nothing of the quote comes in.
        std::vector<std::string> codici(amb::archives::righePreventivo + 1);
        for (int i = 1; i <= amb::archives::righePreventivo && ultima + i <= righeDocumento; ++i) {
            const long articolo = q.righe[static_cast<size_t>(i)].articolo;
            amb::records::RecArticolo a;
            if (articolo > 0 && f.art.read(articolo, a) == vb::ReadStatus::Failed) {
                ripresenta(p);
                std::string testo = forms::fileErrorText(f.art.file().err(), f.art.path());
                f.art.file().err().dismiss("said by the returned message, naming the file");
                return testo + ": il preventivo non è stato importato.";
            }
            codici[static_cast<size_t>(i)] = a.codice;
        }
        x.scorporo.setValue(comprensivi ? forms::CheckBox::Checked : forms::CheckBox::Unchecked);
        for (int i = 1; i <= amb::archives::righePreventivo; ++i) {
            const amb::archives::RigaPreventivo& r = q.righe[static_cast<size_t>(i)];
            const int target = ultima + i;
            if (target > righeDocumento) {
                if (!vb::trim(r.descrizione).empty() || r.articolo > 0 || r.prezzo != 0)
                    ++escluse;
                continue;
            }
            RigaDoc& l = riga(p, target);
            l.numart = r.articolo > 0 ? r.articolo : 0;
            l.codice =
                l.numart > 0 ? campo(codici[static_cast<size_t>(i)], 15) : std::string(15, ' ');
            l.descrizione = vb::padRight(r.descrizione, 60);
            l.um = vb::padRight(r.um, 2);
            l.sconto1 = r.sconto1;
            l.sconto2 = r.sconto2;
            l.iva = r.prezzo == 0 ? 0 : r.codiceiva;
            l.quantita = r.quantita;
            l.prezzo = r.prezzo;
            // A quote has taken nothing out of stock and marks no origin; the weight follows
            // the article.
            l.codice2 = std::string(15, ' ');
            l.evaso = 0;
            l.peso = 0;
        }
        x.righe.VScroll1_Change();
    }
    const std::string pesi = caricapesiemf(p);
    ripresenta(p);
    return pesi + avvisoescluse(escluse, "del preventivo");
}

std::string caricapesiemf(Program& p)
{
    IssueFiles& f = p.files();
    for (int r = 1; r <= righeDocumento; ++r) {
        RigaDoc& l = riga(p, r);
        amb::records::RecArticolo a;
        if (l.peso != 0 || l.numart < 1)
            continue;
        if (f.art.read(l.numart, a) == vb::ReadStatus::Failed) {
            // No weight is taken from an article that cannot be read: said, naming the file.
            std::string testo = forms::fileErrorText(f.art.file().err(), f.art.path());
            f.art.file().err().dismiss("said by the returned message, naming the file");
            return testo + ": il peso delle righe non è stato caricato.\n";
        }
        l.peso = a.peso;
    }
    return {};
}

std::string segnafatturati(Program& p, amb::archives::WriteGuard& guard, double fattura)
{
    Composizione& doc = p.documento();
    IssueFiles& f = p.files();
    const std::string fine = ": la fattura non è stata emessa.";
    const auto pathOf = [&p](const std::string& name) { return p.companyFile(name); };
    // Each mark is checked and written under its record's lock, named to the guard first; a
    // record that cannot be read, or that lies past the end of its file, is never written back
    // from the empty one the read gave. The body or rows file the document's rows came from is
    // read again under that lock, and so is the receipt's record: one another desk changed since
    // the import is refused, so that no goods are marked invoiced that the invoice does not bill,
    // and no receipt of another customer is billed to this one.
    if (doc.ddtimportati == 1)
        for (const Composizione::DdtLetto& l : doc.ddtletti) {
            const amb::archives::Marcatura m = amb::archives::segnaddtfatturato(
                f.bol, l.record, &guard, fattura, &l.ddt, [&](const amb::records::RecDdt& ora) {
                    return amb::archives::ddtBodyChanged(
                        pathOf, ora, l.ddt.numero,
                        [&](const GoodsRows& corpo) { return corpo.righe == l.corpo.righe; });
                });
            if (!m)
                return m.messaggio + fine;
        }
    if (doc.ricevuteimportate == 1)
        for (const Composizione::RicevutaLetta& l : doc.ricevutelette) {
            const amb::archives::Marcatura m = amb::archives::marcasottolock(
                f.ric, l.record, &guard,
                [&](const amb::records::RecFattura& r) {
                    const std::string ricevuta =
                        "La ricevuta fiscale n. " + vb::trim(l.ricevuta.numero);
                    if (r.notacredito == 0)
                        return ricevuta + " è già stata fatturata da un'altra postazione";
                    if (r.eliminata != 0)
                        return ricevuta + " è stata eliminata da un'altra postazione";
                    // Another customer, amount or date, or another receipt in its place.
                    if (vb::encodeRecord(r) != vb::encodeRecord(l.ricevuta))
                        return ricevuta + " è stata modificata da un'altra postazione";
                    return righeRicevutaCambiate(pathOf, r, l.righe);
                },
                [fattura](amb::records::RecFattura& r) {
                    amb::archives::segnaRicevuta(r, fattura);
                });
            if (!m)
                return m.messaggio + fine;
        }
    return {};
}

} // namespace ambemf
