#pragma once
// Printing the document: window.print() and the print_to_pdf command.
#include <string>

#include <webkit2/webkit2.h>

namespace lexivo::shell {

// Prints what `view` shows (its print style) to a PDF file named `file_name` in the user's
// downloads folder, beside any file already there, without a dialog. Runs the main loop
// until the file is written and returns its path; throws std::runtime_error when it cannot.
std::string print_view_to_pdf(WebKitWebView* view, const std::string& file_name);

// window.print() opens the GTK print dialog, which offers "Print to File" as PDF into the
// downloads folder. Under automation there is no one to answer a dialog: the page is
// printed straight to "Lexivo-impression.pdf" in the downloads folder instead.
void offer_printing(WebKitWebView* view, bool automation);

}  // namespace lexivo::shell
