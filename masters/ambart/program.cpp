/*
 * Creates the program's windows at two moments. The constructor makes the article window, its
 * selection list and three further windows at once; `ambarta` and `ambstms` make theirs at the
 * first call and return the same object from then on.
 */
#include "masters/ambart/program.h"

#include "common/ambsel/ambsel.h"
#include "masters/ambart/ambart.h"
#include "masters/ambart/ambartr.h"
#include "masters/ambart/article_reports.h"
#include "platform/vb/working_date.h"

namespace ambart {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Skeleton(host, std::move(install), std::move(arguments))
{
    today = [this] { return vb::today(this->install()); };
    ambart_ = &own(std::make_unique<Ambart>(*this));
    setMainForm(*ambart_);
    // The list is given the article window and its `nome`, so `ambart_` must be set before this.
    keepList(std::make_unique<Ambsel>(
                 app(), chiamante, settings().generale, amb::ambsel::ListKind::Articoli,
                 amb::ambsel::articleSource(files().tot, files().sra, files().art, settings())),
             "ambart", *ambart_, ambart_->nome);
    ambartr_ = &own(std::make_unique<Ambartr>(*this));
    ambarti_ = &own(std::make_unique<Ambarti>(*this));
    ambarte_ = &own(std::make_unique<Ambarte>(*this));
}

Ambarta& Program::ambarta()
{
    if (!ambarta_)
        ambarta_ = &make<Ambarta>(*this);
    return *ambarta_;
}

Ambstms& Program::ambstms()
{
    if (!ambstms_)
        ambstms_ = &make<Ambstms>(*this);
    return *ambstms_;
}

} // namespace ambart
