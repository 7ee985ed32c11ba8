#pragma once
// The demo installation: when the drive root has no companies list, company 000 is created
// by the suite's own company creation, with a few customers.

#include <string>

#include "platform/vb/installation.h"

namespace ambdemo {

enum class DemoResult {
    Created,      // a new installation with company 000
    AlreadyThere, // the root has a companies list: nothing was touched
    Failed,       // the company could not be created
};

DemoResult makeDemoInstallation(const vb::Installation& install);

} // namespace ambdemo
