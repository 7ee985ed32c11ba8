/*
 * Creates the three forms, hands them to the skeleton to own and keeps plain pointers for the
 * accessors.
 */
#include "kits/ambkmail/program.h"

#include "kits/ambkmail/ambkmail.h"
#include "kits/ambkmail/ambnote.h"
#include "kits/ambkmail/ambsel.h"

#include "common/mail/send.h"

namespace ambkmail {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Skeleton(host, std::move(install), std::move(arguments))
{
    ambkmail_ = &own(std::make_unique<Ambkmail>(*this));
    setMainForm(*ambkmail_);
    ambnote_ = &own(std::make_unique<Ambnote>(*this));
    ambsel_ = &own(std::make_unique<Ambsel>(*this));
}

amb::mail::Sender& Program::sender()
{
    // Later calls return the same object, so limits set on it before a mail run still apply during
    // it.
    if (!sender_)
        sender_ = &own(std::make_unique<amb::mail::Sender>(app(), install(), launcher()));
    return *sender_;
}

} // namespace ambkmail
