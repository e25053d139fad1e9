#pragma once
// Printing the document: window.print() and the print_to_pdf command.
#include <string>

#include <webkit2/webkit2.h>

namespace lexivo::shell {

// Prints what `view` shows (its print style) to a PDF file named `file_name` in the user's
// downloads folder, beside any file already there, without a dialog. Runs the main loop
// until the file is written and returns its path; throws std::runtime_error when it cannot.
std::string print_view_to_pdf(WebKitWebView* view, const std::string& file_name);

// window.print() opens the GTK print dialog on A4, whose "Print to File" proposes a PDF in
// the downloads folder. (A page under automation never gets that far: WebKit ignores
// window.print() there, so no dialog can hold a test.)
void offer_print_dialog(WebKitWebView* view);

}  // namespace lexivo::shell
