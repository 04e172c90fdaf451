#pragma once

/// What the login window and the main window offer beside the logon and the modules.
namespace quorvan {

/// The connection settings.
struct AbreConfiguracao {};

/// The window that changes the logged-on user's picture.
struct AbreImagemUsuario {};

// The opener of these three is the login window.
struct AbreNovaConta {};
struct AbreAlteraSenha {};
struct RecuperaSenha {};

} // namespace quorvan
