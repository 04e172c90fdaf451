#pragma once

#include "shared/requests/case.h"
#include "shared/requests/people.h"

#include <QUrl>

#include <variant>

class QObject;

/// The links that the database puts into detail panes and cards. Words and tags are read in any case:
///
///     ABREFORMPESSOA<utilizarbusca>Maria</utilizarbusca>
///     ABREMENUPROC<buscaprocesso>7</buscaprocesso><menu>Andamento</menu><codigopai>3</codigopai><codigo>12</codigo>
///
/// Anything else is an address or a file for the desktop to open.
namespace quorvan {

/// A command whose record key is not a whole number, or a blank link.
struct InvalidLink {
    bool operator==(const InvalidLink&) const = default;
};

using Link = std::variant<InvalidLink, AbrePessoa, AbreProcesso, QUrl>;

Link parseLink(const QString& text);

/// Follows the link, and tells the user when that cannot be done. Main thread only.
void RotinaDadosHTML(const QString& Rotina, QObject* opener);

} // namespace quorvan
