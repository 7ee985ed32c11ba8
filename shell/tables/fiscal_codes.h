#pragma once
// The checks of the Italian fiscal code and VAT number of the electronic-invoice settings.

#include <string>

namespace amb::tables {

// `controllocf`: 1 when `text` is valid, 0 when its check character is wrong, -1 when its
// length is not accepted. Kind 0 (fiscal-code field): eleven characters once trimmed are
// judged as a VAT number (on the untrimmed text's first eleven), sixteen as a fiscal code.
// Kind 1 (VAT-number field): exactly eleven characters, blanks included.
int controllocf(const std::string& text, int kind);

} // namespace amb::tables
