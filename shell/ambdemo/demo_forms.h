#pragma once
// The demo company's printed forms of the issued-invoice program: the layouts of the invoice
// and of the fee note at the default positions with their grids printed, the default grids
// with the company's logo at the top right, the logo picture itself, and the PDF settings
// with a PDF folder for both kinds. Written through the layout, grid and PDF settings
// writers of the suite.

#include "platform/vb/installation.h"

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

// Nothing when every file was written, else the message naming the file that failed.
std::optional<std::string> addDemoForms(const vb::Installation& install, int company);

// A 24-bit BMP of `width` x `height` pixels: the demo's logo, a blue square with a white
// band, made here rather than shipped.
std::string demoLogoBytes(int width, int height);

} // namespace ambdemo
