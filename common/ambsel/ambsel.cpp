#include "common/ambsel/ambsel.h"

#include "common/docedit/window_behaviour.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <string>

namespace amb::ambsel {

namespace {

constexpr int minimumRows = 26;
constexpr int gridRows = 32000;

template <class Record, class Fields>
ListSource masterSource(archives::CountersFile& tot, records::CounterSlot slot,
                        vb::Archive<records::RecIndice>& index, vb::Archive<Record>& archive,
                        Fields fields)
{
    ListSource s;
    s.count = [&tot, slot] { return tot.isOpen() ? static_cast<long>(tot.read(slot).count) : 0L; };
    s.entry = [&index, &archive, fields](long i) {
        ListEntry e;
        if (!index.isOpen() || !archive.isOpen())
            return e;
        records::RecIndice key = index.get(i);
        e.numrec = key.numrec;
        if (e.numrec <= 0)
            return e;
        fields(archive.get(e.numrec), e);
        return e;
    };
    return s;
}

} // namespace

ListSource customerSource(archives::CountersFile& tot, vb::Archive<records::RecIndice>& src,
                          vb::Archive<records::RecCliente>& cli)
{
    return masterSource(tot, records::CounterSlot::Clienti, src, cli,
                        [](const records::RecCliente& r, ListEntry& e) {
                            e.nome = r.ragsoc1;
                            e.campi = {r.ragsoc1, r.ragsoc2, r.indirizzo, r.citta, r.partitaiva};
                            e.eliminato = r.eliminato != 0;
                        });
}

ListSource supplierSource(archives::CountersFile& tot, vb::Archive<records::RecIndice>& srf,
                          vb::Archive<records::RecFornitore>& fornitori)
{
    return masterSource(tot, records::CounterSlot::Fornitori, srf, fornitori,
                        [](const records::RecFornitore& r, ListEntry& e) {
                            e.nome = r.nome;
                            e.campi = {r.nome, r.intestazione, r.indirizzo, r.citta, r.partitaiva};
                            e.eliminato = r.eliminato != 0;
                        });
}

Ambsel::Ambsel(forms::Application& app, int16_t& chiamante, const records::RecGenerale& generale,
               ListSource source, std::string caption)
    : forms::Form(app, "ambsel", {0, 0, 14910, 8520}, std::move(caption)), chiamante_(chiamante),
      generale_(generale), source_(std::move(source))
{
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMaxButton(false);
    elenco.setFixedCols(0);
    selnome.setVisible(false);
    xsfondo.setStretch(true);
    for (int i = 0; i < 5; ++i)
        srx[i].setCaption("Riordina");
    Load = [this] { Form_Load(); };
    Activate = [this] { caricaclienti(); };
    srx.Click = [this](int i) { srx_Click(i); };
    elenco.Click = [this] { elenco_Click(); };
    indice.Click = [this] { indice_Click(); };
    docedit::pressedLook(indice, 8010, 8020);
}

void Ambsel::Form_Load()
{
    forms::Size screen = app().screenSize();
    setLeft((screen.width - width()) / 2);
    setTop((screen.height - height()) / 2);
    xsfondo.move(0, 0, width() - 60, 8550);

    struct Column
    {
        const char* title;
        int width;
    };
    const Column columns[4] = {
        {"Nominativo", 3700}, {"", 3000}, {"Indirizzo", 3000}, {"Città", 3000}};
    elenco.setCols(6);
    elenco.setRow(0);
    int position = 340;
    for (int c = 0; c < 4; ++c) {
        elenco.setTextMatrix(0, c, columns[c].title);
        elenco.setColWidth(c, columns[c].width);
        elenco.setColAlignment(c, forms::Alignment::Left);
        position += columns[c].width;
    }
    elenco.setTextMatrix(0, 4, "Partita iva");
    elenco.setColAlignment(4, forms::Alignment::Left);
    elenco.setColWidth(4, elenco.width() - position);

    int left = elenco.left();
    for (int i = 0; i < 5; ++i) {
        int w = elenco.colWidth(i) + (i == 0 ? 60 : i == 4 ? 240 : 0);
        srx[i].setLeft(left);
        srx[i].setWidth(w);
        left += w;
    }
}

void Ambsel::caricaclienti()
{
    long count = source_.count ? source_.count() : 0;
    app().setMousePointer(forms::MousePointer::Hourglass);
    elenco.setVisible(false);
    elenco.setRows(1);
    elenco.setRows(gridRows);
    std::string filter = vb::ucase(vb::trim(selnome.text()));
    int counter = 1;
    for (long i = 1; i <= count && counter < gridRows; ++i) {
        ListEntry e = source_.entry(i);
        if (e.eliminato || e.numrec <= 0)
            continue;
        if (!filter.empty() && vb::instr(vb::ucase(vb::trim(e.nome)), filter) == 0)
            continue;
        ++counter;
        int row = counter - 1;
        elenco.setTextMatrix(row, 5, std::to_string(e.numrec));
        for (int c = 0; c < 5; ++c)
            elenco.setTextMatrix(row, c, e.campi[static_cast<size_t>(c)]);
    }
    righeUsate_ = counter;
    elenco.setRows(counter < minimumRows ? minimumRows : counter);
    elenco.setVisible(true);
    docedit::coloraSeDueColori(elenco, generale_);
    app().setMousePointer(forms::MousePointer::Default);
}

void Ambsel::srx_Click(int index)
{
    int remembered = elenco.rows();
    if (righeUsate_ < minimumRows)
        elenco.setRows(righeUsate_);
    if (elenco.rows() > 2) {
        elenco.setRow(1);
        elenco.setRowSel(elenco.rows() - 1);
        elenco.setCol(index);
        elenco.setColSel(index);
        elenco.sort(forms::SortMode::GenericAscending);
    }
    app().doEvents();
    if (righeUsate_ < minimumRows)
        elenco.setRows(remembered);
    docedit::coloraSeDueColori(elenco, generale_);
}

forms::TextBox* Ambsel::callerBox()
{
    auto it = callers_.find(chiamante_);
    return it == callers_.end() ? nullptr : it->second;
}

void Ambsel::elenco_Click()
{
    int row = elenco.row();
    if (vb::val(elenco.textMatrix(row, 5)) <= 0)
        return;
    std::string name = vb::trim(elenco.textMatrix(row, 0));
    if (forms::TextBox* nome = callerBox())
        nome->setText(name);
    chiamante_ = codicePick;
    unload();
}

void Ambsel::indice_Click()
{
    if (forms::TextBox* nome = callerBox())
        nome->setText("");
    chiamante_ = 0;
    unload();
}

void apriLista(Ambsel& list, int16_t& chiamante, int code, const forms::TextBox& nome)
{
    chiamante = static_cast<int16_t>(code);
    list.selnome.setText(vb::trim(nome.text()));
    list.show();
}

bool ritornoDaLista(int16_t& chiamante, const std::function<void()>& cercaNome)
{
    if (chiamante != codicePick)
        return false;
    chiamante = 0;
    if (cercaNome)
        cercaNome();
    return true;
}

} // namespace amb::ambsel
