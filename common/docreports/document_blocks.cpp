#include "common/docreports/document_blocks.h"

#include "common/archives/order_archive.h"
#include "common/archives/quote_archive.h"
#include "platform/forms/file_error.h"
#include "platform/vb/checked_runs.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

namespace amb::docreports {

namespace {

using records::RecRigaOrd;
using records::RecRigaPrev;

// The block of an archive that could not be read: its failure said in the block's message,
// which names the file; it holds nothing.
template <typename R> void illeggibile(vb::Archive<R>& archivio, Blocco& b)
{
    b = Blocco{};
    b.illeggibile = forms::fileErrorText(archivio.file().err(), archivio.path());
    archivio.file().err().clear(); // shown in the message
}

// Member `member` of a record's bytes, the whole record at hand, into `to`: a text into its
// memory as it stands.
template <auto member, typename R, typename T> void carica(const vb::RecordBytes<R>& r, T& to)
{
    constexpr std::size_t index = vb::fieldIndex<member>();
    constexpr auto campo = std::get<index>(R::fields);
    campo.load(to, r.bytes().data() + vb::fieldOffset<R, index>());
}

// A line without anything, its texts' memory kept.
void svuota(RigaBlocco& l)
{
    l.numero.clear();
    l.data.clear();
    l.descrizione.clear();
    l.descrizione2.clear();
    l.scadenza.clear();
    l.testo.clear();
    l.controparte = l.articolo = l.sconto1 = l.sconto2 = l.codiceiva = 0;
    l.quantita = l.prezzo = l.evaso = 0;
}

// What the two archives name their own way.
template <typename R> struct Propri;
template <> struct Propri<RecRigaPrev>
{
    static constexpr auto data = &RecRigaPrev::datapreventivo;
    static constexpr auto codiceiva = &RecRigaPrev::codiceiva;
    static constexpr auto scadenza = &RecRigaPrev::datascadenza;
    static void evaso(const vb::RecordBytes<RecRigaPrev>&, RigaBlocco&) {}
    static void segni(const vb::RecordBytes<RecRigaPrev>& r, Blocco& b, int k)
    {
        if (k == 1)
            b.chiuso = r.get<&RecRigaPrev::evaso>();
        // The block's VAT mark stands in its last record.
        if (k == righeBlocco)
            b.scorporo = r.get<&RecRigaPrev::scorporo>();
    }
};
template <> struct Propri<RecRigaOrd>
{
    static constexpr auto data = &RecRigaOrd::data;
    static constexpr auto codiceiva = &RecRigaOrd::iva;
    static constexpr auto scadenza = &RecRigaOrd::dataevasione;
    static void evaso(const vb::RecordBytes<RecRigaOrd>& r, RigaBlocco& l)
    {
        carica<&RecRigaOrd::evaso>(r, l.evaso);
    }
    static void segni(const vb::RecordBytes<RecRigaOrd>& r, Blocco& b, int k)
    {
        if (k == 1)
            b.chiuso = r.get<&RecRigaOrd::ordineevaso>();
    }
};

// Whether record k is read, by what its test asks of it (the members tested taken into `l`,
// the only members it takes: see svuotaTenuta).
template <typename R> bool tenuta(const vb::RecordBytes<R>& r, Righe righe, int k, RigaBlocco& l)
{
    switch (righe) {
    case Righe::Tutte:
        return true;
    case Righe::ConArticolo:
        carica<&R::articolo>(r, l.articolo);
        return k == 1 || l.articolo >= 1;
    case Righe::ConPrezzo:
        carica<&R::prezzo>(r, l.prezzo);
        return k == 1 || l.prezzo != 0;
    case Righe::DiRiga:
        carica<&R::quantita>(r, l.quantita);
        carica<&R::prezzo>(r, l.prezzo);
        return k == 1 || l.quantita != 0 || l.prezzo != 0 ||
               !vb::trimView(r.template stored<&R::descrizione>()).empty();
    case Righe::DiOrdine:
        carica<&R::quantita>(r, l.quantita);
        Propri<R>::evaso(r, l);
        return k == 1 || l.quantita != 0 || l.evaso != 0 ||
               !vb::trimView(r.template stored<&R::descrizione>()).empty();
    }
    return true;
}

// An emptied line that tenuta refused made empty again: of all its members tenuta took only
// the ones it tests.
void svuotaTenuta(RigaBlocco& l)
{
    l.articolo = 0;
    l.quantita = l.prezzo = l.evaso = 0;
}

// Block n of an archive into `b`, its records `first` .. `first` + 199 read in one run: of the
// records `cosa` keeps the members it names, and the block's marks. A record past the end of
// the file is an empty line, one cut short by it reads its missing bytes as zero; a record that
// cannot be read makes the block unreadable. `run` holds the run's bytes, its memory kept by the
// reader from block to block.
template <typename R>
void bloccoInUnaLettura(vb::Archive<R>& archivio, long first, std::string& run, const Lettura& cosa,
                        Blocco& b)
{
    using P = Propri<R>;
    // A block whose run comes back whole holds every record in full: nothing more is asked of
    // the file (not its size). A run that fails or comes back short is read again, each record
    // checked against the file's size.
    constexpr auto lunghezza = static_cast<std::size_t>(R::length);
    const bool intero = archivio.file().tryReadRun(first, righeBlocco, run) &&
                        run.size() >= static_cast<std::size_t>(righeBlocco) * lunghezza;
    std::optional<vb::CheckedRuns<R>> runs;
    if (intero)
        static_cast<void>(!archivio.file().err()); // looked at, as a checked run looks at it
    else
        runs.emplace(archivio, first + righeBlocco - 1, righeBlocco, run);
    b.letto = true;
    b.illeggibile.clear();
    b.descrizione.clear();
    b.chiuso = b.eliminato = b.scorporo = 0;
    b.righe.resize(righeBlocco + 1);
    std::string completo;
    for (int k = 1; k <= righeBlocco; ++k) {
        RigaBlocco& l = b.righe[static_cast<size_t>(k)];
        std::string_view bytes;
        if (intero)
            bytes = std::string_view(run).substr(static_cast<std::size_t>(k - 1) * lunghezza,
                                                 lunghezza);
        else if (!runs->bytes(first + k - 1, bytes))
            return illeggibile(archivio, b);
        svuota(l);
        if (bytes.empty())
            continue;
        if (bytes.size() < static_cast<size_t>(R::length)) {
            completo.assign(bytes);
            completo.resize(R::length, '\0');
            bytes = completo;
        }
        const vb::RecordBytes<R> r(bytes);
        if (k == 1) {
            carica<&R::testo1>(r, b.descrizione);
            b.eliminato = r.template get<&R::eliminato>();
        }
        P::segni(r, b, k);
        if (!tenuta(r, cosa.righe, k, l)) {
            svuotaTenuta(l);
            continue;
        }
        const unsigned m = k == 1 ? cosa.membri | cosa.primo : cosa.membri;
        if (m & Membri::numero)
            carica<&R::numero>(r, l.numero);
        if (m & Membri::data)
            carica<P::data>(r, l.data);
        if (m & Membri::controparte)
            carica<&R::cliente>(r, l.controparte);
        if (m & Membri::articolo)
            carica<&R::articolo>(r, l.articolo);
        if (m & Membri::descrizione) {
            carica<&R::descrizione>(r, l.descrizione);
            carica<&R::descrizione2>(r, l.descrizione2);
        }
        if (m & Membri::quantita)
            carica<&R::quantita>(r, l.quantita);
        if (m & Membri::prezzo)
            carica<&R::prezzo>(r, l.prezzo);
        if (m & Membri::evaso)
            P::evaso(r, l);
        if (m & Membri::sconti) {
            carica<&R::sconto1>(r, l.sconto1);
            carica<&R::sconto2>(r, l.sconto2);
        }
        if (m & Membri::codiceiva)
            carica<P::codiceiva>(r, l.codiceiva);
        if (m & Membri::scadenza)
            carica<P::scadenza>(r, l.scadenza);
        if (m & Membri::testo) {
            if (k == 1)
                l.testo = b.descrizione;
            else
                carica<&R::testo1>(r, l.testo);
        }
    }
}

// The reader of an archive's blocks counted by `slot` as it stands at each read, the first
// record of block n at `primo(n)`.
template <typename R>
LettoreBlocchi lettore(vb::Archive<R>& archivio, archives::CountersFile& tot,
                       records::CounterSlot slot, long (*primo)(long))
{
    // The bytes of a block's run, their memory kept from block to block.
    auto run = std::make_shared<std::string>();
    return [&archivio, &tot, slot, primo, run](long n, const Lettura& cosa, Blocco& b) {
        if (n < 1 || n > tot.read(slot).count) {
            b = Blocco{};
            return;
        }
        bloccoInUnaLettura(archivio, primo(n), *run, cosa, b);
    };
}

} // namespace

LettoreBlocchi lettorePreventivi(vb::Archive<records::RecRigaPrev>& prv,
                                 archives::CountersFile& tot)
{
    return lettore(prv, tot, records::CounterSlot::Preventivi, archives::primorecordpreventivo);
}

LettoreBlocchi lettoreOrdini(vb::Archive<records::RecRigaOrd>& orc, archives::CountersFile& tot,
                             records::CounterSlot slot)
{
    return lettore(orc, tot, slot, archives::primorecordordine);
}

} // namespace amb::docreports
