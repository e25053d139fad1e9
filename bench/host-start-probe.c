/* GTK module loaded into both measured programs through GTK_MODULES: prints the monotonic
 * time (microseconds) at which the first web view finishes loading its page. */
#include <stdio.h>
#include <webkit2/webkit2.h>

static gboolean on_load_changed(GSignalInvocationHint *hint, guint n_values, const GValue *values, gpointer data)
{
    (void)hint; (void)data;
    if (n_values >= 2 && g_value_get_enum(&values[1]) == WEBKIT_LOAD_FINISHED) {
        printf("LOADED %lld\n", (long long)g_get_monotonic_time());
        fflush(stdout);
        return FALSE;
    }
    return TRUE;
}

G_MODULE_EXPORT void gtk_module_init(gint *argc, gchar ***argv)
{
    (void)argc; (void)argv;
    GTypeClass *klass = g_type_class_ref(WEBKIT_TYPE_WEB_VIEW);
    g_signal_add_emission_hook(g_signal_lookup("load-changed", WEBKIT_TYPE_WEB_VIEW), 0, on_load_changed, NULL, NULL);
    g_type_class_unref(klass);
}
