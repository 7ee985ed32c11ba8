#pragma once
// The merge of a layout with one customer: the merge fields that the editor offers, the value
// of each field for a customer, and the replacement of the markers "$$$nnn$$$" in a letter.

#include "common/records/customer.h"
#include "platform/forms/rich_text.h"

#include <array>
#include <string>

namespace ambkmail {

inline constexpr int maxCampo = 200;

// The label of merge field `code` (1 .. 37; empty for 38 .. 200).
std::string etichettacampo(int code);
// The entry of the editor's field list: the code in three digits, a blank, the label.
std::string vocecampo(int code);

// The region of a region code (0 "Abruzzo" .. 21 "Estero"); empty for any other code.
std::string nomeregione(int code);

// The payment-term descriptions of the company: entry k for term k (1 .. 60), entry 0 empty.
using PaymentTerms = std::array<std::string, 61>;

// What the merge knows of the customer: the record and its record number.
struct MergeData
{
    const amb::records::RecCliente& cliente;
    long numero; // record number in the customer archive
    const PaymentTerms& pagamenti;
};

// The value of merge field `code` for the customer, without surrounding blanks.
std::string valorecampo(int code, const MergeData& data);

// Replaces every marker of codes 1 .. 200, code by code in ascending order, by its value in
// the format of the marker's first character; a value is never searched again for its own
// code, so a value that holds a marker of a higher code is merged when that code comes.
void unisciprospetto(forms::RichText& letter, const MergeData& data);

} // namespace ambkmail
