#pragma once

#include "app/logonqueries.h"

#include <QImage>

/// A user's picture: a blob of the office, and a copy for each login on this workstation. Any thread may call.
namespace quorvan::app {

inline constexpr int qualidadeImagem = 100;

storage::BlobId blobImagemUser(int codUser);

QImage imagemPadrao();

/// The local copy, or the default picture. It creates nothing, so it may be asked about a half-typed login.
QImage imagemLocal(const QString& login);
/// The user's local copy alone: null when there is none.
QImage imagemGuardada(const QString& login);

/// Brings the logged-on user's local copy up to date and returns it. Failures give the older or the default picture.
QImage atualizaImagemUser(const Foto& foto, std::stop_token stop);

/// Makes it the logged-on user's local copy. Should that fail, the next logon downloads the picture.
void guardaImagemLocal(const QImage& image);

} // namespace quorvan::app
