/*
 * Builds the program on an empty record, then creates its one window and makes it the main form.
 */
#include "tax/ambkf24/program.h"

#include "tax/ambkf24/ambf24.h"
#include "tax/ambkf24/f24_boxes.h"

namespace ambkf24 {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Skeleton(host, std::move(install), std::move(arguments)), recf24(recordVuoto())
{
    ambf24_ = &own(std::make_unique<Ambf24>(*this));
    setMainForm(*ambf24_);
}

} // namespace ambkf24
