/*
 * Registers a control array with its form when built and unregisters it when destroyed.
 */
#include "platform/forms/control_array.h"

#include "platform/forms/form.h"

namespace forms {

ControlArrayBase::ControlArrayBase(Form& form) : form_(form)
{
    form_.registerArray(*this);
}

ControlArrayBase::~ControlArrayBase()
{
    form_.unregisterArray(*this);
}

} // namespace forms
