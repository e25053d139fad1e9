#include "app_identity.hpp"

#include <gtk/gtk.h>

namespace lexivo::shell {

void name_the_application()
{
    g_set_prgname(LEXIVO_APP_ID);
    g_set_application_name("Lexivo");
}

void give_windows_the_application_icon()
{
    // GDK capitalises the class it derives from the program name; the desktop entry names it as is.
    gdk_set_program_class(LEXIVO_APP_ID);
    gtk_icon_theme_add_resource_path(gtk_icon_theme_get_default(), LEXIVO_ICON_RESOURCE_PATH);
    gtk_window_set_default_icon_name(LEXIVO_APP_ID);
}

}  // namespace lexivo::shell
