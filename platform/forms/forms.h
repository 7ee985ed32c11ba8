#pragma once
// Everything a program's forms use.

#include "platform/forms/application.h"
#include "platform/forms/control.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/date_controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"
#include "platform/forms/host.h"
#include "platform/forms/menu.h"
#include "platform/forms/printer.h"
#include "platform/forms/rich_text.h"
#include "platform/forms/rich_text_box.h"
#include "platform/forms/text_metrics.h"
#include "platform/forms/toolbar.h"
#include "platform/forms/types.h"
