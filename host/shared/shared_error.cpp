/*
 * Builds the French sentence for each kind of failure and throws it as a SharedError. fail is the
 * single entry: it passes the kind and the detail to sentence, and the exception carries both the
 * kind, for code that must choose what to do, and the finished text, for the user.
 */
#include "shared/shared_error.hpp"

namespace lexivo::shared {

namespace {

// Only invalid_settings, unencrypted_remote, invalid_batch, blob_missing and server use detail;
// the other kinds drop it, so a caller may leave it empty. The detail is placed as given, hence
// callers pass a full clause with its final stop where it ends the sentence.
std::string sentence(SharedErrorKind kind, const std::string& detail) {
    // There is no default case, which lets the compiler warn when a new kind has no sentence.
    switch (kind) {
    case SharedErrorKind::invalid_settings:
        return "Paramètres de connexion invalides : " + detail;
    case SharedErrorKind::unencrypted_remote:
        return "Connexion non chiffrée refusée : elle n'est permise que vers ce poste "
               "(127.0.0.1, localhost ou ::1). Activez le chiffrement pour « " + detail + " ».";
    case SharedErrorKind::wrong_password:
        return "Le serveur a refusé le nom d'utilisateur ou le mot de passe.";
    case SharedErrorKind::unreachable:
        return "Serveur injoignable : vérifiez l'adresse, le port et la connexion au réseau.";
    case SharedErrorKind::tls_failure:
        return "Connexion chiffrée impossible : le certificat du serveur n'a pas pu être vérifié.";
    case SharedErrorKind::foreign_database:
        return "Cette base de données contient les tables d'une autre application : "
               "choisissez une base vide ou celle de votre service.";
    case SharedErrorKind::schema_newer:
        return "Cette base de données a été mise à jour par une version plus récente de Lexivo : "
               "mettez le programme à jour avant de la rejoindre.";
    case SharedErrorKind::not_created:
        return "Cette base de données ne contient pas encore les dossiers d'un service : "
               "créez-les depuis un profil avant de la rejoindre.";
    case SharedErrorKind::already_created:
        return "Cette base de données contient déjà les dossiers d'un service : rejoignez-la au lieu de la créer.";
    case SharedErrorKind::offline:
        return "Serveur hors d'atteinte : les modifications restent en attente et seront envoyées à son retour.";
    case SharedErrorKind::invalid_batch:
        return "Modification refusée : " + detail;
    case SharedErrorKind::blob_missing:
        return "Pièce jointe introuvable sur le serveur : « " + detail + " ».";
    case SharedErrorKind::server:
        return "Le serveur a refusé l'opération : " + detail;
    }
    // Reached only by a value outside the enumeration.
    return detail;
}

}  // namespace

void fail(SharedErrorKind kind, const std::string& detail) {
    throw SharedError(kind, sentence(kind, detail));
}

}  // namespace lexivo::shared
