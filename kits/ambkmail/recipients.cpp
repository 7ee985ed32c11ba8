#include "kits/ambkmail/recipients.h"

#include "platform/forms/file_error.h"
#include "platform/vb/ascii.h"
#include "platform/vb/codepage.h"
#include "platform/vb/masters_met_once.h"
#include "platform/vb/numbers.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <string_view>

namespace ambkmail {

namespace {

std::string prepared(const std::string& box)
{
    return vb::ucase(vb::trim(box));
}

// The upper-cased field, as stored, begins with the filter (an empty filter passes). Where the
// field's first bytes are plain ASCII, only they are compared, upper-cased one by one: ucase
// keeps the length of plain ASCII and the characters after it do not change its bytes.
bool begins(const std::string& field, const std::string& filter)
{
    if (filter.empty())
        return true;
    const std::string_view head = std::string_view(field).substr(0, filter.size());
    if (vb::isAscii(head)) {
        if (head.size() < filter.size())
            return false;
        for (size_t k = 0; k < head.size(); ++k)
            if (vb::upperAscii(head[k]) != filter[k])
                return false;
        return true;
    }
    return vb::ucase(field).rfind(filter, 0) == 0;
}

// A plain ASCII text upper-cased against `bound` as std::string compares them (byte by byte
// as unsigned, then the length): below zero when it comes first.
int compareUpper(std::string_view ascii, std::string_view bound)
{
    const size_t n = std::min(ascii.size(), bound.size());
    for (size_t k = 0; k < n; ++k) {
        const auto a = static_cast<unsigned char>(vb::upperAscii(ascii[k]));
        const auto b = static_cast<unsigned char>(bound[k]);
        if (a != b)
            return a < b ? -1 : 1;
    }
    return ascii.size() < bound.size() ? -1 : ascii.size() > bound.size() ? 1 : 0;
}

} // namespace

FiltriPronti::FiltriPronti(const Filtri& f)
    : dal(vb::toCp1252(vb::ucase(vb::trim(f.dal).empty() ? vb::chr(0) : vb::trim(f.dal)))),
      al(vb::toCp1252(vb::ucase(vb::trim(f.al).empty() ? vb::chr(254) : vb::trim(f.al)))),
      indirizzo(prepared(f.indirizzo)), citta(prepared(f.citta)), cap(prepared(f.cap)),
      telefono(prepared(f.telefono)), partitaiva(prepared(f.partitaiva)),
      codicefiscale(prepared(f.codicefiscale)), note(prepared(f.note)), agente(prepared(f.agente)),
      regione(f.regione), consumatore(f.consumatore), conEmail(f.conEmail),
      invioDocumenti(f.invioDocumenti)
{
}

bool entra(const amb::records::RecCliente& c, const FiltriPronti& f)
{
    // The trimmed name upper-cased in Windows-1252 between the bounds; a plain ASCII name is
    // all three already, upper-cased as it is compared.
    const std::string_view trimmed = vb::trimView(c.ragsoc1);
    if (vb::isAscii(trimmed)) {
        if (compareUpper(trimmed, f.dal) < 0 || compareUpper(trimmed, f.al) > 0)
            return false;
    } else {
        const std::string nome = vb::toCp1252(vb::ucase(trimmed));
        if (nome < f.dal || nome > f.al)
            return false;
    }
    if (!begins(c.indirizzo, f.indirizzo) || !begins(c.citta, f.citta) ||
        !begins(c.cap, f.cap) || !begins(c.partitaiva, f.partitaiva) ||
        !begins(c.codicefiscale, f.codicefiscale) || !begins(c.note1, f.note))
        return false;
    if (!f.telefono.empty() && !begins(c.telefono1, f.telefono) &&
        !begins(c.telefono2, f.telefono) && !begins(c.telefono3, f.telefono))
        return false;
    if (!f.agente.empty() && vb::val(f.agente) != c.agente)
        return false;
    if (f.consumatore && vb::val(c.consumatore) == 0)
        return false;
    if (f.regione > 0 && c.regione + 1 != f.regione)
        return false;
    if (f.conEmail && vb::trimView(c.email).empty())
        return false;
    if (f.invioDocumenti && vb::val(c.postael) == 0)
        return false;
    return c.eliminato == 0;
}

namespace {

// Into `c`, from a customer's bytes, the members entra reads under the filters `f` (the
// others it does not look at), kept beside entra so that the two change together.
void membriFiltri(const vb::RecordBytes<amb::records::RecCliente>& r, const FiltriPronti& f,
                  amb::records::RecCliente& c)
{
    using C = amb::records::RecCliente;
    r.into<&C::ragsoc1, &C::eliminato>(c);
    if (!f.indirizzo.empty())
        r.into<&C::indirizzo>(c);
    if (!f.citta.empty())
        r.into<&C::citta>(c);
    if (!f.cap.empty())
        r.into<&C::cap>(c);
    if (!f.partitaiva.empty())
        r.into<&C::partitaiva>(c);
    if (!f.codicefiscale.empty())
        r.into<&C::codicefiscale>(c);
    if (!f.note.empty())
        r.into<&C::note1>(c);
    if (!f.telefono.empty())
        r.into<&C::telefono1, &C::telefono2, &C::telefono3>(c);
    if (!f.agente.empty())
        r.into<&C::agente>(c);
    if (f.consumatore)
        r.into<&C::consumatore>(c);
    if (f.regione > 0)
        r.into<&C::regione>(c);
    if (f.conEmail)
        r.into<&C::email>(c);
    if (f.invioDocumenti)
        r.into<&C::postael>(c);
}

// The members rigaDi reads.
void membriRiga(const vb::RecordBytes<amb::records::RecCliente>& r, amb::records::RecCliente& c)
{
    using C = amb::records::RecCliente;
    r.into<&C::ragsoc1, &C::ragsoc2, &C::indirizzo, &C::citta, &C::cap, &C::nomesec1, &C::nomesec2,
           &C::indirizzosec, &C::cittasec, &C::capsec, &C::indeti>(c);
}

// rigaDi's row written over `d`, whose texts keep their memory.
void rigaIn(const amb::records::RecCliente& c, long numero, Destinatario& d)
{
    const bool sec = c.indeti == "1";
    const std::string& cap = sec ? c.capsec : c.cap;
    const std::string& citta = sec ? c.cittasec : c.citta;
    d.numero = numero;
    d.nome1 = sec ? c.nomesec1 : c.ragsoc1;
    d.nome2 = sec ? c.nomesec2 : c.ragsoc2;
    d.indirizzo = sec ? c.indirizzosec : c.indirizzo;
    if (vb::val(cap) == 0) {
        d.citta = citta;
    } else {
        // The CAP without its blanks, a blank and the city.
        d.citta.clear();
        for (const char ch : cap)
            if (ch != ' ')
                d.citta.push_back(ch);
        d.citta.push_back(' ');
        d.citta += citta;
    }
}

} // namespace

Destinatario rigaDi(const amb::records::RecCliente& c, long numero)
{
    Destinatario d;
    rigaIn(c, numero, d);
    return d;
}

std::vector<Destinatario> elaboradestinatari(vb::Archive<amb::records::RecIndice>& src,
                                             vb::Archive<amb::records::RecCliente>& cli, long count,
                                             const Filtri& filtri, long limit,
                                             std::string& illeggibile)
{
    std::vector<Destinatario> out;
    elaboradestinatari(src, cli, count, filtri, limit, out, illeggibile);
    return out;
}

void elaboradestinatari(vb::Archive<amb::records::RecIndice>& src,
                        vb::Archive<amb::records::RecCliente>& cli, long count,
                        const Filtri& filtri, long limit, std::vector<Destinatario>& out,
                        std::string& illeggibile)
{
    using C = amb::records::RecCliente;
    using amb::records::RecIndice;
    illeggibile.clear();
    if (!src.isOpen() || !cli.isOpen()) {
        out.clear();
        return;
    }
    const FiltriPronti f(filtri);
    // Each customer's bytes from runs of the customers' file, each run read once and kept only
    // until the index has named every customer in it (the index names them in any order, each
    // once); a record wholly past the file's end is no customer, as a read of it finds. Into
    // one record, the members the filters look at, and those of the row for a customer that
    // enters.
    vb::MastersMetOnce<C> clienti(cli);
    C c;
    // The rows found so far: the first ones of `out` written over, the others added.
    std::size_t trovati = 0;
    bool clienteIlleggibile = false;
    const bool letto = vb::scan(src, 1, count, [&](long, vb::RecordBytes<RecIndice> e) {
        if (static_cast<long>(trovati) >= limit)
            return false;
        const long n = e.get<&RecIndice::numrec>();
        if (e.empty() || n <= 0)
            return true;
        const std::string_view bytes = clienti.bytes(n);
        // A customer left out unread would be a recipient missing without a word.
        if (clienti.failed()) {
            clienteIlleggibile = true;
            return false;
        }
        if (bytes.empty())
            return true;
        const vb::RecordBytes<C> r(bytes);
        membriFiltri(r, f, c);
        if (!entra(c, f))
            return true;
        membriRiga(r, c);
        if (trovati < out.size())
            rigaIn(c, n, out[trovati]);
        else
            out.push_back(rigaDi(c, n));
        ++trovati;
        return true;
    });
    if (clienteIlleggibile || !letto) {
        illeggibile =
            clienteIlleggibile ? forms::archiveErrorText(cli) : forms::archiveErrorText(src);
        out.clear();
        return;
    }
    out.resize(trovati);
}

} // namespace ambkmail
