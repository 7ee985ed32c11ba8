#pragma once
// The demo company's printed forms: the layouts of the invoice, the fee note, the transport
// document and the quote at the default positions with their grids printed, the default grids
// with the company's logo at the top right, the logo picture itself, the e-mail text of
// every kind, and the PDF settings with a PDF folder for those kinds. Written through
// the layout, grid, e-mail text and PDF settings writers of the suite.

#include "common/layouts/layout_file.h"
#include "platform/vb/installation.h"

#include <array>
#include <optional>
#include <string>

namespace ambdemo {

// The logo's file name in the company folder and its place on the page (mm): the top right
// corner, clear of the company heading and above the addressee.
inline constexpr const char* demoLogo = "logo.bmp";
inline constexpr double demoLogoX = 150;
inline constexpr double demoLogoY = 10;
// The PDF folder of both kinds, as a person types it.
inline constexpr const char* demoPdfFolder = "\\ambwin\\pdf";
// The document kinds the demo has a layout and a form grid for: invoice, fiscal receipt, fee
// note, transport document, customer order, quote, proforma fee note, supplier order.
inline constexpr int demoReceiptKind = 2;
inline constexpr int demoDdtKind = 5;
inline constexpr int demoOrderKind = 6;
inline constexpr int demoSupplierOrderKind = 10;
inline constexpr std::array<int, 8> demoFormKinds{
    1, demoReceiptKind, 3, demoDdtKind, demoOrderKind, 7, 9, demoSupplierOrderKind};
// The message that goes with the PDF of a transport document, signed with the company's name.
amb::layouts::EmailText demoDdtMail();
// The message that goes with the PDF of a document of `kind`, signed likewise; empty for a
// kind without a mail text.
amb::layouts::EmailText demoMail(int kind);

// Nothing when every file was written, else the message naming the file that failed.
std::optional<std::string> addDemoForms(const vb::Installation& install, int company);

// A 24-bit BMP of `width` x `height` pixels: the demo's logo, a blue square with a white
// band, made here rather than shipped.
std::string demoLogoBytes(int width, int height);

} // namespace ambdemo
