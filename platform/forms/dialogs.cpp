#include "platform/forms/dialogs.h"

#include "platform/forms/application.h"

namespace forms {

std::vector<MsgResult> resultsOf(MsgStyle buttons)
{
    switch (buttonsOf(buttons)) {
    case MsgStyle::OkCancel:
        return {MsgResult::Ok, MsgResult::Cancel};
    case MsgStyle::AbortRetryIgnore:
        return {MsgResult::Abort, MsgResult::Retry, MsgResult::Ignore};
    case MsgStyle::YesNoCancel:
        return {MsgResult::Yes, MsgResult::No, MsgResult::Cancel};
    case MsgStyle::YesNo:
        return {MsgResult::Yes, MsgResult::No};
    case MsgStyle::RetryCancel:
        return {MsgResult::Retry, MsgResult::Cancel};
    case MsgStyle::OkOnly:
    default:
        return {MsgResult::Ok};
    }
}

MsgResult escapeResultOf(MsgStyle buttons)
{
    auto results = resultsOf(buttons);
    for (MsgResult r : results)
        if (r == MsgResult::Cancel)
            return r;
    if (buttonsOf(buttons) == MsgStyle::YesNo)
        return MsgResult::No;
    return results.back();
}

std::string captionOf(MsgResult r)
{
    switch (r) {
    case MsgResult::Ok:
        return "OK";
    case MsgResult::Cancel:
        return "Annulla";
    case MsgResult::Abort:
        return "Interrompi";
    case MsgResult::Retry:
        return "Riprova";
    case MsgResult::Ignore:
        return "Ignora";
    case MsgResult::Yes:
        return "Sì";
    case MsgResult::No:
        return "No";
    }
    return {};
}

bool uscireSenzaMemorizzare(Application& app)
{
    return app.msgBox("I dati inseriti non sono stati memorizzati: uscire senza memorizzarli?",
                      MsgStyle::YesNo | MsgIcon::Question, "Attenzione") == MsgResult::Yes;
}

} // namespace forms
