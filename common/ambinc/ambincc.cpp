#include "common/ambinc/ambincc.h"

#include "common/ambinc/ambinc.h"
#include "common/ambinc/ambinca.h"
#include "common/ambinc/host.h"
#include "platform/forms/application.h"
#include "platform/forms/record_read.h"

namespace amb::ambinc {

Ambincc::Ambincc(PaymentWindows& windows)
    : EntryRows({windows.host().side, windows.host().app, windows.host().install,
                 windows.host().company, windows.host().settings, windows.host().counters,
                 windows.host().chart},
                "ambincc"),
      w_(windows), h_(windows.host())
{
    Activate = [this] { Form_Activate(); };
    // The close box unloads the window, asking before it drops what was typed: the list comes
    // back.
    closeBoxGoesBack([this] { w_.ambinc().show(); });
}

void Ambincc::Form_Activate()
{
    if (h_.values.loadFlag != 0)
        return;
    h_.values.loadFlag = 1;
    const bool second = h_.values.tiposcelto != 0;
    Ambinc& list = w_.ambinc();
    auto& fte = second ? list.fteSec() : h_.invoices;
    // An invoice or a party that cannot be read is said naming its file and no entry is
    // proposed from an empty record: the list comes back.
    if (!forms::readRecord(app(), fte, h_.values.cliscelto, recfattura_)) {
        back();
        return;
    }
    party_ = second ? list.partySec().get(recfattura_.numcli) : h_.party(recfattura_.numcli);
    if (!party_.unreadable.empty()) {
        app().msgBox(party_.unreadable, forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                     "Attenzione");
        back();
        return;
    }
    setCaption("Estremi movimento contabile");
    if (!List1.visible())
        caricalistaconti();
    proponimov();
    calcolasbilancio();
    shown();
    cn1[0].setFocus();
}

void Ambincc::proponimov()
{
    pulisciritighe();
    Ambinca& collection = w_.ambinca();
    amb::payments::CollectionBoxes boxes;
    for (int k = 0; k < 6; ++k) {
        boxes.dver[static_cast<size_t>(k)] = collection.dver[k].text();
        boxes.ver[static_cast<size_t>(k)] = collection.ver[k].text();
    }
    const int chosen = collection.Combo2.listIndex();
    boxes.mezzo = chosen < 0 ? std::string() : collection.Combo2.list(chosen);
    boxes.tiva = collection.tiva.caption();
    const amb::payments::Counterpart counterpart{party_.name, party_.account, party_.vatAccount};
    riempi(
        amb::payments::proponimov(h_.side, tables_, recfattura_, counterpart, boxes, h_.settings));
    verificaconti();
}

void Ambincc::command(int index)
{
    EntryRows::command(index);
    if (index == 1)
        h_.values.ricaricalista = 1;
}

void Ambincc::back()
{
    // The list first, then this form goes: the list is the one window activated.
    w_.ambinc().show();
    hide();
}

void Ambincc::posted()
{
    w_.ambinc().show();
    hide();
}

} // namespace amb::ambinc
