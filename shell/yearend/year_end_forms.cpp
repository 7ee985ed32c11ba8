/*
 * Makes each of the three year-end windows on first request, all from the one stored context, and
 * gives back the same window on later requests.
 */
#include "shell/yearend/year_end_forms.h"

#include "shell/yearend/ambape.h"
#include "shell/yearend/ambchi.h"
#include "shell/yearend/ambchk.h"

#include "platform/forms/application.h"

namespace amb::yearend {

YearEndForms::YearEndForms(YearEndContext context) : c_(std::move(context)) {}

YearEndForms::~YearEndForms() = default;

// Each name here needs its own branch in show().
std::vector<std::string> YearEndForms::names()
{
    return {"ambchi", "ambape", "ambchk"};
}

Ambchi& YearEndForms::ambchi()
{
    if (!ambchi_)
        ambchi_ = c_.app.make<Ambchi>(c_);
    return *ambchi_;
}

Ambape& YearEndForms::ambape()
{
    if (!ambape_)
        ambape_ = c_.app.make<Ambape>(c_);
    return *ambape_;
}

Ambchk& YearEndForms::ambchk()
{
    if (!ambchk_)
        ambchk_ = c_.app.make<Ambchk>(c_);
    return *ambchk_;
}

// The match is exact and case-sensitive; any other name, the empty one included, shows nothing and
// reports nothing.
void YearEndForms::show(const std::string& name)
{
    if (name == "ambchi")
        ambchi().show();
    else if (name == "ambape")
        ambape().show();
    else if (name == "ambchk")
        ambchk().show();
}

} // namespace amb::yearend
