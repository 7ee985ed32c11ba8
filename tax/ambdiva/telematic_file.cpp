// Each record is built in a buffer of blanks, every field written at its position (counted
// from 1) and cut to its width. The boxes are cut in characters and then converted to
// Windows-1252, one byte a character.
#include "tax/ambdiva/telematic_file.h"

#include "common/masters/fiscal_checks.h"
#include "common/report/telematic_record.h"
#include "platform/vb/codepage.h"
#include "platform/vb/strings.h"

namespace ambdiva {

namespace {

std::string cp(const std::string& utf8) { return vb::toCp1252(utf8); }

// left n: the text as typed, padded with blanks and cut to n.
std::string sinistra(const std::string& box, int n)
{
    return cp(vb::padRight(box, n));
}

// zeros n: "0" repeated n times in front, the last n characters.
std::string zeri(const std::string& text, int n)
{
    return cp(vb::right(std::string(static_cast<std::size_t>(n), '0') + text, n));
}

std::string spunta(bool on) { return on ? "1" : "0"; }

} // namespace

std::string importoTelematico(const std::string& box)
{
    return cp(vb::right(std::string(11, ' ') + vb::trim(box), 11));
}

std::string controllacampi(const Comunicazione& c)
{
    using amb::masters::Verdict;
    if (amb::masters::checkTaxCode(c.dati.Text2[cffornitore]) != Verdict::Right)
        return "Codice fiscale fornitore";
    if (amb::masters::checkTaxCode(c.contribuente(contrcodicefiscale)) != Verdict::Right)
        return "Codice fiscale contribuente";
    return {};
}

std::string creafiletelematico(const Comunicazione& c, const std::string& produttore)
{
    const DatiComunicazioneIva& d = c.dati;
    amb::report::TelematicRecord a('A');
    a.put(16, "IVC10", 5);
    a.put(21, d.tipofornitore == tipoIntermediario ? "10" : "01", 2);
    a.put(23, sinistra(d.Text2[cffornitore], 16), 16);
    a.put(522, "00000000", 8);

    amb::report::TelematicRecord b('B');
    b.put(2, sinistra(c.contribuente(contrcodicefiscale), 16), 16);
    b.put(54, sinistra(c.contribuente(contrpartitaiva), 20), 20);
    b.put(74, sinistra(produttore, 11), 11);
    b.put(90, spunta(c.spuntato(confermata)), 1);
    b.put(91, sinistra(c.contribuente(contrdenominazione), 60), 60);
    b.put(151, sinistra(c.contribuente(contrcognome), 24), 24);
    b.put(175, sinistra(c.contribuente(contrnome), 20), 20);
    b.put(195, sinistra(c.anno, 4), 4);
    b.put(199, sinistra(c.contribuente(contrpartitaiva), 11), 11);
    b.put(210, sinistra(c.contribuente(codiceattivita), 6), 6);
    b.put(216, spunta(c.spuntato(contabilitaseparata)), 1);
    b.put(217, spunta(c.spuntato(gruppoiva)), 1);
    b.put(218, spunta(c.spuntato(eventieccezionali)), 1);
    b.put(219, sinistra(c.contribuente(cfdichiarante), 16), 16);
    b.put(235, zeri(c.contribuente(codicecarica), 2), 2);
    b.put(237, zeri(vb::trim(c.contribuente(cfsocietadichiarante)), 11), 11);
    for (int i = 0; i < numeroImporti; ++i)
        b.put(248 + 11 * i, importoTelematico(c.importi[static_cast<std::size_t>(i)]), 11);
    b.put(446, spunta(c.spuntato(firmadichiarante)), 1);
    b.put(447, sinistra(c.contribuente(cfintermediario), 16), 16);
    b.put(463, zeri(c.contribuente(iscrizionecaf), 5), 5);
    b.put(468, spunta(c.spuntato(impegnocontribuente)), 1);
    b.put(469, spunta(c.spuntato(impegnosoggetto)), 1);
    b.put(470, cp(dataSenzaBarre(c.contribuente(dataimpegno))), 8);
    b.put(478, spunta(c.spuntato(firmaintermediario)), 1);

    amb::report::TelematicRecord z('Z');
    z.put(16, "000000001", 9);
    return a.bytes() + b.bytes() + z.bytes();
}

} // namespace ambdiva
