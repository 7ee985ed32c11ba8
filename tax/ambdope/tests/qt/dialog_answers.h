#pragma once
// The dialog answers of the Qt tests live with the Qt host's test helpers.
#include "platform/qt/tests/dialog_answers.h"
