#include "sales/ambble/ambblex.h"

#include "common/ambsel/ambsel.h"
#include "common/archives/rows_file.h"
#include "common/docedit/header_filling.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/forms/typed_work.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"
#include "sales/ambble/ambble.h"
#include "sales/ambble/ambblem.h"
#include "sales/ambble/program.h"

namespace ambble {

using amb::archives::GoodsKind;
using amb::records::CounterSlot;

namespace {

// A stored list position: 0 .. `last`, anything else the first entry.
int posizionelista(const std::string& line, int last)
{
    const double v = vb::val(line);
    return v >= 0 && v <= last ? static_cast<int>(v) : 0;
}

// One character of line 10 as a position of a four-entry list.
int cifra(const std::string& line, size_t at)
{
    if (at >= line.size() || line[at] < '0' || line[at] > '3')
        return 0;
    return line[at] - '0';
}

} // namespace

Ambblex::Ambblex(Program& program)
    : DdtHeader(program.app(), amb::docheader::HeaderContext::of(program), "ambblex",
                chiamanteTestata, amb::docheader::testiSpedizione),
      program_(program)
{
    setCaption("Selezione cliente");
    testiricerca();
    for (int i = 0; i < bottone.count(); ++i)
        bottone[i].setVisible(false);
    forms::pressedLook(b_ins, 8010, 8020);
    forms::pressedLook(b_fine, 8010, 8020);
    fuocoSulNome_ = true;

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    // Any unload shows the register again; the close box first asks while the header was
    // changed since it was read from the body file ("Indietro" goes back unasked).
    // Another customer chosen is a change of the stored DDT.
    letta_ = intestazione({&HScroll1});
    forms::closeBoxAsks(
        *this, [this] { return letta_.typed() || cartellaCambiata(); },
        [this] { program_.ambble().show(); });
    b_ins.Click = [this] { b_ins_Click(); };
    b_fine.Click = [this] { b_fine_Click(); };
}

void Ambblex::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    caricalistetrasporto();
    for (forms::ComboBox* list : {&Combo4[0], &Combo4[1]})
        list->setListIndex(0);
}

void Ambblex::Form_Activate()
{
    if (ritornoDaLista(program_.codicechiamante))
        return;
    program_.codicechiamante = 0;
    primovettore();
    vb::Err err;
    std::optional<amb::archives::GoodsRows> corpo =
        amb::archives::readGoodsRows(err, program_.corpoSeriale(), GoodsKind::Ddt);
    // Only a body missing under its link is looked for under its older name; one that is
    // there and cannot be read is said, naming the file.
    vb::clearIfMissing(err);
    if (!corpo && !err) {
        corpo = amb::archives::readGoodsRows(err, program_.corpoPrecedente(), GoodsKind::Ddt);
        vb::clearIfMissing(err);
    }
    if (err)
        forms::showFileError(app(), err);
    memorizzato_ = 0;
    // Every line of the body read: the ten lines after the rows are the DDT's own.
    bool incompleto = true;
    if (corpo) {
        const std::vector<std::string>& t = corpo->testata;
        memorizzato_ = static_cast<long>(vb::val(t[0]));
        for (int i = 0; i < campiDocumento; ++i)
            Text3[i].setText(t[static_cast<size_t>(1 + i)]);
        caricamento_ = 1;
        Combo1.setListIndex(posizionelista(t[7], 39));
        Combo2.setListIndex(posizionelista(t[8], 39));
        Combo4[0].setListIndex(cifra(t[9], 0));
        Combo4[1].setListIndex(cifra(t[9], 1));
        caricamento_ = 0;
        incompleto = corpo->lines < amb::archives::goodsFileLines(GoodsKind::Ddt);
    }
    mostramemorizzato();
    if (corpo && memorizzato_ > 0 && !incompleto) {
        static constexpr int caselle[10] = {8, 9, 10, 11, 12, 17, 18, 19, 20, 21};
        for (size_t i = 0; i < 10; ++i)
            Text2[caselle[i]].setText(vb::trim(corpo->coda[i]));
    }
    letta_.take();
    cartellaMostrata();
    app().setMousePointer(forms::MousePointer::Default);
    nome.setFocus();
}

void Ambblex::mostramemorizzato()
{
    const long clienti = program_.files().tot.read(CounterSlot::Clienti).count;
    if (memorizzato_ <= 0) {
        posizionabarra(1);
        caricacliente(1);
        return;
    }
    for (long p = 1; p <= clienti; ++p)
        if (context_.customers->entry(p).numrec == memorizzato_) {
            posizionabarra(p);
            caricacliente(p);
            return;
        }
    // A customer the name index does not hold is shown from its own record, never the
    // customer shown before.
    posizione_ = 0;
    numerocliente_ = memorizzato_;
    // One that cannot be read is said naming its file: blank boxes, no customer to confirm.
    (void)leggicontroparte(memorizzato_);
    amb::docedit::mostracliente(Text2, cliente_);
    label2.setVisible(cliente_.eliminato == 1);
    if (cliente_.eliminato == 1)
        Text2[0].setText(vb::mid(Text2[0].text(), 2));
}

void Ambblex::b_ins_Click()
{
    if (!contropartevalida())
        return;
    program_.clienteddt = numerocliente();
    hide();
    program_.ambblem().show();
}

void Ambblex::b_fine_Click()
{
    hide();
    program_.ambble().show();
}

} // namespace ambble
