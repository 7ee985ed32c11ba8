#include "shell/ambdemo/demo_goods.h"
#include "shell/ambdemo/demo_quotes.h"

#include "common/archives/counters_file.h"
#include "common/archives/ddt_register.h"
#include "common/archives/quote_archive.h"
#include "common/archives/rows_file.h"
#include "common/archives/unique_stamp.h"
#include "common/archives/warehouse_movements.h"
#include "common/articles/article_store.h"
#include "common/printing/number_format.h"
#include "common/printing/settings.h"
#include "common/records/article.h"
#include "common/records/ddt.h"
#include "common/records/invoice.h"
#include "common/records/journal.h"
#include "common/records/movement.h"
#include "common/records/order_row.h"
#include "common/records/quote_row.h"
#include "platform/vb/archive.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "shell/ambdemo/demo_data.h"
#include "shell/ambdemo/demo_failures.h"

#include <array>
#include <span>
#include <tuple>

namespace ambdemo {

namespace {

using amb::archives::GoodsKind;
using amb::archives::GoodsRows;
using amb::records::CounterSlot;

constexpr int16_t customer = 1;

// One sale posted as the warehouse register posts it, its effect on the article's stock
// included; `first` takes its record number. Nothing when it was written, else the message
// naming the file.
std::optional<std::string> postSale(amb::archives::CountersFile& tot,
                                    vb::Archive<amb::records::RecMovMag>& mag,
                                    vb::Archive<amb::records::RecArticolo>& art,
                                    const amb::records::RecMovMag& vendita, long& first)
{
    amb::archives::MovementChange sale;
    sale.movements.push_back(vendita);
    amb::archives::WriteGuard selling;
    const amb::archives::MovementChangeResult sold =
        amb::archives::changeMovements(tot, mag, art, selling, sale);
    if (!sold)
        return cannotWrite(sold.failed.empty() ? tot.path() : sold.failed);
    selling.commit();
    first = sold.firstAdded;
    return std::nullopt;
}

// A number as the goods documents' writers put it: decimal comma.
std::string comma(double v)
{
    return vb::numberText(v, vb::Precision::Double, ',', true);
}

// Article n of the demo with a quantity.
struct Goods
{
    long article;
    double quantity;
};

// The rows of a DDT body or receipt file for the given articles, at their first list price, into
// `doc`; the failure when an article cannot be read.
std::optional<std::string> goodsRows(vb::Archive<amb::records::RecArticolo>& art,
                                     std::span<const Goods> goods, GoodsKind kind, GoodsRows& doc,
                                     int16_t to = customer)
{
    doc = {};
    doc.testata = std::vector<std::string>(static_cast<size_t>(amb::archives::goodsHeaderLines(kind)), "");
    doc.testata[0] = std::to_string(to);
    for (size_t i = 0; i < goods.size(); ++i) {
        amb::records::RecArticolo a;
        if (auto failure = readDemoRecord(art, goods[i].article, a))
            return failure;
        doc.righe[i] = {std::to_string(goods[i].article), "", vb::trim(a.codice),
                        vb::trim(a.descrizione), vb::trim(a.um), "0", "0",
                        std::to_string(a.codiceiva), comma(goods[i].quantity), comma(a.prezzo1)};
    }
    return std::nullopt;
}

// Registers DDT `d` with the issues of its goods in one go, as order fulfilment does: the
// issues carry a unique stamp taken under the invoices' counter lock, and the DDT carries it.
std::optional<std::string>
registerDeliveredDdt(const vb::Installation& install, int company, const vb::Date& today,
                     amb::archives::CountersFile& tot, vb::Archive<amb::records::RecArticolo>& art,
                     vb::Archive<amb::records::RecDdt>& bol, amb::records::RecDdt d,
                     std::span<const Goods> goods)
{
    auto path = [&](const std::string& name) { return install.companyFile(company, name); };
    vb::Err err;
    vb::Archive<amb::records::RecMovMag> mag(err);
    if (!mag.open(path("ambrelo.mag")))
        return cannotWrite(err, path("ambrelo.mag"));
    const std::string reference = "DDT " + std::to_string(d.numero);
    amb::archives::MovementChange change;
    for (const Goods& g : goods) {
        amb::records::RecArticolo a;
        if (auto failure = readDemoRecord(art, g.article, a))
            return failure;
        amb::records::RecMovMag m;
        m.data = d.data;
        m.descrizione = "Documento di trasporto n. " + std::to_string(d.numero);
        m.progressivi = 1;
        m.documento = reference;
        m.articolo = static_cast<int16_t>(g.article);
        m.anagrafica = d.cliente;
        m.quantita = g.quantity;
        m.prezzo = a.prezzo1;
        m.tipo = static_cast<int16_t>(amb::records::TipoMovimento::Scarico);
        change.movements.push_back(m);
    }
    GoodsRows body;
    if (auto failure = goodsRows(art, goods, GoodsKind::Ddt, body))
        return failure;
    // The heading as the DDT windows write it: number, date, packages, weight, start of the
    // transport, hour, then the first reason, appearance, carriage terms and transport by.
    const std::string shown = today.format();
    body.testata[1] = std::to_string(d.numero);
    body.testata[2] = shown;
    body.testata[3] = std::to_string(goods.size());
    body.testata[5] = shown;
    body.testata[6] = "08:00";
    body.testata[7] = "0";
    body.testata[8] = "0";
    body.testata[9] = "00";
    amb::archives::DdtPlace ddt;
    change.alongside = [&](std::string& failed) {
        ddt = amb::archives::registerDdt(tot, bol, path, d, body);
        failed = ddt.failed;
        return static_cast<bool>(ddt);
    };
    amb::archives::MovementChangeResult moved;
    bool lockFailed = false;
    vb::Err stampErr;
    (void)amb::archives::underStampLock(
        tot, mag.file(), path, vb::dateTimeSerial(today, vb::TimeOfDay{8, 0, 0}),
        [&](double stamp) {
            d.marcatempo = stamp;
            for (amb::records::RecMovMag& m : change.movements)
                m.marcatempo = stamp;
            amb::archives::WriteGuard guard;
            moved = amb::archives::changeMovements(tot, mag, art, guard, change);
            if (moved)
                guard.commit();
            return static_cast<bool>(moved);
        },
        lockFailed, stampErr);
    if (stampErr)
        return cannotWrite(err, stampErr.file().empty() ? tot.path() : stampErr.file());
    if (lockFailed)
        return cannotWrite(err, tot.path());
    if (!moved)
        return cannotWrite(err, moved.failed.empty() ? tot.path() : moved.failed);
    return std::nullopt;
}

} // namespace

std::optional<std::string> addDemoGoodsDocuments(const vb::Installation& install, int company,
                                                 const vb::Date& today)
{
    auto path = [&](const std::string& name) { return install.companyFile(company, name); };
    vb::Err err;
    amb::archives::CountersFile tot(err);
    vb::Archive<amb::records::RecArticolo> art(err);
    vb::Archive<amb::records::RecDdt> bol(err);
    vb::Archive<amb::records::RecRigaPrev> prv(err);
    for (auto [ok, name] : {std::pair{tot.open(path("ambrelo.tot")), "ambrelo.tot"},
                            std::pair{art.open(path("ambrelo.art")), "ambrelo.art"},
                            std::pair{bol.open(path("ambrelo.bol")), "ambrelo.bol"},
                            std::pair{prv.open(path("ambrelo.prv")), "ambrelo.prv"}})
        if (!ok)
            return cannotWrite(err, path(name));
    const std::string date = today.ymd();
    std::string failed;

    auto next = [&tot](CounterSlot slot) {
        return static_cast<int16_t>(tot.read(slot).count + 1);
    };

    // A DDT to invoice: bolts and nuts already delivered, their issues written with it under
    // the DDT's stamp, so that the invoice made from it moves nothing more.
    const std::array<Goods, 2> delivered{{{1, 100}, {2, 100}}};
    amb::records::RecDdt d;
    d.numero = next(CounterSlot::DocumentiTrasporto);
    d.data = date;
    d.fatturare = static_cast<int16_t>(amb::records::StatoFatturazione::Fatturare);
    d.cliente = customer;
    d.noscarico = 0;
    if (auto failure = registerDeliveredDdt(install, company, today, tot, art, bol, d, delivered))
        return failure;

    // Two DDT of goods not issued from stock: one to invoice for the second customer, so that
    // the automatic invoicing makes two invoices, and one of the kind not to invoice.
    struct Other
    {
        int16_t cliente;
        amb::records::StatoFatturazione stato;
        Goods goods;
    };
    for (const Other& o :
         {Other{2, amb::records::StatoFatturazione::Fatturare, {3, 1}},
          Other{customer, amb::records::StatoFatturazione::NonFatturare, {4, 2}}}) {
        amb::records::RecDdt other;
        other.numero = next(CounterSlot::DocumentiTrasporto);
        other.data = date;
        other.fatturare = static_cast<int16_t>(o.stato);
        other.cliente = o.cliente;
        other.noscarico = 1;
        const std::array<Goods, 1> goods{o.goods};
        GoodsRows body;
        if (auto failure = goodsRows(art, goods, GoodsKind::Ddt, body, o.cliente))
            return failure;
        const amb::archives::DdtPlace at = amb::archives::registerDdt(tot, bol, path, other, body);
        if (!at)
            return at.full ? std::string(amb::archives::ddtFullMessage) : cannotWrite(err, at.failed);
    }

    // A quote: a drill and two hours of work, through the quote archive's one writer.
    amb::archives::Preventivo q;
    q.numero = std::to_string(next(CounterSlot::Preventivi));
    q.datapreventivo = date;
    q.datascadenza = vb::Date::fromSerial(today.serial() + 30).ymd();
    q.cliente = customer;
    q.testi[0][0] = "Fornitura utensili e manutenzione";
    const std::array<Goods, 2> offered{{{3, 1}, {6, 2}}};
    for (size_t i = 0; i < offered.size(); ++i) {
        amb::records::RecArticolo a;
        if (auto failure = readDemoRecord(art, offered[i].article, a))
            return failure;
        q.righe[i + 1] = demoQuoteRow(a, offered[i].article, offered[i].quantity);
    }
    const auto quote = amb::archives::nuovopreventivo(
        tot, prv, q, vb::dateTimeSerial(today, vb::TimeOfDay{9, 0, 0}));
    if (quote.block == 0)
        return quote.messaggio;
    return std::nullopt;
}

std::optional<std::string> addDemoWarehouse(const vb::Installation& install, int company,
                                            const vb::Date& today)
{
    auto path = [&](const std::string& name) { return install.companyFile(company, name); };
    vb::Err err;
    amb::archives::CountersFile tot(err);
    vb::Archive<amb::records::RecArticolo> art(err);
    vb::Archive<amb::records::RecMovMag> mag(err);
    for (auto [ok, name] : {std::pair{tot.open(path("ambrelo.tot")), "ambrelo.tot"},
                            std::pair{art.open(path("ambrelo.art")), "ambrelo.art"},
                            std::pair{mag.open(path("ambrelo.mag")), "ambrelo.mag"}})
        if (!ok)
            return cannotWrite(err, path(name));
    // A purchase of drills at cost from the first supplier, as the goods receipt posts it:
    // counted in the purchase progressives, the average value moved by the cost rule.
    amb::printing::Settings settings(install, company);
    settings.caricaconfig();
    amb::archives::MovementChange purchase;
    amb::records::RecMovMag acquisto;
    acquisto.data = today.ymd();
    acquisto.descrizione = "Carico per acquisto";
    acquisto.documento = "FT 45";
    acquisto.progressivi = 1;
    acquisto.articolo = 3;
    acquisto.quantita = 4;
    acquisto.anagrafica = 1;
    acquisto.prezzo = 62.5;
    acquisto.tipo = static_cast<int16_t>(amb::records::TipoMovimento::Carico);
    purchase.movements.push_back(acquisto);
    purchase.arrotprezzo = [&settings](double p) {
        return amb::printing::arrotprezzo(settings, p);
    };
    amb::archives::WriteGuard buying;
    const amb::archives::MovementChangeResult bought =
        amb::archives::changeMovements(tot, mag, art, buying, purchase);
    if (!bought)
        return cannotWrite(err, bought.failed.empty() ? tot.path() : bought.failed);
    buying.commit();

    // A manual receipt of bolts and nuts and a count correction of the nuts, then the
    // correction cancelled, as the register's windows do them.
    amb::archives::MovementChange change;
    for (const Goods& g : {Goods{1, 50}, Goods{2, 30}, Goods{2, 3}}) {
        amb::records::RecMovMag m;
        m.data = today.ymd();
        m.descrizione = g.quantity == 3 ? "Rettifica inventario" : "Carico manuale";
        m.documento = "BOLLA 12";
        m.articolo = static_cast<int16_t>(g.article);
        m.quantita = g.quantity;
        m.tipo = static_cast<int16_t>(amb::records::TipoMovimento::Carico);
        change.movements.push_back(m);
    }
    amb::archives::WriteGuard guard;
    const amb::archives::MovementChangeResult added =
        amb::archives::changeMovements(tot, mag, art, guard, change);
    if (!added)
        return cannotWrite(err, added.failed);
    guard.commit();
    // Cancels movement n as the register's deletion does: the record stays, marked.
    auto cancel = [&](long n) -> std::optional<std::string> {
        amb::archives::WriteGuard cancelling;
        amb::records::RecMovMag movement;
        if (auto failure = readDemoRecord(mag, n, movement))
            return failure;
        const amb::archives::MovementRewrite cancelled =
            amb::archives::rewriteMovement(tot, mag, art, cancelling, n, movement, nullptr);
        if (!cancelled)
            return cannotWrite(err, cancelled.failed.empty() ? mag.path() : cancelled.failed);
        cancelling.commit();
        return std::nullopt;
    };
    if (auto failed = cancel(added.firstAdded + added.added - 1))
        return failed;

    // A sale of nuts to the first customer, counted in the sales progressives, then cancelled:
    // the analyses leave it out.
    amb::records::RecMovMag vendita;
    vendita.data = today.ymd();
    vendita.descrizione = "Vendita al banco annullata";
    vendita.progressivi = 1;
    vendita.articolo = 2;
    vendita.anagrafica = 1;
    vendita.quantita = 20;
    vendita.prezzo = 0.05;
    vendita.tipo = static_cast<int16_t>(amb::records::TipoMovimento::Scarico);
    long first = 0;
    if (auto failed = postSale(tot, mag, art, vendita, first))
        return failed;
    if (auto failed = cancel(first))
        return failed;

    // Two bolts sold to the second customer in November of last year, and two bolts the first
    // customer gave back this year with a credit note: an issue of a negative quantity. The
    // register spans two years; the stock is as before.
    for (const auto& [date, cliente, quantita, descrizione, documento] :
         {std::tuple{vb::Date::fromDmy(15, 11, today.year() - 1), int16_t{2}, 2.0, "Vendita",
                     "FT 38"},
          std::tuple{today, customer, -2.0, "Reso con nota di credito", "NC 3"}}) {
        amb::records::RecMovMag m;
        m.data = date.ymd();
        m.descrizione = descrizione;
        m.documento = documento;
        m.progressivi = 1;
        m.articolo = 1;
        m.anagrafica = cliente;
        m.quantita = quantita;
        m.prezzo = demoArticles()[0].prezzo1;
        m.tipo = static_cast<int16_t>(amb::records::TipoMovimento::Scarico);
        if (auto failed = postSale(tot, mag, art, m, first))
            return failed;
    }
    return std::nullopt;
}

std::optional<std::string> addDemoPreviousYearSales(const vb::Installation& install, int previous,
                                                    const vb::Date& lastDay)
{
    auto path = [&](const char* name) { return install.companyFile(previous, name); };
    vb::Err err;
    amb::archives::CountersFile tot(err);
    vb::Archive<amb::records::RecArticolo> art(err);
    vb::Archive<amb::records::RecIndiceCod> sra(err);
    vb::Archive<amb::records::RecDescrizione> prx(err);
    vb::Archive<amb::records::RecMovMag> mag(err);
    for (auto [ok, name] : {std::pair{tot.open(path("ambrelo.tot")), "ambrelo.tot"},
                            std::pair{art.open(path("ambrelo.art")), "ambrelo.art"},
                            std::pair{sra.open(path("ambrelo.sra")), "ambrelo.sra"},
                            std::pair{prx.open(path("ambrelo.prx")), "ambrelo.prx"},
                            std::pair{mag.open(path("ambrelo.mag")), "ambrelo.mag"}})
        if (!ok)
            return cannotWrite(err, path(name));
    amb::archives::MasterArchive<amb::archives::ArticleMaster> master(art, sra, tot);
    const amb::articles::ArticleArchives archives{master, prx, mag, tot};
    const DemoArticle& d = demoArticles()[0];
    const amb::records::RecArticolo r = demoArticleRecord(d);
    amb::records::RecDescrizione description;
    description.marcatore = amb::records::RecDescrizione::present;
    const auto stored = amb::articles::storeNewArticle(archives, r, description, lastDay);
    if (!stored)
        return cannotWrite(err, art.path());
    amb::records::RecMovMag vendita;
    vendita.data = lastDay.addDays(-40).ymd();
    vendita.descrizione = "Vendita";
    vendita.progressivi = 1;
    vendita.articolo = static_cast<int16_t>(stored->place.recordNumber);
    vendita.anagrafica = 1;
    vendita.quantita = 40;
    vendita.prezzo = d.prezzo1;
    vendita.tipo = static_cast<int16_t>(amb::records::TipoMovimento::Scarico);
    long first = 0;
    return postSale(tot, mag, art, vendita, first);
}

} // namespace ambdemo
